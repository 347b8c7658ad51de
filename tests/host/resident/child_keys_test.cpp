// Keys for the child program: BIOS key codes and typed text as the bytes the child receives
// in its cursor-key modes, and the insert/overtype probe of a profile on the child's screen.
#include "host/resident/child_keys.h"
#include "host/resident/sequence_boundary.h"

#include <gtest/gtest.h>

namespace retka::host {
namespace {

std::string typed(ChildScreen& screen, const std::vector<ChildKey>& keys) {
    for (const ChildKey& key : keys) screen.type(key);
    std::string bytes(screen.toChild().pending());
    return bytes;
}

std::string biosBytes(platform::KeyCode code, bool cursorKeyMode) {
    ChildScreen screen(80, 25);
    if (cursorKeyMode) screen.feed("\x1b[?1h"); // DECCKM, as vim and less set it
    auto key = childKeyFromBios(code);
    return key ? typed(screen, {*key}) : std::string("none");
}

TEST(ChildKeysTest, BiosCodesBecomeTheBytesOfTheChildsMode) {
    struct Case {
        platform::KeyCode code;
        const char* normal;
        const char* cursorKeys;
    };
    const Case cases[] = {
        {0x4800, "\x1b[A", "\x1bOA"},         // Up
        {0x4B00, "\x1b[D", "\x1bOD"},         // Left
        {0x4700, "\x1b[H", "\x1bOH"},         // Home
        {0x5200, "\x1b[2~", "\x1b[2~"},       // Ins
        {0x5300, "\x1b[3~", "\x1b[3~"},       // Del
        {0x4900, "\x1b[5~", "\x1b[5~"},       // PgUp
        {0x3B00, "\x1bOP", "\x1bOP"},         // F1
        {0x3F00, "\x1b[15~", "\x1b[15~"},     // F5
        {0x6C00, "\x1b[15;3~", "\x1b[15;3~"}, // Alt-F5
        {0x7300, "\x1b[1;5D", "\x1b[1;5D"},   // Ctrl-Left
        {0x1C0D, "\r", "\r"},                 // Enter
        {0x011B, "\x1b", "\x1b"},             // Esc
        {0x0F09, "\t", "\t"},                 // Tab
        {0x0F00, "\x1b[Z", "\x1b[Z"},         // Shift-Tab
        {0x0E08, "\x7f", "\x7f"},             // Backspace
        {0x1205, "\x05", "\x05"},             // Ctrl-E
        {0x1300, "\x1br", "\x1br"},           // Alt-R
        {0x7800,
         "\x1b"
         "1",
         "\x1b"
         "1"}, // Alt-1
        {0x1E61, "a", "a"},
        {0x0084, "\xc3\xa4", "\xc3\xa4"}, // a PC character: its glyph's UTF-8
        {0x0000, "none", "none"},
        {0x5D00, "\x1b[21;2~", "\x1b[21;2~"}, // Shift-F10
    };
    for (const Case& c : cases) {
        EXPECT_EQ(biosBytes(c.code, false), c.normal) << std::hex << c.code;
        EXPECT_EQ(biosBytes(c.code, true), c.cursorKeys) << std::hex << c.code;
    }
}

TEST(ChildKeysTest, TextBecomesKeysWithOneEnterPerLineEnd) {
    struct Case {
        std::string text;
        const char* bytes;
    };
    const Case cases[] = {
        {"ab\r\ncd\re\nf", "ab\rcd\re\rf"},
        {"a\tb", "a\tb"},
        {"\x9c"
         "5",
         "\xc2\xa3"
         "5"}, // the pound sign of the PC character set
        {"\r\n\r\n", "\r\r"},
    };
    for (const Case& c : cases) {
        ChildScreen screen(80, 25);
        bool afterReturn = false;
        EXPECT_EQ(typed(screen, childKeysFromText(c.text, afterReturn)), c.bytes);
    }
    // A CR at the end of one chunk and the LF that starts the next are one line end.
    ChildScreen screen(80, 25);
    bool afterReturn = false;
    typed(screen, childKeysFromText("x\r", afterReturn));
    EXPECT_EQ(typed(screen, childKeysFromText("\ny", afterReturn)), "x\ry");
}

settings::Profile profileFor(settings::InsMode mode, bool positiveMeansInsert,
                             const std::string& text, uint8_t row, uint8_t column) {
    settings::Profile profile;
    settings::encodeInsMode(profile, mode, positiveMeansInsert, column);
    profile.setScanText(text);
    profile.setScanRow(row);
    profile.setInsertOnKeys({0x5200, 0});  // Ins
    profile.setInsertOffKeys({0x011B, 0}); // Esc
    return profile;
}

TEST(ChildKeysTest, TheProfileFindsInsertOrOvertypeOnTheChildsScreen) {
    using settings::InsMode;
    struct Case {
        InsMode mode;
        bool positiveMeansInsert;
        const char* screen; // what the child wrote
        bool inserts;
    };
    // Read Screen Text looks for "-- INS" at row 25, column 1 (stored 24 and 0).
    const Case cases[] = {
        {InsMode::ReadScreenText, true, "\x1b[25;1H-- INSERT --", true},
        {InsMode::ReadScreenText, true, "\x1b[25;1H-- ins", true}, // either case
        {InsMode::ReadScreenText, true, "\x1b[25;2H-- INSERT --", false},
        {InsMode::ReadScreenText, true, "", false},
        {InsMode::ReadScreenText, false, "\x1b[25;1H-- INSERT --", false},
        {InsMode::ReadScreenText, false, "", true},
        {InsMode::UseCursorShape, false, "", false},         // never set: the PC's underline
        {InsMode::UseCursorShape, false, "\x1b[4 q", false}, // underline
        {InsMode::UseCursorShape, false, "\x1b[2 q", true},  // block
        {InsMode::UseCursorShape, true, "\x1b[2 q", false},
        {InsMode::UseCursorShape, true, "\x1b[6 q", false}, // a bar counts as not normal
        {InsMode::AlwaysInsert, false, "", true},
        {InsMode::AlwaysOvertype, true, "\x1b[25;1H-- INSERT --", false},
    };
    for (const Case& c : cases) {
        ChildScreen screen(80, 25);
        screen.feed(c.screen);
        settings::Profile profile = profileFor(c.mode, c.positiveMeansInsert, "-- INS", 24, 1);
        EXPECT_EQ(childInserts(profile, screen), c.inserts)
            << static_cast<int>(c.mode) << " " << c.positiveMeansInsert << " " << c.screen;
    }
}

TEST(ChildKeysTest, OvertypingProgramsGetTheInsertKeysAroundTheText) {
    settings::Profile profile =
        profileFor(settings::InsMode::ReadScreenText, true, "-- INS", 24, 1);
    for (bool inserting : {true, false}) {
        ChildScreen screen(80, 25);
        bool afterReturn = false;
        std::string bytes = typed(screen, transferKeys(profile, inserting, "hi\r", afterReturn));
        EXPECT_EQ(bytes, inserting ? "hi\r" : "\x1b[2~hi\r\x1b");
    }
}

TEST(SequenceBoundaryTest, KnowsWhenTheStreamIsBetweenSequences) {
    struct Case {
        std::string bytes;
        bool atBoundary;
    };
    const Case cases[] = {
        {"plain text", true},    {"\x1b", false},          {"\x1b[1;3", false},
        {"\x1b[1;31m", true},    {"\x1b]0;title", false},  {"\x1b]0;title\x07", true},
        {"\x1bP1$r\x1b", false}, {"\x1bP1$r\x1b\\", true}, {"\xe6\x97", false},
        {"\xe6\x97\xa5", true},  {"\x1b(", false},         {"\x1b(B", true},
        {"\x1b[3\x18", true}, // CAN ends a sequence
    };
    for (const Case& c : cases) {
        SequenceBoundary boundary;
        boundary.feed(c.bytes);
        EXPECT_EQ(boundary.atBoundary(), c.atBoundary) << testing::PrintToString(c.bytes);
    }
}

} // namespace
} // namespace retka::host

