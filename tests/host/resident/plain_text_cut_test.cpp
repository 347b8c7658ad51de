// Plain text that scrolls off is not given to libvterm: the model must come out cell for cell
// as if every byte had been fed, and the shortcut must not be taken where it could differ.
#include "host/resident/child_screen.h"
#include "host/resident/plain_text_cut.h"
#include "host/resident/sequence_boundary.h"

#include <gtest/gtest.h>

namespace retka::host {
namespace {

void expectSameScreen(const ChildScreen& fast, const ChildScreen& full, const std::string& what) {
    ASSERT_EQ(fast.cursor().row, full.cursor().row) << what;
    ASSERT_EQ(fast.cursor().col, full.cursor().col) << what;
    ASSERT_EQ(fast.penSgr(), full.penSgr()) << what;
    for (int row = 0; row < full.rows(); ++row)
        for (int column = 0; column < full.columns(); ++column) {
            VTermScreenCell a = fast.cell(row, column), b = full.cell(row, column);
            ASSERT_EQ(a.chars[0], b.chars[0]) << what << " at " << row << "," << column;
            ASSERT_EQ(a.width, b.width) << what << " at " << row << "," << column;
            ASSERT_EQ(cellSgr(a), cellSgr(b)) << what << " at " << row << "," << column;
        }
}

std::string lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + std::to_string(i) + "\r\n";
    return text;
}

TEST(PlainTextCutTest, TheScreenIsTheSameAsFedWhole) {
    struct Case {
        const char* what;
        std::string before; // fed whole first: the state the chunk meets
        std::string chunk;
    };
    const std::string wide(200, 'w');
    const Case cases[] = {
        {"short lines", "", lines(100, "line ")},
        {"cursor mid-screen, old text", "\x1b[5;30Hold text here", lines(60, "x")},
        {"pending wrap before", std::string(79, 'p') + "q", lines(60, "y")},
        {"coloured pen erases", "\x1b[41;33m", lines(60, "red ") + "tail"},
        {"wrapping lines", "", lines(60, wide)},
        {"tabs and backspaces", "", lines(60, "a\tb\bc\t") + "\tend"},
        {"ends without a glyph", "", lines(60, "z") + "\r\n\r\n"},
        {"line feed mode", "\x1b[20h", lines(60, "n")},
        {"alternate screen", "\x1b[?1049h\x1b[10;10H", lines(60, "alt")},
        {"insert mode", "\x1b[4h\x1b[3;1Hkept?", lines(60, "ins")},
        {"then a sequence", "", lines(60, "s") + "\x1b[2;2Hmoved\x1b[1mbold"},
        {"bare line feeds", "", std::string(80, '\n') + "a\r\nb"},
    };
    for (const Case& c : cases) {
        ChildScreen fast(80, 25), full(80, 25);
        fast.feed(c.before);
        full.feed(c.before);
        fast.feedScrolling(c.chunk);
        full.feed(c.chunk);
        expectSameScreen(fast, full, c.what);
    }
}

TEST(PlainTextCutTest, CutsOnlyWhereEnoughPlainLinesFollow) {
    const std::string many = lines(100, "line ");
    EXPECT_GT(plainTextCut(many, 80, 25), many.size() / 2);
    EXPECT_EQ(many[plainTextCut(many, 80, 25)], '\r');
    // Fewer than two screens of line feeds, an early sequence, no carriage return, no glyph
    // after the last screen's feeds, one column.
    EXPECT_EQ(plainTextCut(lines(40, "l"), 80, 25), 0u);
    EXPECT_EQ(plainTextCut("\x1b[m" + many, 80, 25), 0u);
    EXPECT_EQ(plainTextCut("\xc3\xa9" + many, 80, 25), 0u);
    EXPECT_EQ(plainTextCut(std::string(100, 'a') + std::string(100, '\n') + "b", 80, 25), 0u);
    EXPECT_EQ(plainTextCut(lines(20, "l") + std::string(40, '\n'), 80, 25), 0u);
    EXPECT_EQ(plainTextCut(many, 1, 25), 0u);
}

TEST(PlainTextCutTest, MarginsAreTrackedConservatively) {
    struct Case {
        const char* stream;
        bool marginsMaySet;
    };
    const Case cases[] = {
        {"plain text\r\n", false},
        {"\x1b[5;20r", true},
        {"\x1b[5;20r\x1b[r", false},
        {"\x1b[1;25r", true},
        {"\x1b[5;20r\x1b"
         "c",
         false},
        {"\x1b[?69h", true},
        {"\x1b[?69h\x1b[r", true},
        {"\x1b[?1049h\x1b[s", false},
        {"\x1b[2;40s", true},
        // A list too long to keep whole may hold DECLRMM.
        {"\x1b[?1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20;21;22;23;24;25h", true},
    };
    for (const Case& c : cases) {
        SequenceBoundary boundary;
        boundary.feed(c.stream);
        EXPECT_EQ(boundary.marginsMaySet(), c.marginsMaySet) << testing::PrintToString(c.stream);
    }
}

} // namespace
} // namespace retka::host
