// The word processors' own line-end and paragraph codes, turned into the CR and LF that the
// search, the line counter, the viewer and the output work with; the line-end setting of the
// line counter; and the end-of-paragraph test of the output's line formatter.
#pragma once

#include "module/build_options.h"
#include "module/frame/module_state.h"

#include <array>
#include <cstdint>
#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

// clang-format off
enum class TranslationCase : uint8_t {
    None         = 0,
    ToLf         = 1, // the chosen code becomes LF
    ToCr         = 2, // the chosen code becomes CR
    ToLfAndCr    = 3, // the chosen code becomes LF, the second code CR
    FixedRecords = 4, // every record of a fixed length ends with LF (dBase)
};
enum LineEndSetting : uint8_t {
    COUNT_AT_LF       = 0, // a line at each break that contains LF
    COUNT_AT_CR       = 1, // a line at each break that contains CR (lines ending with CR alone)
    COUNT_EVERY_BREAK = 2,
};
// clang-format on

// A list of codes as the profile gives them, followed by a 0 byte.
struct CodeList {
    std::array<uint8_t, 5> codes{};
    uint8_t count = 0;
    bool hasLf = false; // a code is LF
    bool hasCr = false; // a code is CR or the sentinel byte

    std::span<const uint8_t> view() const { return {codes.data(), count}; }
};

struct LineCodes {
    CodeList lineEnd;
    CodeList paragraphEnd;
    TranslationCase translation = TranslationCase::None;
    uint8_t chosenCode = 0;
    uint8_t secondCode = 0;
    uint8_t lineEndSetting = COUNT_AT_LF;
    uint8_t paragraphTail = 0; // paragraph codes after the list's last line-break code
    bool usesProfile = false;  // without a profile every line break ends a paragraph
    uint32_t textStart = 0;    // fixed-length records: where the first record's text starts
    uint16_t recordLength = 0;
};

// Runs at every activation that reads the profile, once the sentinel byte is known.
LineCodes setUpLineCodes(const CurrentProfile& profile, uint8_t sentinel);

// A file read without the profile: no translation, lines counted at LF.
LineCodes plainTextLineCodes();

// The header rule of dBase found records of a fixed length: each reads as one line.
void useFixedLengthRecords(LineCodes& codes, uint32_t textStart, uint16_t recordLength);

// Applies the translation to a block just read and converted; fileOffset is the offset of the
// block's first byte in the file.
void translateBlock(const LineCodes& codes, std::span<uint8_t> block, uint32_t fileOffset);

// The text on both sides of a position just after a line break, across block boundaries (the
// buffer sentinels are not part of it): byteAt(0) is the byte at the position, byteAt(-1) the
// last byte of the break; -1 outside the text.
class TextAround {
public:
    virtual ~TextAround() = default;
    virtual int byteAt(int32_t distance) const = 0;
};

struct ParagraphTest {
    bool endsParagraph = true;
    uint16_t blanksSkipped = 0; // blanks and tabs after a break that ends no paragraph

    friend constexpr bool operator==(const ParagraphTest&, const ParagraphTest&) = default;
};

ParagraphTest testParagraphEnd(const LineCodes& codes, const TextAround& text);

RETKA_MODULE_NAMESPACE_END
