/*
 * Draws text, boxes, bars and rules on the current text page, partly through the platform's video
 * calls and partly straight into the cells. chooseScreenBuffer sets the page, segment and cursor
 * shape that the drawing methods read, so it has to run before anything is drawn in another mode
 * or page. Video memory is reached through screen(), which first draws any held find counters, so
 * that later drawing lands on top of them. Plain text keeps the attributes already in the cells,
 * so a window's colours must be laid down before its text, and hot letters are recoloured after
 * it.
 */
#include "module/frame/console.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr uint8_t CHAR_BELL = 0x07, CHAR_BACK = 0x08, CHAR_LINE_FEED = 0x0A, CHAR_RETURN = 0x0D,
                  CHAR_LEFT = 0x0E, CHAR_SPACE = 0x20;
} // namespace

Console::Console(platform::Machine& machine, ResidentServices& services)
    : machine_(machine), services_(services) {}

// INT 10h with DESQview's check first: under the multitasker the module writes its shadow.
void Console::chooseScreenBuffer(uint8_t mode, uint8_t page) {
    settleScreen(); // into the buffer it was meant for
    video_.video_mode = mode;
    // Mode 7 is held to page 0; in other modes the low three bits count, so page 9 becomes page 1.
    video_.video_page = mode == 7 ? 0 : static_cast<uint8_t>(page & 7);
    if (mode == 7) {
        video_.screen_segment = 0xB000;
        video_.normal_cursor = 0x0C0D;
    } else {
        // Pages lie 100h paragraphs (4096 bytes) apart: page 2 starts at segment BA00h.
        video_.screen_segment = static_cast<uint16_t>(0xB800 + 0x100 * video_.video_page);
        video_.normal_cursor = 0x0607;
    }
    if (machine_.dos.desqviewCheck() != 0xFF) {
        platform::FarAddress shadow = machine_.dos.desqviewShadowBuffer({video_.screen_segment, 0});
        // The shadow's offset is folded into the segment at 16 bytes a paragraph: B800h:0020h
        // becomes B802h.
        video_.screen_segment = static_cast<uint16_t>(shadow.segment + shadow.offset / 16);
    }
}

void Console::setCursor(uint8_t row, uint8_t column) {
    screen().setCursor(video_.video_page, row, column);
}

void Console::hideCursor() {
    screen().setCursorShape(HIDDEN_CURSOR);
}
void Console::showCursor() {
    screen().setCursorShape(video_.normal_cursor);
}

void Console::cursorRight() {
    auto at = screen().cursor(video_.video_page);
    if (++at.column >= platform::Video::COLUMNS) {
        at.column = 0;
        // On the last row the cursor returns to column 0 of that same row; nothing scrolls.
        if (at.row + 1 < platform::Video::ROWS) ++at.row;
    }
    setCursor(at.row, at.column);
}

// INT 10h 0Ah keeps the attribute that is already on the screen.
void Console::putCharacter(uint8_t ch) {
    // The bell and the left step write no cell. Return, line feed and backspace are not singled
    // out here; putText handles them itself.
    if (ch == CHAR_BELL) {
        beep();
        return;
    }
    if (ch == CHAR_LEFT) {
        auto at = screen().cursor(video_.video_page);
        if (at.column > 0) setCursor(at.row, static_cast<uint8_t>(at.column - 1));
        return;
    }
    screen().writeChar(video_.video_page, ch, 1);
    cursorRight();
}

void Console::putCharacterWithAttribute(uint8_t ch, uint8_t attribute) {
    screen().writeCharAttr(video_.video_page, ch, attribute, 1);
    cursorRight();
}

// As one INT 10h 0Ah and one cursor step for each character, with the video memory and the
// cursor taken once for the whole text: a file name is written for each of thousands of files.
void Console::putText(const char* text) {
    constexpr int CELLS = platform::Video::ROWS * platform::Video::COLUMNS;
    const uint8_t page = video_.video_page;
    platform::Video& video = screen();
    const uint16_t segment = video.pageSegment(page);
    platform::CursorState at = video.cursor(page);
    for (auto* p = reinterpret_cast<const uint8_t*>(text); *p != 0; ++p) {
        switch (*p) {
        case CHAR_RETURN: at.column = 0; break;
        // A line feed keeps the column, so a new line from column 0 needs a return as well.
        case CHAR_LINE_FEED:
            if (at.row + 1 < platform::Video::ROWS) ++at.row;
            break;
        case CHAR_BACK:
            if (at.column > 0) --at.column;
            break;
        case CHAR_BELL:
        case CHAR_LEFT:
            // putCharacter works from the video's own cursor, so the local position is stored
            // before the call and read back after it.
            video.setCursor(page, at.row, at.column);
            putCharacter(*p);
            at = screen().cursor(page);
            break;
        default:
            // The bound stops a cursor that starts below the last row from writing past the page.
            // Byte 0 of the cell is the character; the attribute in byte 1 stays.
            if (const int cell = at.row * platform::Video::COLUMNS + at.column; cell < CELLS)
                video.at(segment, static_cast<uint16_t>(cell * 2))[0] = *p;
            if (++at.column >= platform::Video::COLUMNS) {
                at.column = 0;
                if (at.row + 1 < platform::Video::ROWS) ++at.row;
            }
            break;
        }
    }
    video.setCursor(page, at.row, at.column); // the screen is seen as changed
}

