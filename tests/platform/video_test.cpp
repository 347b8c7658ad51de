/*
 * Exercises the text screen through BIOS-style calls, direct video memory and the CRTC ports. The
 * helpers reach cells through video.at(), so the effect of a call is checked in memory and not
 * through another call. Most tests set mode, page or cursor, then write, scroll or use teletype,
 * and compare cells and cursor afterwards. Several rely on the state of a new Video: colour text,
 * page 0 active, blanks with attribute 07h.
 */
#include "platform/video.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace retka::platform {
namespace {

constexpr uint8_t NORMAL = 0x07;

class VideoTest : public ::testing::Test {
protected:
    // Rows follow one another, 80 cells of two bytes each, character before attribute. Row 3,
    // column 78 is at (3 * 80 + 78) * 2 = 636. Nothing is range-checked here, so callers keep to
    // rows 0 to 24.
    const uint8_t* cellOf(uint8_t page, int row, int column) const {
        return video.at(video.pageSegment(page), static_cast<uint16_t>((row * 80 + column) * 2));
    }
    uint8_t charAt(int row, int column, uint8_t page = 0) const {
        return cellOf(page, row, column)[0];
    }
    uint8_t attrAt(int row, int column, uint8_t page = 0) const {
        return cellOf(page, row, column)[1];
    }
    // Changes the attribute straight in memory, leaving the character and the cursor as they are,
    // so a test can plant a colour for a later scroll to pick up.
    void setAttr(int row, int column, uint8_t attribute, uint8_t page = 0) {
        video.at(video.pageSegment(page), static_cast<uint16_t>((row * 80 + column) * 2))[1] =
            attribute;
    }
    // Every cell of a row holds 'A' + row with attribute 10h + row, so a moved cell shows
    // where it came from.
    void fillRows(uint8_t page = 0) {
        // Row 0 gets 'A' with 10h and row 24 gets 'Y' with 28h. No two rows share a letter or an
        // attribute, and none has a blank.
        for (int row = 0; row < 25; ++row) {
            uint8_t* p = video.at(video.pageSegment(page), static_cast<uint16_t>(row * 160));
            for (int column = 0; column < 80; ++column) {
                p[2 * column] = static_cast<uint8_t>('A' + row);
                p[2 * column + 1] = static_cast<uint8_t>(0x10 + row);
            }
        }
    }
    // The characters of one column, rows 0 to 24.
    std::string columnText(int column, uint8_t page = 0) const {
        std::string text;
        for (int row = 0; row < 25; ++row) text += static_cast<char>(charAt(row, column, page));
        return text;
    }
    std::string rowText(int row, int column, size_t length, uint8_t page = 0) const {
        std::string text;
        // Cells are addressed one after another, so a length that passes column 79 would read on
        // into the next row.
        for (size_t i = 0; i < length; ++i)
            text += static_cast<char>(charAt(row, column + static_cast<int>(i), page));
        return text;
    }

