#include "module/menu/command_line_options.h"
#include "module/frame/module_state.h"

#include <algorithm>
#include <array>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr uint8_t LOWEST_TEXT_CHARACTER = 0x1C; // below it a character is dropped
constexpr size_t MAX_TEXT = FIELD_LENGTH;       // the text goes into one entry field
constexpr size_t MAX_DIGITS = 2;
constexpr uint8_t NOT_IN_BUILD = 0xFF;

// The letters after /E, in the order of the exactness levels.
constexpr std::string_view EXACTNESS_LETTERS = "UAJ";
// The letters after /F, in the order of the filtering modes 0, 1 and 2.
constexpr std::string_view FILTER_LETTERS = "TAW";

// The letters after /L, and the operators they give.
constexpr std::string_view OPERATOR_LETTERS = "ANO";
constexpr LogicOperator OPERATORS[] = {LogicOperator::And, LogicOperator::Not, LogicOperator::Or};
static_assert(std::size(OPERATORS) == OPERATOR_LETTERS.size());

// The OUTPUT box's items by the letter after /V; the smallest build's box has no W and P.
struct OutputLetter {
    uint8_t outputMode, exportKind, fullItem, smallestItem;
};
constexpr std::string_view OUTPUT_LETTERS = "VWPSB";
// clang-format off
constexpr OutputLetter OUTPUT_CHOICES[] = {
    //               mode            kind  full  smallest
    /* V */ {MODE_VIEW,      0,    0,    0},
    /* W */ {MODE_EXPORT,    2,    1,    NOT_IN_BUILD},
    /* P */ {MODE_EXPORT,    4,    2,    NOT_IN_BUILD},
    /* S */ {MODE_SUMMARIZE, 0,    3,    1},
    /* B */ {MODE_BROWSE,    0,    4,    2},
};
// clang-format on
static_assert(std::size(OUTPUT_CHOICES) == OUTPUT_LETTERS.size());

char upper(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 0x20) : ch;
}
bool isDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

class Scanner {
public:
    explicit Scanner(std::string_view tail) : tail_(tail) {}

    bool atEnd() const { return at_ >= tail_.size(); }
    char peek() const { return atEnd() ? '\0' : tail_[at_]; }
    char take() { return tail_[at_++]; }
    // Words end at a blank; a quote starts the search text wherever it stands.
    bool atWordEnd() const { return atEnd() || peek() == ' ' || peek() == '"'; }
    bool afterBlank() const { return at_ == 0 || tail_[at_ - 1] == ' '; }
    void skipBlanks() {
        while (!atEnd() && peek() == ' ') ++at_;
    }
    size_t position() const { return at_; }
    std::string_view since(size_t start) const { return tail_.substr(start, at_ - start); }
    std::string_view word() {
        const size_t start = at_;
        while (!atWordEnd()) ++at_;
        return tail_.substr(start, at_ - start);
    }
    // The letter here, when it is one of the choices: its place among them.
    std::optional<size_t> choice(std::string_view letters) {
        if (atWordEnd()) return std::nullopt;
        const size_t index = letters.find(upper(peek()));
        if (index == std::string_view::npos) return std::nullopt;
        ++at_;
        return index;
    }

private:
    std::string_view tail_;
    size_t at_ = 0;
};

bool takeSubdirectories(Scanner&, CommandLineOptions& options) {
    options.allSubdirectories = true;
    return true;
}

bool takeExactness(Scanner& scanner, CommandLineOptions& options) {
    auto index = scanner.choice(EXACTNESS_LETTERS);
    if (index) options.exactness = static_cast<Exactness>(*index);
    return index.has_value();
}

bool takeOutput(Scanner& scanner, CommandLineOptions& options) {
    auto index = scanner.choice(OUTPUT_LETTERS);
    if (!index) return false;
    const OutputLetter& letter = OUTPUT_CHOICES[*index];
    const uint8_t item = HAS_EXPORT ? letter.fullItem : letter.smallestItem;
    if (item == NOT_IN_BUILD) return false;
    options.output = OutputChoice{item, letter.outputMode, letter.exportKind};
    return true;
}

bool takeFilter(Scanner& scanner, CommandLineOptions& options) {
    auto index = scanner.choice(FILTER_LETTERS);
    if (index) options.filterMode = static_cast<uint8_t>(*index);
    return index.has_value();
}

// /C then digits, /CD then the delimiter ("|" when none follows), /CI.
bool takeRange(Scanner& scanner, CommandLineOptions& options) {
    CommandLineRange& range = options.range;
    const char next = upper(scanner.peek());
    if (next == 'D') {
        scanner.take();
        range.kind = RangeKind::Delimited;
        range.delimiter = scanner.atWordEnd() ? '|' : static_cast<uint8_t>(scanner.take());
    } else if (next == 'I') {
        scanner.take();
        range.kind = RangeKind::IndexOnly;
    } else if (isDigit(next)) {
        range.kind = RangeKind::Lines;
        range.digits.clear();
        range.lines = 0;
        while (range.digits.size() < MAX_DIGITS && isDigit(scanner.peek())) {
            const char digit = scanner.take();
            range.digits += digit;
            range.lines = static_cast<uint8_t>(range.lines * 10 + (digit - '0'));
        }
    } else {
        return false;
    }
    return true;
}

