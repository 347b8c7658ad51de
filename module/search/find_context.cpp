#include "module/search/find_context.h"

#include "module/search/scan_texts.h"
#include "module/search/text_walker.h"

#include <array>
#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
enum class Choice : uint8_t { SkipFind, SkipFile, TakeFound, SearchOn };

constexpr uint8_t QUESTION_TOP = 7, QUESTION_LEFT = 5, QUESTION_BOTTOM = 17, QUESTION_RIGHT = 60;
// Keys 1 to 4 only, by position; entry 0 is never chosen.
constexpr KeyTable QUESTION_KEYS = {"1234", ""};
// clang-format off
constexpr std::array<Choice, 5> QUESTION_CHOICES = {
    Choice::SkipFind,  // (never)
    Choice::SkipFind,  // 1
    Choice::SkipFile,  // 2
    Choice::TakeFound, // 3
    Choice::SearchOn,  // 4
};
// clang-format on
static_assert(QUESTION_CHOICES.size() == QUESTION_KEYS.size() + 1);

Choice askAboutDelimiter(Console& console, const ScreenText& reason) {
    console.saveRegion(QUESTION_TOP, QUESTION_LEFT, QUESTION_BOTTOM, QUESTION_RIGHT);
    console.drawBox(QUESTION_TOP, QUESTION_LEFT, QUESTION_BOTTOM, QUESTION_RIGHT);
    console.showRecord(DELIMITER_QUESTION_TITLE);
    console.showRecord(reason);
    for (const ScreenText& choice : DELIMITER_CHOICES) console.showRecord(choice);
    const Choice choice = QUESTION_CHOICES[console.chooseKey(QUESTION_KEYS) / 2];
    console.restoreRegion();
    return choice;
}

// One line break of a run of line-end bytes, as the line count pairs them reading forward.
struct RunBreak {
    TextPosition after; // the first byte after the break
    uint32_t length = 1;
    bool counts = false;
};

// The run of CR/LF bytes that ends where the walk stands (its last byte not yet passed), read
// forward from its first byte: backwards, CR LF CR would pair the wrong two. The walk is left
// at the run's first byte.
void readRunBefore(FileScan& scan, TextWalker& walk, uint8_t rule, std::vector<RunBreak>& breaks) {
    breaks.clear();
    uint32_t runLength = 0;
    uint8_t byte = 0;
    while (walk.peekBack(byte) && isBreakByte(byte)) {
        walk.back(byte);
        ++runLength;
    }
    TextWalker ahead = walk;
    while (runLength > 0 && ahead.forward(byte)) {
        RunBreak passed{{}, 1, breakCounts(rule, byte == WALK_CR, byte == WALK_LF)};
        uint8_t second = 0;
        if (runLength > 1 && ahead.peekForward(second) && isBreakPartner(byte, second)) {
            ahead.forward(second);
            passed.length = 2;
            passed.counts = breakCounts(rule, true, true);
        }
        runLength -= passed.length;
        passed.after = ahead.position();
        // A break that ends a block: its line starts in the next one.
        if (passed.after.offset >= scan.dataEnd(passed.after.block) &&
            passed.after.block < scan.lastBlock()) {
            passed.after = {passed.after.block + 1, scan.textBegin(passed.after.block + 1), 0};
        }
        breaks.push_back(passed);
    }
}

// Forwards, from its first byte (already passed).
bool passBreakForwards(TextWalker& walk, uint8_t first, uint8_t rule) {
    uint8_t second = 0;
    if (walk.peekForward(second) && isBreakPartner(first, second)) {
        walk.forward(second);
        return breakCounts(rule, true, true);
    }
    return breakCounts(rule, first == WALK_CR, first == WALK_LF);
}

struct Walked {
    ContextAnswer answer = ContextAnswer::Context; // Context: the walk reached its place
    TextPosition at;
};

class ContextWalk {
public:
    ContextWalk(FileScan& scan, const ContextRange& range)
        : scan_(scan), range_(range), rule_(scan.conventions().lineEndRule) {}

    // Back from a hit to the start of its context.
    Walked startOf(const TextPosition& hit) {
        return range_.kind == ContextKind::Lines ? linesAbove(hit) : recordStart(hit);
    }

    // Forward from a hit to the last byte of its context: n + 1 lines on, or the end of the
    // line before the next line that begins with the delimiter.
    Walked endOf(const TextPosition& hit) {
        TextWalker walk(scan_, hit);
        uint32_t line = hit.line;
        uint32_t breaksToGo = range_.lines + 1u;
        TextPosition end = hit;
        uint8_t byte = 0;
        while (walk.forward(byte)) {
            const bool counts = isBreakByte(byte) && passBreakForwards(walk, byte, rule_);
            end = walk.lastForward();
            end.line = line;
            if (!counts) continue;
            ++line;
            if (range_.kind == ContextKind::Lines) {
                if (--breaksToGo == 0) break;
            } else if (walk.peekForward(byte) && byte == range_.delimiter) {
                break;
            }
        }
        return reached(end);
    }

private:
    Walked reached(TextPosition at, uint32_t line) const {
        return reached({at.block, at.offset, line});
    }
    Walked reached(const TextPosition& at) const {
        if (scan_.failure() != ScanFailure::None) return {ContextAnswer::SkipFile, at};
        return {ContextAnswer::Context, at};
    }