    // Built anew for each test, but shared by all cases of a table inside one test; such loops
    // reset whatever their cases depend on.
    Video video;
};

// What columnText() gives for a column that has not changed since fillRows().
const std::string ALL_ROWS = "ABCDEFGHIJKLMNOPQRSTUVWXY";

TEST_F(VideoTest, ModeSetPicksCursorShapeAndClearsEveryPage) {
    // Two pages are filled and one cursor moved beforehand, so that the clearing by setMode() can
    // be seen on a page that is not shown as well.
    fillRows(0);
    fillRows(5);
    video.setCursor(5, 3, 4);
    video.setMode(3);
    EXPECT_EQ(video.mode(), 3);
    EXPECT_EQ(video.cursorShape(), 0x0607);
    for (uint8_t page : {0, 5}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(columnText(0, page), std::string(25, ' '));
        EXPECT_EQ(attrAt(24, 79, page), NORMAL);
        EXPECT_EQ(video.cursor(page).row, 0);
        EXPECT_EQ(video.cursor(page).column, 0);
    }

    video.setMode(7);
    EXPECT_EQ(video.mode(), 7);
    EXPECT_EQ(video.cursorShape(), 0x0C0D);
    EXPECT_EQ(video.displaySegment(), Video::MONO_SEGMENT);
}

TEST_F(VideoTest, DisplaySegmentFollowsModeAndPage) {
    // A colour page takes 1000h bytes, which is 100h in segment terms, so page 7 starts at B800h +
    // 700h = BF00h.
    struct Case {
        uint8_t mode;
        uint8_t page;
        uint8_t activePage; // what the adapter settles on
        uint16_t segment;
    };
    // clang-format off
    const Case cases[] = {
        {7, 0, 0, 0xB000},
        {7, 3, 0, 0xB000}, // the monochrome adapter has one page
        {3, 0, 0, 0xB800},
        {3, 1, 1, 0xB900},
        {3, 7, 7, 0xBF00},
        {2, 1, 1, 0xB900}, // other text modes count as colour
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " page " + std::to_string(c.page));
        // The mode goes first because it decides which pages exist: page 3 asked for in mode 7
        // settles on page 0.
        video.setMode(c.mode);
        video.setActivePage(c.page);
        EXPECT_EQ(video.activePage(), c.activePage);
        EXPECT_EQ(video.displaySegment(), c.segment);
        // A BIOS write on the active page shows up at the start of that segment.
        video.setCursor(video.activePage(), 0, 0);
        video.writeCharAttr(video.activePage(), 'P', 0x71, 1);
        EXPECT_EQ(*video.at(c.segment), 'P');
        EXPECT_EQ(*video.at(c.segment, 1), 0x71);
    }
}

TEST_F(VideoTest, FarAddressesMapOntoOneLinearBuffer) {
    // An address is segment * 16 + offset, so B900:0000 and B800:1000 both mean B9000h. BFFF:000F
    // is BFFFFh, the last byte of the 64 KB that start at B0000h. Programs mix these forms, so a
    // write through one must be readable through the other.
    EXPECT_EQ(video.at(0xB900), video.at(0xB800, 0x1000));
    EXPECT_EQ(video.at(0xB000, 0x8000), video.at(0xB800));
    EXPECT_EQ(video.at(0xBFFF, 0x000F) - video.at(0xB000), 0xFFFF);
    *video.at(0xB800, 0x1002) = 'Z';
    EXPECT_EQ(*video.at(0xB900, 2), 'Z');
}

TEST_F(VideoTest, EachPageKeepsItsOwnCursor) {
    video.setCursor(0, 1, 2);
    video.setCursor(1, 3, 4);
    EXPECT_EQ(video.cursor(0).row, 1);
    EXPECT_EQ(video.cursor(0).column, 2);
    EXPECT_EQ(video.cursor(1).row, 3);
    EXPECT_EQ(video.cursor(1).column, 4);
}

TEST_F(VideoTest, CursorShapeHidesWithScanLinesOutOfTheCell) {
    struct Case {
        uint16_t shape;
        bool hidden;
    };
    // The start line in the high byte decides: 10h and 20h lie below the cell and hide the cursor.
    // 0C0Dh has to count as visible although no monochrome mode is set here.
    const Case cases[] = {{0x0607, false}, {0x0C0D, false}, {0x1000, true}, {0x2000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.shape);
        video.setCursorShape(c.shape);
        EXPECT_EQ(video.cursorShape(), c.shape);
        EXPECT_EQ(video.cursorHidden(), c.hidden);
    }
}

