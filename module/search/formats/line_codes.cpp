/*
 * Decides how a profile's line-end and paragraph codes become CR and LF, then applies that
 * decision to the text block by block. setUpLineCodes copies both lists, picks a translation and
 * rewrites the lists with it, so that they describe the translated text. translateBlock makes the
 * matching replacement in the bytes, and testParagraphEnd compares text with the rewritten lists,
 * so that text must have been translated first. useFixedLengthRecords replaces the translation of
 * a LineCodes that is already set up.
 */
#include "module/search/formats/line_codes.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN
namespace {

constexpr uint8_t LF = 0x0A;
constexpr uint8_t CR = 0x0D;
constexpr uint8_t SOFT_RETURN = 0x8D;
constexpr uint8_t VERTICAL_TAB = 0x0B;
// Above any count a list can hold, so that the first code always wins the first comparison.
constexpr int NO_COUNT_YET = 6;

void computeFlags(CodeList& list, uint8_t sentinel) {
    list.hasLf = false;
    list.hasCr = false;
    for (uint8_t code : list.view()) {
        if (code == LF) list.hasLf = true;
        // The sentinel counts as a CR here because the line counter treats it as one.
        if (code == CR || code == sentinel) list.hasCr = true;
    }
}

bool hasBreak(const CodeList& list) {
    return list.hasCr || list.hasLf;
}

int occurrences(const CodeList& list, uint8_t code) {
    return static_cast<int>(std::count(list.view().begin(), list.view().end(), code));
}

void replaceCode(CodeList& list, uint8_t code, uint8_t by) {
    for (uint8_t i = 0; i < list.count; ++i) {
        if (list.codes[i] == code) list.codes[i] = by;
    }
}

CodeList copyList(uint8_t count, std::span<const uint8_t> codes) {
    CodeList list;
    list.count = std::min<uint8_t>(count, static_cast<uint8_t>(codes.size()));
    std::copy_n(codes.begin(), list.count, list.codes.begin());
    return list;
}

// The code of a list that occurs least often in the line-end list, then in the paragraph list;
// on a full tie the earlier code.
uint8_t chooseCode(const CodeList& from, const LineCodes& codes) {
    int fewestLineEnds = NO_COUNT_YET;
    int fewestParagraphEnds = NO_COUNT_YET;
    // Stays 0 only for an empty list. Callers pass lists with at least one code, since a chosen 0
    // would turn the text's 00h bytes into line ends.
    uint8_t chosen = 0;
    for (uint8_t code : from.view()) {
        int e = occurrences(codes.lineEnd, code);
        int p = occurrences(codes.paragraphEnd, code);
        // With line end {0Dh 20h} and paragraph end {20h AEh}, 20h scores 1 and AEh scores 0, so
        // AEh is chosen and ordinary blanks stay blanks.
        if (e < fewestLineEnds || (e == fewestLineEnds && p < fewestParagraphEnds)) {
            chosen = code;
            fewestLineEnds = e;
            fewestParagraphEnds = p;
        }
    }
    return chosen;
}

// The first code of a list with the fewest occurrences in that list.
uint8_t rarestCode(const CodeList& list) {
    int fewest = NO_COUNT_YET;
    uint8_t chosen = 0;
    for (uint8_t code : list.view()) {
        int count = occurrences(list, code);
        if (count < fewest) {
            chosen = code;
            fewest = count;
        }
    }
    return chosen;
}

// Neither list has a break: a line-end code that also ends paragraphs (fewest line-end
// occurrences, then strictly fewest paragraph occurrences) becomes CR; failing one, the rarest
// code of each list becomes LF and CR.
void chooseWithoutBreaks(LineCodes& codes) {
    int fewestLineEnds = NO_COUNT_YET;
    int fewestParagraphEnds = NO_COUNT_YET;
    bool shared = false;
    for (uint8_t code : codes.lineEnd.view()) {
        int p = occurrences(codes.paragraphEnd, code);
        if (p == 0) continue;
        int e = occurrences(codes.lineEnd, code);
        if (e < fewestLineEnds || (e == fewestLineEnds && p < fewestParagraphEnds)) {
            codes.chosenCode = code;
            fewestLineEnds = e;
            fewestParagraphEnds = p;
            shared = true;
        }
    }
    // A line end {14h} and a paragraph end {14h 14h} share 14h: one CR then ends a line and two
    // end a paragraph.
    if (shared) {
        codes.translation = TranslationCase::ToCr;
        return;
    }
    // The lists have no code in common here and hold neither CR nor LF, so the two replacements
    // cannot disturb each other.
    codes.translation = TranslationCase::ToLfAndCr;
    codes.chosenCode = rarestCode(codes.lineEnd);
    codes.secondCode = rarestCode(codes.paragraphEnd);
}

void decideTranslation(LineCodes& codes) {
    const bool lineEndBreak = hasBreak(codes.lineEnd);
    const bool paragraphBreak = hasBreak(codes.paragraphEnd);
    if (lineEndBreak && paragraphBreak) {
        codes.translation = TranslationCase::None;
    } else if (lineEndBreak) {
        codes.chosenCode = chooseCode(codes.paragraphEnd, codes);
        // The new break is LF if the other list has a CR, else CR. Line end {0Dh} with paragraph
        // end {AEh} turns AEh into LF, which keeps the two ends distinct.
        codes.translation = codes.lineEnd.hasCr ? TranslationCase::ToLf : TranslationCase::ToCr;
    } else if (paragraphBreak) {
        codes.chosenCode = chooseCode(codes.lineEnd, codes);
        codes.translation =
            codes.paragraphEnd.hasCr ? TranslationCase::ToLf : TranslationCase::ToCr;
    } else {
        chooseWithoutBreaks(codes);
    }
}

void applyToLists(LineCodes& codes) {
    // Both lists are rewritten because the block replacement hits the code wherever it stands,
    // whichever list it was chosen from.
    for (CodeList* list : {&codes.lineEnd, &codes.paragraphEnd}) {
        switch (codes.translation) {
        case TranslationCase::ToLf: replaceCode(*list, codes.chosenCode, LF); break;
        case TranslationCase::ToCr: replaceCode(*list, codes.chosenCode, CR); break;
        case TranslationCase::ToLfAndCr:
            replaceCode(*list, codes.chosenCode, LF);
            replaceCode(*list, codes.secondCode, CR);
            break;
        default: break;
        }
    }
}

uint8_t countParagraphTail(const CodeList& paragraphEnd) {
    uint8_t tail = 0;
    // Runs on the translated list and never counts the first code: {0Dh 0Ah 20h} gives 1, {0Dh
    // 0Ah} gives 0.
    for (int i = paragraphEnd.count - 1; i >= 1; --i) {
        uint8_t code = paragraphEnd.codes[static_cast<size_t>(i)];
        if (code == CR || code == LF || code == SOFT_RETURN) break;
        ++tail;
    }
    return tail;
}

void replaceInBlock(std::span<uint8_t> block, uint8_t code, uint8_t by) {
    std::replace(block.begin(), block.end(), code, by);
}

constexpr bool isBlankOrTab(int b) {
    return b == ' ' || b == '\t';
}

} // namespace