namespace retka::host {
namespace {

TEST(SequenceBoundaryTest, TheTerminalsAnswersToCursorRequestsAreDropped) {
    SequenceBoundary boundary;
    boundary.feed("\x1b[6n text \x1b[?6n \x1b[5n");
    EXPECT_EQ(boundary.cursorRequests(), 2);
    struct Case {
        std::string typed;
        int expected;
        std::string left;
    };
    const Case cases[] = {
        {"a\x1b[12;40Rb", 1, "ab"},
        {"\x1b[1;2R", 0, "\x1b[1;2R"}, // not asked for: Shift-F3
        {"\x1b[1;2R\x1b[3;4R", 1, "\x1b[3;4R"},
        {"\x1b[?5;7R\x1bOA", 2, "\x1bOA"},
    };
    for (const Case& c : cases) {
        std::string typed = c.typed;
        int expected = c.expected;
        dropCursorReports(typed, expected);
        EXPECT_EQ(typed, c.left);
    }
}

} // namespace
} // namespace retka::host

namespace retka::host {
namespace {

TEST(SequenceBoundaryTest, MouseReportsAreCutOutOfTheTypedBytes) {
    struct Case {
        std::string_view typed;
        std::vector<std::string> pieces; // mouse reports in brackets
    };
    const Case cases[] = {
        {"ab", {"ab"}},
        {"a\x1b[<0;5;3Mb\x1b[<0;5;3m", {"a", "[\x1b[<0;5;3M]", "b", "[\x1b[<0;5;3m]"}},
        {"\x1b[M !!\x1b[A", {"[\x1b[M !!]", "\x1b[A"}},
        {"\x1b[32;5;3M", {"[\x1b[32;5;3M]"}},
        // Keys, not reports: cursor keys, a short X10 report cut off, two fields, SGR ended by m
        // only in its own form.
        {"\x1b[1;5A\x1b[M !", {"\x1b[1;5A\x1b[M !"}},
        {"\x1b[5;3M\x1b[1;2;3m", {"\x1b[5;3M\x1b[1;2;3m"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> pieces;
        for (const InputPiece& piece : splitMouseReports(c.typed))
            pieces.push_back(piece.mouseReport ? "[" + std::string(piece.bytes) + "]"
                                               : std::string(piece.bytes));
        EXPECT_EQ(pieces, c.pieces) << testing::PrintToString(std::string(c.typed));
    }
}

} // namespace
} // namespace retka::host