    // The start of the hit's line and n lines more, giving up after 80 x (n + 1) bytes.
    Walked linesAbove(const TextPosition& hit) {
        TextWalker walk(scan_, hit);
        uint32_t line = hit.line; // of the walk's position
        uint32_t linesToGo = range_.lines;
        const uint32_t budget = CONTEXT_BYTES_PER_LINE * (range_.lines + 1u);
        uint32_t moved = 0;
        uint8_t byte = 0;
        while (moved < budget) {
            if (!walk.peekBack(byte)) break; // the start of the text
            if (!isBreakByte(byte)) {
                walk.back(byte);
                ++moved;
                continue;
            }
            readRunBefore(scan_, walk, rule_, run_);
            // The run's breaks from its last back to its first.
            for (size_t left = run_.size(); left > 0; --left) {
                const RunBreak& passed = run_[left - 1];
                if (moved >= budget || (passed.counts && linesToGo == 0)) {
                    walk.moveTo(passed.after);
                    return reached(walk.position(), line);
                }
                if (passed.counts) {
                    --linesToGo;
                    --line;
                }
                moved += passed.length;
            }
        }
        return reached(walk.position(), line);
    }

    // Back to the start of the hit's line, then line by line to a line that begins with the
    // delimiter. The user is asked after 65535 bytes without the hit's line start, and after
    // 1000 lines without the delimiter; choice 4 renews the limit.
    Walked recordStart(const TextPosition& hit) {
        TextWalker walk(scan_, hit);
        uint32_t line = hit.line; // of the walk's position
        bool lineFound = false;
        uint32_t bytes = 0;
        uint32_t lines = 0;
        uint8_t byte = 0;
        for (;;) {
            if (!walk.peekBack(byte)) break; // the start of the text
            if (isBreakByte(byte)) {
                readRunBefore(scan_, walk, rule_, run_);
                for (size_t left = run_.size(); left > 0; --left) {
                    const RunBreak& passed = run_[left - 1];
                    if (!passed.counts) continue;
                    const TextPosition& start = passed.after; // a line start
                    uint8_t first = 0;
                    TextWalker look(scan_, start);
                    if (look.peekForward(first) && first == range_.delimiter) {
                        return reached(start, line);
                    }
                    if (lineFound && ++lines >= DELIMITER_LINE_LIMIT) {
                        const Choice choice =
                            askAboutDelimiter(scan_.console(), DELIMITER_AFTER_LINES);
                        if (choice != Choice::SearchOn) return chosen(choice, start, line);
                        lines = 0;
                    }
                    lineFound = true;
                    --line;
                }
                continue;
            }
            walk.back(byte);
            if (!lineFound && ++bytes >= DELIMITER_BYTE_LIMIT) {
                const Choice choice = askAboutDelimiter(scan_.console(), DELIMITER_AFTER_BYTES);
                if (choice != Choice::SearchOn) return chosen(choice, walk.position(), line);
                bytes = 0;
            }
        }
        return reached(walk.position(), line);
    }

    Walked chosen(Choice choice, TextPosition at, uint32_t line) const {
        switch (choice) {
        case Choice::SkipFind: return {ContextAnswer::SkipFind, at};
        case Choice::SkipFile: return {ContextAnswer::SkipFile, at};
        case Choice::TakeFound:
        case Choice::SearchOn: break;
        }
        return reached(at, line);
    }

    FileScan& scan_;
    const ContextRange& range_;
    uint8_t rule_;
    std::vector<RunBreak> run_; // kept to spare an allocation per run
};

// The NEARBY window's sentinel covers a text byte: the walk must see the text.
class WindowLifted {
public:
    explicit WindowLifted(FileScan& scan)
        : scan_(scan), open_(scan.windowOpen()), end_(scan.windowEnd()) {
        scan_.closeWindow();
    }
    ~WindowLifted() {
        if (open_) scan_.openWindow(end_);
    }
    WindowLifted(const WindowLifted&) = delete;
    WindowLifted& operator=(const WindowLifted&) = delete;

private:
    FileScan& scan_;
    bool open_;
    TextPosition end_;
};
} // namespace

FindContext findContext(FileScan& scan, const Find& find, const ContextRange& range) {
    FindContext context;
    context.findLine = find.first.position.line;
    context.partnerLine = find.hasPartner ? find.partner.position.line : 0;
    if (range.kind == ContextKind::IndexOnly) return context;

    const std::optional<TextPosition>& written = scan.writtenContextEnd();
    const bool delimited = range.kind == ContextKind::Delimited;
    if (delimited && written && atOrBefore(find.first.position, *written)) {
        context.answer = ContextAnswer::SeeAbove;
        return context;
    }
    {
        WindowLifted lifted(scan);
        ContextWalk walk(scan, range);
        const Walked start = walk.startOf(find.first.position);
        Walked end;
        if (start.answer == ContextAnswer::Context) {
            end = walk.endOf(find.hasPartner ? find.partner.position : find.first.position);
        }
        scan.gotoBlock(find.first.position.block);
        if (start.answer != ContextAnswer::Context || end.answer != ContextAnswer::Context) {
            context.answer = start.answer != ContextAnswer::Context ? start.answer : end.answer;
            return context;
        }
        context.start = start.at;
        context.end = end.at;
    }
    if (delimited && written && atOrBefore(context.start, *written)) {
        context.answer = ContextAnswer::SeeAbove;
        return context;
    }
    scan.noteWrittenContext(context.end);
    context.answer = ContextAnswer::Context;
    return context;
}

RETKA_MODULE_NAMESPACE_END
