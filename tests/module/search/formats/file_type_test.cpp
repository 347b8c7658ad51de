// Which files are read with the source program's profile, and what each delivered profile
// decides before the first block: control mode, sentinel, converter, EBCDIC and ASCII-7.
#include "module/search/formats/file_type.h"
#include "tests/module/search/formats/format_fixture.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using formats_test::deliveredProfile;

// Checks profileAppliesTo on the name alone: no file is opened, and extension is the only profile
// field that is set.
TEST(ProfileAppliesTest, ByTheEndOfTheFileName) {
    struct Case {
        const char* extension;
        const char* fileName;
        bool applies;
    };
    // An empty extension accepts names with or without an ending. Otherwise the dot and the whole
    // ending must match: "DOC" refuses both "DOC" and "LETTERDOC", and "WP" refuses "PLAN.WPX". A
    // ? stands for one character, so "WK?" takes WK1 and WKS but not WR1. Case doesn't matter, and
    // .QVD is refused even when the profile names it.
    const Case cases[] = {
        {"", "REPORT.TXT", true},     {"", "README", true},         {"", "FINDS.QVD", false},
        {"DOC", "LETTER.DOC", true},  {"DOC", "LETTER.TXT", false}, {"DOC", "DOC", false},
        {"DOC", "LETTERDOC", false},  {"WK?", "BUDGET.WK1", true},  {"WK?", "BUDGET.WKS", true},
        {"WK?", "BUDGET.WR1", false}, {"WP", "PLAN.WP", true},      {"WP", "PLAN.WPX", false},
        {"DOC", "letter.doc", true},  {"QVD", "FINDS.QVD", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.extension) + " / " + c.fileName);
        CurrentProfile profile;
        profile.extension = c.extension;
        EXPECT_EQ(profileAppliesTo(c.fileName, profile), c.applies);
    }
}

// Without a profile, the character type alone decides. ASCII-7 text is stripped of bit 7 and has
// 8Dh as its sentinel, so a soft return can still be told from a hard one. ASCII-8 text keeps its
// high bytes and uses 0Bh.
TEST(FileTypeTest, PlainTextTakesTheAlternateCharacterType) {
    FileType ascii7 = plainTextFileType(CharacterType::Ascii7);
    EXPECT_TRUE(ascii7.stripBit7);
    EXPECT_EQ(ascii7.sentinel, 0x8D);
    EXPECT_EQ(ascii7.controlMode, 1);
    EXPECT_FALSE(ascii7.usesProfile);
    FileType ascii8 = plainTextFileType(CharacterType::Ascii8);
    EXPECT_FALSE(ascii8.stripBit7);
    EXPECT_EQ(ascii8.sentinel, 0x0B);
    EXPECT_EQ(ascii8.converter, ConverterKind::None);
}