LineCodes setUpLineCodes(const CurrentProfile& profile, uint8_t sentinel) {
    LineCodes codes;
    codes.usesProfile = true;
    codes.lineEnd = copyList(profile.lineEndCount, profile.lineEndCodes);
    codes.paragraphEnd = copyList(profile.paragraphEndCount, profile.paragraphEndCodes);
    // A profile without paragraph codes gets a lone CR, so the choices below always have a
    // paragraph code to work with.
    if (codes.paragraphEnd.count == 0) {
        codes.paragraphEnd.codes[0] = CR;
        codes.paragraphEnd.count = 1;
    }
    computeFlags(codes.lineEnd, sentinel);
    computeFlags(codes.paragraphEnd, sentinel);

    if (codes.lineEnd.count == 0) {
        if (hasBreak(codes.paragraphEnd)) {
            codes.translation = TranslationCase::None;
            codes.lineEndSetting = codes.paragraphEnd.hasLf ? COUNT_AT_LF : COUNT_AT_CR;
        } else {
            // With no line-end codes every candidate ties at 0 there, so the count within the
            // paragraph list decides: {20h 20h AEh} gives AEh.
            codes.chosenCode = chooseCode(codes.paragraphEnd, codes);
            replaceCode(codes.paragraphEnd, codes.chosenCode, CR);
            codes.translation = TranslationCase::ToCr;
            codes.lineEndSetting = COUNT_AT_CR;
        }
    } else {
        decideTranslation(codes);
        applyToLists(codes);
        // The replacements may have added a CR or LF, so the flags must be renewed before the
        // setting is derived from them.
        computeFlags(codes.lineEnd, sentinel);
        computeFlags(codes.paragraphEnd, sentinel);
        // A line is counted at a break byte that both kinds of end contain, LF before CR; without
        // a common one, every break has to count.
        if (codes.lineEnd.hasLf && codes.paragraphEnd.hasLf) {
            codes.lineEndSetting = COUNT_AT_LF;
        } else if (codes.lineEnd.hasCr && codes.paragraphEnd.hasCr) {
            codes.lineEndSetting = COUNT_AT_CR;
        } else {
            codes.lineEndSetting = COUNT_EVERY_BREAK;
        }
    }

    // The WordStar converter writes the soft return as 0Bh, so the lists must hold 0Bh to match
    // converted text.
    if (sentinel == VERTICAL_TAB) {
        replaceCode(codes.lineEnd, SOFT_RETURN, VERTICAL_TAB);
        replaceCode(codes.paragraphEnd, SOFT_RETURN, VERTICAL_TAB);
    }
    codes.paragraphTail = countParagraphTail(codes.paragraphEnd);
    return codes;
}