void Console::showRecord(const ScreenText& record) {
    setCursor(record.row, record.column);
    putText(record.text);
}

void Console::drawHeldCounters() {
    const FindCounters counters = *heldCounters_;
    // Emptied before drawing, because the drawing comes back through settleScreen; counters still
    // held there would start this method again without end.
    heldCounters_.reset();
    showFindCounters(*this, counters);
}

// Nothing is clipped or wrapped: the caller must see that row, column and length stay inside the
// screen. Control codes are stored as plain characters. The closing touch() is needed because
// writes through the pointer do not pass through a video call.
void Console::writeCharacters(uint8_t row, uint8_t column, std::string_view text) {
    uint8_t* cell =
        screen().at(video_.screen_segment) + (row * platform::Video::COLUMNS + column) * 2;
    for (char ch : text) {
        *cell = static_cast<uint8_t>(ch);
        cell += 2;
    }
    screen().touch();
}

void Console::rewriteCell(uint8_t row, uint8_t column, uint8_t attribute) {
    setCursor(row, column);
    // The cell is read as attribute in the high byte and character in the low; the cast drops the
    // old attribute.
    uint8_t ch = static_cast<uint8_t>(screen().readCharAttr(video_.video_page));
    screen().writeCharAttr(video_.video_page, ch, attribute, 1);
}

void Console::showItem(const ScreenText& record) {
    // Offset 0 makes the item's first letter the hot one.
    showHotLetterItem({0, record});
}

void Console::showHotLetterItem(const HotLetterItem& item) {
    showRecord(item.record);
    // The offset counts screen columns from the item's start: column 10 with offset 3 recolours
    // column 13. The cursor is left there, not behind the text.
    auto column = static_cast<uint8_t>(item.record.column + item.hotOffset);
    rewriteCell(item.record.row, column, hotColour());
    setCursor(item.record.row, column);
}

void Console::showHelpLine(const ScreenText& record) {
    setCursor(record.row, record.column);
    bool keyPart = true;
    for (auto* p = reinterpret_cast<const uint8_t*>(record.text); *p != 0; ++p) {
        // Tested before the character is drawn, so the first colon is already in the interior
        // colour: in "F1: Help" just "F1" is hot.
        if (*p == ':') keyPart = false;
        putCharacterWithAttribute(*p, keyPart ? hotColour() : colours.interior);
    }
}

void Console::showHighlightedRecord(const ScreenText& record) {
    setCursor(record.row, record.column);
    for (auto* p = reinterpret_cast<const uint8_t*>(record.text); *p != 0; ++p) {
        // The whole text takes the hot-letter colour, not colours.highlight, which belongs to the
        // bar of highlightItem.
        putCharacterWithAttribute(*p, hotColour());
    }
}

// INT 10h 06h with 0 lines blanks the window.
void Console::clearWindow(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right,
                          uint8_t attribute) {
    screen().scrollUp(0, attribute, top, left, bottom, right);
}

// The list window is rows 4 to 20, columns 1 to 71. Scrolling up frees row 20 for the next line,
// scrolling down frees row 4.
void Console::scrollListWindowUp() {
    screen().scrollUp(1, colours.interior, 4, 1, 20, 71);
}
void Console::scrollListWindowDown() {
    screen().scrollDown(1, colours.interior, 4, 1, 20, 71);
}

void Console::drawFrame(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
    auto& video = screen();
    const uint8_t page = video_.video_page;
    // The cells between the corners: left 2 and right 10 give 7. The right edge must lie beyond
    // the left, as equal edges would wrap to 65535.
    const uint16_t inner = static_cast<uint16_t>(right - left - 1);
    auto put = [&](uint8_t row, uint8_t column, uint8_t glyph, uint16_t count) {
        setCursor(row, column);
        video.writeCharAttr(page, glyph, colours.border, count);
    };
    put(top, left, GLYPH_TOP_LEFT, 1);
    put(top, static_cast<uint8_t>(left + 1), GLYPH_HORIZONTAL, inner);
    put(top, right, GLYPH_TOP_RIGHT, 1);
    for (uint8_t row = static_cast<uint8_t>(top + 1); row < bottom; ++row) {
        put(row, left, GLYPH_VERTICAL, 1);
        put(row, right, GLYPH_VERTICAL, 1);
    }
    put(bottom, right, GLYPH_BOTTOM_RIGHT, 1);
    put(bottom, left, GLYPH_BOTTOM_LEFT, 1);
    put(bottom, static_cast<uint8_t>(left + 1), GLYPH_HORIZONTAL, inner);
}