// Reads each profile from the catalogue, so a changed catalogue byte shows here as well as a
// changed rule.
TEST(FileTypeTest, EveryDeliveredProfile) {
    using enum ConverterKind;
    struct Case {
        const char* name;
        uint8_t controlMode;
        uint8_t sentinel;
        ConverterKind converter;
        bool stripBit7;
        bool ebcdic;
    };
    // The converter and the control mode go together: 00h has no converter, FFh goes with
    // ThreeByteSequences, and FEh with the Lotus and WordPerfect 5 converters. The sentinel
    // doesn't follow from the mode, as Lotus has FEh with 8Dh while WordPerfect 5 has FEh with
    // 0Bh.
    const Case cases[] = {
        {"ASCII (editor)", 0x00, 0x8D, None, false, false},
        {"dBase III", 0x00, 0x8D, None, false, false},
        {"DisplayWrite 3", 0x00, 0x8D, None, false, true},
        {"IBM Wrt. Astn.", 0x00, 0x8D, None, true, false},
        {"Lotus 1-2-3", 0xFE, 0x8D, LotusRecords, false, false},
        {"Microsoft Word", 0x00, 0x8D, None, false, false},
        {"MultiMate", 0x00, 0x8D, None, false, false}, // its control characters are not shown
        {"Symphony", 0x00, 0x8D, None, false, false},
        {"WordPerfect", 0xFF, 0x0B, ThreeByteSequences, false, false},
        {"WordPerfect 5", 0xFE, 0x0B, WordPerfect5, false, false},
        {"WordStar", 0xFF, 0x0B, ThreeByteSequences, false, false},
        {"WordStar 4.0", 0xFF, 0x0B, ThreeByteSequences, false, false},
        {"WordStar 5.0", 0xFF, 0x0B, ThreeByteSequences, false, false},
        {"WordStar 2000", 0x00, 0x8D, None, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileType type = profileFileType(deliveredProfile(c.name), false);
        EXPECT_TRUE(type.usesProfile);
        EXPECT_EQ(type.controlMode, c.controlMode);
        EXPECT_EQ(type.sentinel, c.sentinel);
        EXPECT_EQ(type.converter, c.converter);
        EXPECT_EQ(type.stripBit7, c.stripBit7);
        EXPECT_EQ(type.ebcdic, c.ebcdic);
    }
}

// Uses bare profiles with three fields set, which reaches codes and combinations that the
// delivered profiles don't have.
TEST(FileTypeTest, ProgramCodeTableAppliesOnlyWhenControlCharactersAreShown) {
    // The first three fields go into the profile and the rest are expected of its file type.
    // leadIn and initialState come from the program code's table entry, and are 0 when no entry is
    // used.
    struct Case {
        uint8_t programCode;
        uint8_t displayControl;
        uint8_t diskFormat;
        uint8_t controlMode;
        uint8_t sentinel;
        uint8_t leadIn;
        uint8_t initialState;
        bool stripBit7;
    };
    // In these rows the sentinel follows the disk format alone: 0Bh for ASCII-8 and 8Dh for
    // ASCII-7. Bit 7 is stripped only for ASCII-7 without a table entry in use, so code 0Ch is not
    // stripped but 30h is. Without an entry, the control mode is displayControl itself: 1 for code
    // 30h, and 0 for code 16h, whose entry is passed over because its control characters are not
    // shown.
    const Case cases[] = {
        {0x01, 1, DISK_ASCII_8, 0xFE, 0x0B, 0xFF, 0x00, false}, // MultiMate, shown
        {0x1A, 1, DISK_ASCII_8, 0xFE, 0x0B, 0x88, 0x14, false},
        {0x18, 1, DISK_ASCII_8, 0xFE, 0x0B, 0xC0, 0x14, false},
        {0x1C, 1, DISK_ASCII_8, 0xFE, 0x0B, 0x14, 0x00, false},
        {0x1D, 1, DISK_ASCII_8, 0xFE, 0x0B, 0x5C, 0x00, false},
        {0x0C, 1, DISK_ASCII_7, 0xFE, 0x8D, 0x00, 0x24, false}, // converted, never stripped
        {0x02, 1, DISK_ASCII_7, 0xFF, 0x8D, 0xE1, 0x00, false}, // WordPerfect 4 keeps 8Dh
        {0x15, 1, DISK_ASCII_8, 0xFF, 0x0B, 0x1B, 0x00, false},
        {0x30, 1, DISK_ASCII_8, 0x01, 0x0B, 0x00, 0x00, false}, // not in the table
        {0x30, 1, DISK_ASCII_7, 0x01, 0x8D, 0x00, 0x00, true},
        {0x16, 0, DISK_ASCII_7, 0x00, 0x8D, 0x00, 0x00, true}, // the profile's own mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "code " << int(c.programCode) << " control " << int(c.displayControl)
                     << " disk " << int(c.diskFormat));
        CurrentProfile profile;
        profile.programCode = c.programCode;
        profile.displayControl = c.displayControl;
        profile.diskFormat = c.diskFormat;
        FileType type = profileFileType(profile, false);
        EXPECT_EQ(type.controlMode, c.controlMode);
        EXPECT_EQ(type.sentinel, c.sentinel);
        EXPECT_EQ(type.leadIn, c.leadIn);
        EXPECT_EQ(type.initialState, c.initialState);
        EXPECT_EQ(type.stripBit7, c.stripBit7);
    }
}

// The two calls differ only in the second argument, which tells whether the file is compressed. It
// overrides the profile's EBCDIC setting, so that text already translated is not put through the
// table a second time.
TEST(FileTypeTest, CompressedFilesAreNotTranslatedFromEbcdicAgain) {
    CurrentProfile displayWrite = deliveredProfile("DisplayWrite 4");
    EXPECT_TRUE(profileFileType(displayWrite, false).ebcdic);
    EXPECT_FALSE(profileFileType(displayWrite, true).ebcdic);
}

} // namespace
} // namespace retka::module
