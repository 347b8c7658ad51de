/*
 * Keeps text-mode display memory and answers BIOS-style calls on it. Calls that take a page, row
 * and column turn them into a segment and offset through pageSegment() and cell(), and at() folds
 * the result into memory_. The mode decides the segment, the number of pages and the CRTC port, so
 * it must be set before addresses are worked out. Each page has its own cursor, which the
 * character calls read as their position and teletype() also moves. Changes made here to cells,
 * cursor position or page raise the generation through touch().
 */
#include "platform/video.h"

#include <algorithm>

namespace retka::platform {

Video::Video() {
    setMode(3);
}

// mode_ is stored first because pageSegment() depends on it. Only the new mode's pages are
// blanked, 4000 bytes in each; the 96 bytes left over in a 4 KiB colour page keep their contents.
void Video::setMode(uint8_t mode) {
    mode_ = mode;
    page_ = 0;
    cursorShape_ = mode == 7 ? 0x0C0D : 0x0607;
    cursors_ = {};
    for (int page = 0; page < (mode == 7 ? 1 : 8); ++page) {
        uint8_t* p = at(pageSegment(static_cast<uint8_t>(page)));
        for (int i = 0; i < ROWS * COLUMNS; ++i) {
            p[2 * i] = ' ';
            p[2 * i + 1] = 0x07;
        }
    }
    touch();
}

void Video::setActivePage(uint8_t page) {
    page_ = mode_ == 7 ? 0 : (page & 7);
    touch();
}

// The mask keeps colour pages in B800h-BF00h, so page 7 ends exactly at the end of the adapter's
// memory.
uint16_t Video::pageSegment(uint8_t page) const {
    return mode_ == 7 ? MONO_SEGMENT : static_cast<uint16_t>(COLOUR_SEGMENT + 0x100 * (page & 7));
}

uint16_t Video::displaySegment() const {
    return pageSegment(page_);
}

// Addresses wrap within the 64 KiB: B900h:0002h is linear B9002h, index 9002h. The mask keeps the
// index in memory_ for any segment and offset. A write through the pointer does not raise the
// generation.
uint8_t* Video::at(uint16_t segment, uint16_t offset) {
    uint32_t linear = (static_cast<uint32_t>(segment) << 4) + offset;
    return &memory_[(linear - 0xB0000u) & (MEMORY_SIZE - 1)];
}

const uint8_t* Video::at(uint16_t segment, uint16_t offset) const {
    uint32_t linear = (static_cast<uint32_t>(segment) << 4) + offset;
    return &memory_[(linear - 0xB0000u) & (MEMORY_SIZE - 1)];
}

uint8_t* Video::cell(uint8_t page, uint8_t row, uint8_t column) {
    return at(pageSegment(page), static_cast<uint16_t>((row * COLUMNS + column) * 2));
}

const uint8_t* Video::cell(uint8_t page, uint8_t row, uint8_t column) const {
    return at(pageSegment(page), static_cast<uint16_t>((row * COLUMNS + column) * 2));
}

void Video::setCursor(uint8_t page, uint8_t row, uint8_t column) {
    cursors_[page & 7] = {row, column};
    touch();
}

// Works on the active page and moves only the columns from left to right. A window that is empty
// after clamping changes nothing.
void Video::scroll(int direction, uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                   uint8_t bottom, uint8_t right) {
    bottom = std::min<uint8_t>(bottom, ROWS - 1);
    right = std::min<uint8_t>(right, COLUMNS - 1);
    if (top > bottom || left > right) return;
    int height = bottom - top + 1;
    // Scrolling by the whole height leaves no row to copy, so the loops below only blank the
    // window.
    if (lines == 0 || lines >= height) lines = static_cast<uint8_t>(height);
    auto copyRow = [&](int to, int from) {
        std::copy_n(cell(page_, static_cast<uint8_t>(from), left), 2 * (right - left + 1),
                    cell(page_, static_cast<uint8_t>(to), left));
    };
    auto blankRow = [&](int row) {
        uint8_t* p = cell(page_, static_cast<uint8_t>(row), left);
        for (int c = left; c <= right; ++c, p += 2) {
            p[0] = ' ';
            p[1] = attribute;
        }
    };
    // The copy starts at the edge the text moves towards, so that no row is overwritten before it
    // is read. With rows 5-9 and 2 lines, up copies 7, 8, 9 to 5, 6, 7 and blanks 8 and 9.
    if (direction > 0) {
        for (int row = top; row + lines <= bottom; ++row) copyRow(row, row + lines);
        for (int row = bottom - lines + 1; row <= bottom; ++row) blankRow(row);
    } else {
        for (int row = bottom; row - lines >= top; --row) copyRow(row, row - lines);
        for (int row = top; row < top + lines; ++row) blankRow(row);
    }
    touch();
}

void Video::scrollUp(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                     uint8_t right) {
    scroll(1, lines, attribute, top, left, bottom, right);
}

void Video::scrollDown(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                       uint8_t right) {
    scroll(-1, lines, attribute, top, left, bottom, right);
}

uint16_t Video::readCharAttr(uint8_t page) const {
    CursorState c = cursors_[page & 7];
    const uint8_t* p = cell(page, c.row, c.column);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// Function 09h and 0Ah write across the row and on into the next, as the BIOS does.
void Video::writeCharAttr(uint8_t page, uint8_t ch, uint8_t attribute, uint16_t count) {
    CursorState c = cursors_[page & 7];
    int position = c.row * COLUMNS + c.column;
    // Stops at the page's last cell instead of wrapping: a count of 5 from row 24, column 78
    // writes two cells.
    for (uint16_t i = 0; i < count && position < ROWS * COLUMNS; ++i, ++position) {
        uint8_t* p = at(pageSegment(page), static_cast<uint16_t>(position * 2));
        p[0] = ch;
        p[1] = attribute;
    }
    touch();
}

void Video::writeChar(uint8_t page, uint8_t ch, uint16_t count) {
    CursorState c = cursors_[page & 7];
    int position = c.row * COLUMNS + c.column;
    for (uint16_t i = 0; i < count && position < ROWS * COLUMNS; ++i, ++position)
        at(pageSegment(page), static_cast<uint16_t>(position * 2))[0] = ch;
    touch();
}

void Video::teletype(uint8_t ch) {
    // A reference, since the moves below must stay in the page's cursor.
    CursorState& c = cursors_[page_];
    switch (ch) {
    case 0x07: return; // the BIOS beeps; the speaker is not wired to the adapter here
    case 0x08:
        if (c.column > 0) --c.column;
        break;
    case 0x0D: c.column = 0; break;
    case 0x0A: ++c.row; break;
    default:
        // Only the character byte changes; the cell keeps its attribute.
        cell(page_, c.row, c.column)[0] = ch;
        if (++c.column >= COLUMNS) {
            c.column = 0;
            ++c.row;
        }
    }
    if (c.row >= ROWS) {
        // The BIOS fills the new line with the attribute found at the cursor on the last row.
        uint8_t attribute = cell(page_, ROWS - 1, c.column)[1];
        scrollUp(1, attribute, 0, 0, ROWS - 1, COLUMNS - 1);
        c.row = ROWS - 1;
    }
    touch();
}

// Only the adapter of the current mode answers: the other one is not fitted.
uint16_t Video::crtcPort() const {
    return mode_ == 7 ? 0x3B4 : 0x3D4;
}

void Video::outPort(uint16_t port, uint8_t value) {
    if (port == crtcPort()) crtcIndex_ = value;
}

// Page 1, row 2, column 3 is cell 800h + 163 = 8A3h: index 0Eh reads 08h and 0Fh reads A3h.
uint8_t Video::inPort(uint16_t port) const {
    if (port != crtcPort() + 1) return 0xFF;
    CursorState c = cursors_[page_];
    // The CRTC counts cells from the start of video memory of the mode, so pages add 800h.
    uint16_t offset =
        static_cast<uint16_t>((mode_ == 7 ? 0 : page_ * 0x800) + c.row * COLUMNS + c.column);
    if (crtcIndex_ == 0x0E) return static_cast<uint8_t>(offset >> 8);
    if (crtcIndex_ == 0x0F) return static_cast<uint8_t>(offset & 0xFF);
    return 0;
}

} // namespace retka::platform