LineCodes plainTextLineCodes() {
    LineCodes codes;
    codes.lineEnd.codes = {CR, LF, 0, 0, 0};
    codes.lineEnd.count = 2;
    // The flags are set by hand because computeFlags does not run here; translation and line-end
    // setting keep their defaults.
    codes.lineEnd.hasCr = codes.lineEnd.hasLf = true;
    codes.paragraphEnd = codes.lineEnd;
    return codes;
}

void useFixedLengthRecords(LineCodes& codes, uint32_t textStart, uint16_t recordLength) {
    if (recordLength == 0) return;
    codes.translation = TranslationCase::FixedRecords;
    codes.textStart = textStart;
    codes.recordLength = recordLength;
}

void translateBlock(const LineCodes& codes, std::span<uint8_t> block, uint32_t fileOffset) {
    switch (codes.translation) {
    case TranslationCase::None: return;
    case TranslationCase::ToLf: return replaceInBlock(block, codes.chosenCode, LF);
    case TranslationCase::ToCr: return replaceInBlock(block, codes.chosenCode, CR);
    case TranslationCase::ToLfAndCr:
        replaceInBlock(block, codes.chosenCode, LF);
        return replaceInBlock(block, codes.secondCode, CR);
    case TranslationCase::FixedRecords: {
        // The rounding below divides by the length.
        if (codes.recordLength == 0) return;
        // Text positions count from 1 at the text start; every multiple of the record length
        // (the next record's deletion mark) becomes LF.
        const uint64_t length = codes.recordLength;
        const uint64_t blockStart = fileOffset;
        const uint64_t firstPosition =
            blockStart >= codes.textStart ? blockStart - codes.textStart + 1 : 1;
        // Rounds up to the next record end. With text start 100, length 10 and a block at 125, the
        // first position is 26, rounded to 30; that is file offset 129, so block[4] becomes LF,
        // then block[14] and so on.
        uint64_t position = (firstPosition + length - 1) / length * length;
        for (;; position += length) {
            uint64_t offset = codes.textStart + position - 1;
            if (offset < blockStart) continue;
            if (offset - blockStart >= block.size()) break;
            block[offset - blockStart] = LF;
        }
        return;
    }
    }
}

ParagraphTest testParagraphEnd(const LineCodes& codes, const TextAround& text) {
    // The default result says that the paragraph ends, with no blanks skipped.
    if (!codes.usesProfile) return {};
    const auto list = codes.paragraphEnd.view();
    const int32_t end = codes.paragraphTail; // the position after the last paragraph code
    for (size_t k = 0; k < list.size(); ++k) {
        // Compares backwards from the last code. For {0Dh 0Ah 20h} the tail is 1, so 20h is
        // expected at 0, 0Ah at -1 and 0Dh at -2.
        int32_t at = end - 1 - static_cast<int32_t>(k);
        // Outside the text byteAt gives -1, which equals no code, so a paragraph end cut off by
        // the text's edge does not match.
        if (text.byteAt(at) != list[list.size() - 1 - k]) {
            ParagraphTest test{false, 0};
            while (isBlankOrTab(text.byteAt(test.blanksSkipped))) ++test.blanksSkipped;
            return test;
        }
    }
    return {};
}

RETKA_MODULE_NAMESPACE_END