TEST_F(VideoTest, ScrollMovesOnlyTheWindowAndBlanksWithTheAttribute) {
    // Rows 2 to 5 hold CDEF. One line up leaves DEF and a blank, one line down a blank and CDE; a
    // count of 0, or one above the window's four rows, blanks it all. A bottom of 40 is cut to 24,
    // so UVWXY becomes VWXY and a blank. A window that starts below the screen, or whose left edge
    // is beyond its right, changes nothing.
    struct Case {
        const char* name;
        bool up; // 06h, else 07h
        uint8_t lines, top, left, bottom, right;
        const char* inside; // every column of the window afterwards, rows 0 to 24
    };
    // Lies outside the 10h to 28h that fillRows() uses, so a filled cell cannot be taken for a
    // moved one.
    const uint8_t fill = 0x4E;
    // clang-format off
    const Case cases[] = {
        {"06h 0 lines blanks",      true,  0,  2, 10,  5,  20, "AB    GHIJKLMNOPQRSTUVWXY"},
        {"07h 0 lines blanks",      false, 0,  2, 10,  5,  20, "AB    GHIJKLMNOPQRSTUVWXY"},
        {"06h 1 line",              true,  1,  2, 10,  5,  20, "ABDEF GHIJKLMNOPQRSTUVWXY"},
        {"07h 1 line",              false, 1,  2, 10,  5,  20, "AB CDEGHIJKLMNOPQRSTUVWXY"},
        {"06h 2 lines",             true,  2,  2, 10,  5,  20, "ABEF  GHIJKLMNOPQRSTUVWXY"},
        {"more lines than rows",    true,  30, 2, 10,  5,  20, "AB    GHIJKLMNOPQRSTUVWXY"},
        {"one-row window",          false, 1,  7,  0,  7,  79, "ABCDEFG IJKLMNOPQRSTUVWXY"},
        {"whole screen 06h",        true,  1,  0,  0,  24, 79, "BCDEFGHIJKLMNOPQRSTUVWXY "},
        {"clipped at row 24 col 79", true, 1,  20, 70, 40, 120, "ABCDEFGHIJKLMNOPQRSTVWXY "},
        {"clipped 07h",             false, 1,  20, 70, 40, 120, "ABCDEFGHIJKLMNOPQRST UVWX"},
        {"window below the screen", true,  1,  25, 0,  30, 79, "ABCDEFGHIJKLMNOPQRSTUVWXY"},
        {"left beyond right",       true,  0,  2,  20, 5,  10, "ABCDEFGHIJKLMNOPQRSTUVWXY"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen carries over from case to case, so each one starts from the full pattern.
        fillRows();
        if (c.up)
            video.scrollUp(c.lines, fill, c.top, c.left, c.bottom, c.right);
        else
            video.scrollDown(c.lines, fill, c.top, c.left, c.bottom, c.right);
        int right = c.right > 79 ? 79 : c.right;
        for (int column = 0; column < 80; ++column) {
            // With left beyond right no column passes this test, so the whole screen is expected
            // unchanged.
            bool inWindow = column >= c.left && column <= right;
            std::string expected = inWindow ? c.inside : ALL_ROWS;
            ASSERT_EQ(columnText(column), expected) << "column " << column;
            for (int row = 0; row < 25; ++row) {
                char ch = expected[static_cast<size_t>(row)];
                // The letter tells which row the cell came from, and its attribute must have
                // travelled with it: a 'D' needs 13h wherever it now stands. A blank needs the
                // fill attribute.
                uint8_t attribute = ch == ' ' ? fill : static_cast<uint8_t>(0x10 + (ch - 'A'));
                ASSERT_EQ(attrAt(row, column), attribute) << "row " << row << " column " << column;
            }
        }
    }
}

TEST_F(VideoTest, ScrollWorksOnTheActivePageOnly) {
    fillRows(0);
    fillRows(1);
    // The scroll calls take no page number and work on the active page; page 0, now hidden, has to
    // keep its letters.
    video.setActivePage(1);
    video.scrollUp(0, NORMAL, 0, 0, 24, 79);
    EXPECT_EQ(columnText(40, 1), std::string(25, ' '));
    EXPECT_EQ(columnText(40, 0), ALL_ROWS);
}

TEST_F(VideoTest, WriteCharAttrRunsOnAcrossTheLineEndWithoutMovingTheCursor) {
    video.setCursor(0, 3, 78);
    // Five cells from column 78: two end row 3 and three begin row 4.
    video.writeCharAttr(0, 'x', 0x1E, 5);
    EXPECT_EQ(rowText(3, 76, 4), "  xx");
    EXPECT_EQ(rowText(4, 0, 4), "xxx ");
    EXPECT_EQ(attrAt(3, 77), NORMAL);
    EXPECT_EQ(attrAt(3, 78), 0x1E);
    EXPECT_EQ(attrAt(4, 2), 0x1E);
    EXPECT_EQ(attrAt(4, 3), NORMAL);
    EXPECT_EQ(video.cursor(0).row, 3);
    EXPECT_EQ(video.cursor(0).column, 78);
}

TEST_F(VideoTest, WriteCharKeepsTheAttributesItRunsOver) {
    fillRows();
    video.setCursor(0, 10, 79);
    // One cell ends row 10 and two begin row 11, where the 'L' of that row follows. The attributes
    // stay 1Ah and 1Bh because writeChar() touches only the character bytes.
    video.writeChar(0, 'y', 3);
    EXPECT_EQ(charAt(10, 79), 'y');
    EXPECT_EQ(attrAt(10, 79), 0x10 + 10);
    EXPECT_EQ(rowText(11, 0, 3), "yyL");
    EXPECT_EQ(attrAt(11, 1), 0x10 + 11);
    EXPECT_EQ(video.cursor(0).column, 79);
}

TEST_F(VideoTest, WritesStopAtTheEndOfThePage) {
    video.setCursor(0, 24, 78);
    // Two cells are left from column 78 of the last row, so the other 98 are dropped. They must
    // neither scroll the screen nor run on into page 1, which starts 96 bytes after the last cell.
    video.writeCharAttr(0, 'e', 0x70, 100);
    video.writeChar(0, 'f', 100);
    EXPECT_EQ(rowText(24, 78, 2), "ff");
    // The bytes after the 2000 cells of page 0, and page 1, are untouched.
    EXPECT_EQ(*video.at(0xB800, 4000), 0);
    EXPECT_EQ(charAt(0, 0, 1), ' ');
    EXPECT_EQ(attrAt(0, 0, 1), NORMAL);
}

TEST_F(VideoTest, WritesGoToTheNamedPageAtItsCursor) {
    video.setCursor(0, 1, 1);
    video.setCursor(2, 5, 6);
    video.writeCharAttr(2, 'w', 0x2A, 1);
    EXPECT_EQ(charAt(5, 6, 2), 'w');
    EXPECT_EQ(attrAt(5, 6, 2), 0x2A);
    // Rules out both mix-ups: page 2's cursor used on page 0, and page 0's own cursor used.
    EXPECT_EQ(charAt(5, 6, 0), ' ');
    EXPECT_EQ(charAt(1, 1, 0), ' ');
}

TEST_F(VideoTest, ReadCharAttrReturnsAttributeHighCharacterLow) {
    video.setCursor(0, 7, 9);
    video.writeCharAttr(0, 'Q', 0x5A, 1);
    video.setCursor(1, 7, 9);
    // 'Q' is 51h. Page 1 has its cursor at the same place but still holds a blank with 07h, hence
    // 0720h.
    EXPECT_EQ(video.readCharAttr(0), 0x5A51);
    EXPECT_EQ(video.readCharAttr(1), 0x0720);
    video.setCursor(0, 7, 10);
    EXPECT_EQ(video.readCharAttr(0), 0x0720);
}

TEST_F(VideoTest, TeletypeHandlesControlCharactersAndWraps) {
    struct Line {
        int row;
        int column;
        const char* text;
    };
    // For "ab\bc", 'b' lands in column 11, the backspace returns there and 'c' replaces it, ending
    // at 12. At column 79 the cursor moves on to the next row as soon as the character is written,
    // so 'b' starts row 6.
    struct Case {
        const char* name;
        uint8_t row, column;
        const char* bytes;
        uint8_t endRow, endColumn;
        std::vector<Line> lines;
    };
    // clang-format off
    const Case cases[] = {
        {"text advances",     5, 10, "ab",     5, 12, {{5, 9, " ab "}}},
        {"CR to column 0",    5, 10, "ab\rc",  5, 1,  {{5, 0, "c"}, {5, 10, "ab"}}},
        {"LF keeps column",   5, 10, "a\nb",   6, 12, {{5, 10, "a "}, {6, 10, " b"}}},
        {"BS does not erase", 5, 10, "ab\bc",  5, 12, {{5, 10, "ac "}}},
        {"BS at column 0",    5, 0,  "\b",     5, 0,  {{5, 0, " "}}},
        {"BEL writes nothing", 5, 10, "\a",    5, 10, {{5, 10, " "}}},
        {"wrap at column 79", 5, 79, "ab",     6, 1,  {{5, 78, " a"}, {6, 0, "b "}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the screen, so that the spaces in the expected texts can only be blanks and not
        // leftovers of the case before.
        video.setMode(3);
        video.setCursor(0, c.row, c.column);
        for (const char* p = c.bytes; *p != '\0'; ++p) video.teletype(static_cast<uint8_t>(*p));
        EXPECT_EQ(video.cursor(0).row, c.endRow);
        EXPECT_EQ(video.cursor(0).column, c.endColumn);
        for (const Line& line : c.lines)
            EXPECT_EQ(rowText(line.row, line.column, std::string(line.text).size()), line.text)
                << "row " << line.row << " column " << line.column;
    }
}

TEST_F(VideoTest, TeletypeKeepsTheAttributeOfTheCell) {
    video.setCursor(0, 2, 2);
    // teletype() is given no attribute, so the one it should keep is planted under the cursor
    // first.
    video.writeCharAttr(0, ' ', 0x1F, 1);
    video.teletype('m');
    EXPECT_EQ(charAt(2, 2), 'm');
    EXPECT_EQ(attrAt(2, 2), 0x1F);
}

TEST_F(VideoTest, TeletypeLineFeedOnTheLastRowScrollsWithTheAttributeAtTheCursor) {
    fillRows();
    // 5Ch differs from the 28h in the rest of row 24, so the new bottom row shows which cell its
    // attribute was taken from. The cursor row stays at 24 while the text moves up beneath it.
    setAttr(24, 3, 0x5C);
    video.setCursor(0, 24, 3);
    video.teletype('\n');
    EXPECT_EQ(video.cursor(0).row, 24);
    EXPECT_EQ(video.cursor(0).column, 3);
    EXPECT_EQ(columnText(0), "BCDEFGHIJKLMNOPQRSTUVWXY ");
    EXPECT_EQ(attrAt(24, 0), 0x5C);
    EXPECT_EQ(attrAt(24, 79), 0x5C);
}

TEST_F(VideoTest, TeletypeWrapOnTheLastRowScrollsWithTheAttributeAtColumn0) {
    fillRows();
    // After the wrap the cursor stands in column 0, and the attribute there fills the new row.
    setAttr(24, 0, 0x3A);
    video.setCursor(0, 24, 79);
    video.teletype('z');
    EXPECT_EQ(video.cursor(0).row, 24);
    EXPECT_EQ(video.cursor(0).column, 0);
    // The character is written before the scroll, so it moves up to row 23 with its line.
    EXPECT_EQ(charAt(23, 79), 'z');
    EXPECT_EQ(charAt(23, 0), 'Y');
    EXPECT_EQ(rowText(24, 0, 80), std::string(80, ' '));
    EXPECT_EQ(attrAt(24, 40), 0x3A);
}

TEST_F(VideoTest, TeletypeWritesOnTheActivePage) {
    // teletype() names no page either; only the active page's cell and cursor may change.
    video.setActivePage(2);
    video.setCursor(2, 0, 0);
    video.setCursor(0, 0, 0);
    video.teletype('k');
    EXPECT_EQ(charAt(0, 0, 2), 'k');
    EXPECT_EQ(charAt(0, 0, 0), ' ');
    EXPECT_EQ(video.cursor(2).column, 1);
    EXPECT_EQ(video.cursor(0).column, 0);
}

TEST_F(VideoTest, CrtcCursorLocationRegisters) {
    struct Case {
        const char* name;
        uint8_t mode, page, row, column;
        uint16_t indexPort;
        // Counted in cells, not bytes: page 1 starts 1000h bytes on, which is 800h cells.
        uint16_t location; // FFFFh: nobody answers
    };
    // clang-format off
    const Case cases[] = {
        {"mode 7 at 3B4h",          7, 0, 10, 40, 0x3B4, 10 * 80 + 40},
        {"mode 3 at 3D4h",          3, 0, 10, 40, 0x3D4, 10 * 80 + 40},
        {"mode 3 page 1 adds 800h", 3, 1, 24, 79, 0x3D4, 0x800 + 24 * 80 + 79},
        {"mode 7 has no 3D4h",      7, 0, 10, 40, 0x3D4, 0xFFFF},
        {"mode 3 has no 3B4h",      3, 0, 10, 40, 0x3B4, 0xFFFF},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This order matters: a mode set puts the cursors back to 0, 0, and when the case uses
        // page 0 its own cursor has to overwrite the 2, 2.
        video.setMode(c.mode);
        video.setActivePage(c.page);
        video.setCursor(0, 2, 2); // page 0's cursor must not count when page 1 is shown
        video.setCursor(c.page, c.row, c.column);
        // The index port selects the register, 0Eh for the high byte and 0Fh for the low, and the
        // port after it gives the value. Cell 840 is 348h, read as 03h and 48h. An absent adapter
        // gives FFh twice.
        video.outPort(c.indexPort, 0x0E);
        uint8_t high = video.inPort(static_cast<uint16_t>(c.indexPort + 1));
        video.outPort(c.indexPort, 0x0F);
        uint8_t low = video.inPort(static_cast<uint16_t>(c.indexPort + 1));
        EXPECT_EQ(high << 8 | low, c.location);
    }
}

TEST_F(VideoTest, CrtcIndexWrittenToTheAbsentAdapterChangesNothing) {
    video.setCursor(0, 10, 40);
    video.outPort(0x3D4, 0x0E);
    // Had this write taken effect, the read below would give the low byte 48h and not the high
    // byte 03h.
    video.outPort(0x3B4, 0x0F);
    EXPECT_EQ(video.inPort(0x3D5), (10 * 80 + 40) >> 8);
}

TEST_F(VideoTest, EveryChangeRaisesTheGeneration) {
    struct Case {
        const char* name;
        std::function<void(Video&)> change;
    };
    // The cases run on one Video, each on the state the last one left. Page 1 asked for in mode 7
    // settles on page 0, and "write char" puts an 'a' where one already stands; the generation has
    // to rise all the same, so it counts calls and not visible differences.
    const Case cases[] = {
        {"set mode", [](Video& v) { v.setMode(7); }},
        {"set page", [](Video& v) { v.setActivePage(1); }},
        {"set cursor", [](Video& v) { v.setCursor(0, 1, 1); }},
        {"scroll up", [](Video& v) { v.scrollUp(1, NORMAL, 0, 0, 24, 79); }},
        {"scroll down", [](Video& v) { v.scrollDown(1, NORMAL, 0, 0, 24, 79); }},
        {"write char attr", [](Video& v) { v.writeCharAttr(0, 'a', NORMAL, 1); }},
        {"write char", [](Video& v) { v.writeChar(0, 'a', 1); }},
        {"teletype", [](Video& v) { v.teletype('a'); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        uint64_t before = video.generation();
        c.change(video);
        EXPECT_GT(video.generation(), before);
    }
}

} // namespace
} // namespace retka::platform