void Console::drawBox(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
    // Clearing covers the border cells too, so the frame has to come second.
    clearWindow(top, left, bottom, right, colours.interior);
    drawFrame(top, left, bottom, right);
}

void Console::drawRowsOnce(RowsImage& image, uint8_t top, uint8_t bottom,
                           const std::function<void()>& draw) {
    platform::Video& video = screen();
    const uint8_t page = video_.video_page;
    // This points into the live page, so the same pointer shows the old cells before draw() and
    // the new ones after it.
    const uint8_t* rows = video.at(video.pageSegment(page)) + top * platform::Video::COLUMNS * 2;
    const size_t length = size_t{bottom - top + 1u} * platform::Video::COLUMNS * 2;
    auto same = [](const Colours& a, const Colours& b) {
        return a.interior == b.interior && a.border == b.border && a.highlight == b.highlight;
    };
    // A fresh image has no cells, so its length differs and the first call draws. Colours are
    // compared as well, since after a colour change the old cells could still match the screen.
    // What draw() would now produce is not compared: it must depend on nothing else that changes.
    if (video.activePage() == page && image.page == page && image.top == top &&
        image.bottom == bottom && image.cells.size() == length && same(image.colours, colours) &&
        std::equal(image.cells.begin(), image.cells.end(), rows)) {
        setCursor(image.cursor.row, image.cursor.column);
        return;
    }
    draw();
    image.cells.assign(rows, rows + length);
    image.colours = colours;
    image.page = page;
    image.top = top;
    image.bottom = bottom;
    image.cursor = video.cursor(page);
}

void Console::drawHorizontalRule(uint8_t row, uint8_t column, uint8_t length) {
    setCursor(row, column);
    screen().writeCharAttr(video_.video_page, GLYPH_HORIZONTAL, colours.border, length);
}

// The bar runs from the item's start to its first real space; the hot letter's column is
// remembered so that unhighlighting can give it its colour back.
void Console::highlightItem(uint8_t row, uint8_t column) {
    // One column is remembered, without its row, so an item should be unhighlighted before another
    // is highlighted. Highlighting the same item twice loses the hot letter, as its colour is
    // already overwritten by the bar's.
    hotLetterColumn_ = -1;
    for (uint8_t c = column; c < platform::Video::COLUMNS; ++c) {
        setCursor(row, c);
        uint16_t cell = screen().readCharAttr(video_.video_page);
        // Only 20h ends the bar; a GLYPH_JOIN (FFh) between two words keeps them under one bar.
        if ((cell & 0xFF) == CHAR_SPACE) break;
        if ((cell >> 8) == hotColour()) hotLetterColumn_ = c;
        screen().writeCharAttr(video_.video_page, static_cast<uint8_t>(cell), colours.highlight, 1);
    }
}

void Console::unhighlightItem(uint8_t row, uint8_t column) {
    for (uint8_t c = column; c < platform::Video::COLUMNS; ++c) {
        setCursor(row, c);
        uint16_t cell = screen().readCharAttr(video_.video_page);
        if ((cell & 0xFF) == CHAR_SPACE) break;
        // With no hot letter found the remembered column is -1, which no c equals, so the whole
        // item turns to the interior colour.
        uint8_t attribute = c == hotLetterColumn_ ? hotColour() : colours.interior;
        screen().writeCharAttr(video_.video_page, static_cast<uint8_t>(cell), attribute, 1);
    }
}

// Removes the hot letter's colour too, and leaves the column remembered by highlightItem alone.
void Console::plainItem(uint8_t row, uint8_t column) {
    for (uint8_t c = column; c < platform::Video::COLUMNS; ++c) {
        setCursor(row, c);
        uint16_t cell = screen().readCharAttr(video_.video_page);
        if ((cell & 0xFF) == CHAR_SPACE) break;
        screen().writeCharAttr(video_.video_page, static_cast<uint8_t>(cell), colours.interior, 1);
    }
}

// Written straight into the buffer, as this is the one place where speed matters.
void Console::resetScreenColours() {
    uint8_t* buffer = screen().at(video_.screen_segment);
    for (int cell = 0; cell < platform::Video::ROWS * platform::Video::COLUMNS; ++cell) {
        // Attributes are the odd bytes: cell 3 has its character at byte 6, which stays, and its
        // attribute at byte 7.
        buffer[2 * cell + 1] = ATTR_NORMAL;
    }
    screen().touch();
}

RETKA_MODULE_NAMESPACE_END