bool takeOperator(Scanner& scanner, CommandLineOptions& options) {
    const auto index = scanner.choice(OPERATOR_LETTERS);
    if (index) options.logicOperator = OPERATORS[*index];
    return index.has_value();
}

// /W alone: NEARBY within the dialog's five lines; /W then one or two digits, that many lines;
// /WD then the delimiter ("|" when none follows).
bool takeWindow(Scanner& scanner, CommandLineOptions& options) {
    Proximity proximity;
    if (upper(scanner.peek()) == 'D') {
        scanner.take();
        proximity.mode = ProximityMode::Delimiter;
        if (!scanner.atWordEnd()) proximity.delimiter = static_cast<uint8_t>(scanner.take());
    } else if (isDigit(scanner.peek())) {
        std::string digits;
        while (digits.size() < MAX_DIGITS && isDigit(scanner.peek())) digits += scanner.take();
        proximity.lineCount = static_cast<uint8_t>(std::stoi(digits));
        // As the dialog shows a count typed as one digit: the digit, then a blank.
        proximity.digits = {digits[0], digits.size() > 1 ? digits[1] : ' '};
    }
    options.proximity = proximity;
    options.logicOperator = LogicOperator::Nearby;
    return true;
}

// The name may follow the letter at once or as the next word.
bool takeOutputFile(Scanner& scanner, CommandLineOptions& options) {
    std::string_view name = scanner.word();
    if (name.empty()) {
        scanner.skipBlanks();
        if (scanner.peek() != '/' && scanner.peek() != '"') name = scanner.word();
    }
    if (!name.empty()) options.outputFile = std::string(name);
    return !name.empty();
}

bool takeAppend(Scanner&, CommandLineOptions& options) {
    options.append = true;
    return true;
}

// The texts that follow go to Group 2.
bool takeGroup2(Scanner&, CommandLineOptions& options) {
    options.nextField = std::max(options.nextField, FIELDS_PER_GROUP);
    return true;
}

// False: the option's value is missing or not one of its choices.
using OptionReader = bool (*)(Scanner&, CommandLineOptions&);
struct Option {
    char letter;
    OptionReader read;
};
constexpr Option OPTIONS[] = {
    {'A', takeSubdirectories}, {'E', takeExactness},  {'V', takeOutput}, {'F', takeFilter},
    {'C', takeRange},          {'O', takeOutputFile}, {'+', takeAppend}, {'G', takeGroup2},
    {'L', takeOperator},       {'W', takeWindow},
};

// Options may follow each other without a blank ("/VW/EA"); what an option does not use up
// to the next "/" is passed over, and noted with an unknown option as not understood.
void readOptions(Scanner& scanner, CommandLineOptions& options) {
    while (scanner.peek() == '/') {
        const size_t start = scanner.position();
        scanner.take();
        if (scanner.atWordEnd()) return;
        const char letter = upper(scanner.take());
        bool understood = false;
        for (const Option& option : OPTIONS) {
            if (option.letter == letter) understood = option.read(scanner, options);
        }
        while (!scanner.atWordEnd() && scanner.peek() != '/') {
            scanner.take();
            understood = false;
        }
        if (!understood) options.notUnderstood.emplace_back(scanner.since(start));
    }
}

// From the opening quote to the closing one; a doubled quote stands for one.
std::string readText(Scanner& scanner, bool& cut) {
    std::string text;
    scanner.take();
    while (!scanner.atEnd()) {
        const char ch = scanner.take();
        if (ch == '"') {
            if (scanner.peek() != '"') break;
            scanner.take();
        }
        if (static_cast<uint8_t>(ch) < LOWEST_TEXT_CHARACTER) continue;
        if (text.size() < MAX_TEXT) {
            text += ch;
        } else {
            cut = true;
        }
    }
    return text;
}

} // namespace

CommandLineOptions parseCommandTail(std::string_view tail) {
    CommandLineOptions options;
    Scanner scanner(tail);
    while (!scanner.atEnd()) {
        const char ch = scanner.peek();
        if (ch == ' ') {
            scanner.skipBlanks();
        } else if (ch == '"') {
            bool cut = false;
            std::string text = readText(scanner, cut);
            // Empty texts before the first one are passed over; after it each takes a field.
            if (options.texts.empty() && text.empty()) continue;
            options.textCut = options.textCut || cut;
            if (!options.text) options.text = text;
            if (options.nextField < FIELD_COUNT) {
                options.texts.push_back({options.nextField++, std::move(text)});
            }
        } else if (ch == '/') {
            readOptions(scanner, options);
        } else {
            const bool afterBlank = scanner.afterBlank();
            const std::string_view word = scanner.word();
            if (afterBlank && !options.path) options.path = std::string(word);
        }
    }
    return options;
}

RETKA_MODULE_NAMESPACE_END
