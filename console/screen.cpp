/*
 * Draws and reads the text screen cell by cell through the video services, which act at the cursor
 * of the active page. Writing therefore moves the cursor, and callers that need it in a certain
 * place set it afterwards with moveCursor(). Reading a cell puts the cursor back. save() and
 * restore() rely on the same row-by-row order of cells.
 */
#include "console/screen.h"

namespace retka::console {
namespace {

// Code page 437 line-drawing characters: corners, then horizontal and vertical.
struct FrameGlyphs {
    uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
constexpr FrameGlyphs SINGLE_GLYPHS = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr FrameGlyphs DOUBLE_GLYPHS = {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

// The divisor comes to 1491, or 05D3h, which bell() sends as D3h and then 05h.
constexpr uint16_t BELL_DIVISOR = 1193180 / 800; // an 800 Hz tone
constexpr uint32_t BELL_PASSES = 0x4000;

} // namespace

void Screen::put(int row, int column, std::string_view text, uint8_t attribute) {
    auto& video = machine_.video;
    const uint8_t page = video.activePage();
    // Text that would pass the right edge is cut, not wrapped to the next row. The row itself is
    // not checked. The cursor ends on the last cell written.
    for (size_t i = 0; i < text.size() && column + static_cast<int>(i) < platform::Video::COLUMNS;
         ++i) {
        video.setCursor(page, static_cast<uint8_t>(row), static_cast<uint8_t>(column + i));
        video.writeCharAttr(page, static_cast<uint8_t>(text[i]), attribute, 1);
    }
}

void Screen::paint(int row, int column, int width, uint8_t attribute) {
    auto& video = machine_.video;
    const uint8_t page = video.activePage();
    for (int c = column; c < column + width && c < platform::Video::COLUMNS; ++c) {
        video.setCursor(page, static_cast<uint8_t>(row), static_cast<uint8_t>(c));
        // The low byte is the character; the old attribute in the high byte is dropped for the new
        // one.
        const uint8_t ch = static_cast<uint8_t>(video.readCharAttr(page) & 0xFF);
        video.writeCharAttr(page, ch, attribute, 1);
    }
}

void Screen::clear(int top, int left, int bottom, int right, uint8_t attribute) {
    // A scroll count of 0 tells the BIOS to blank the whole window; the corners belong to it.
    machine_.video.scrollUp(0, attribute, static_cast<uint8_t>(top), static_cast<uint8_t>(left),
                            static_cast<uint8_t>(bottom), static_cast<uint8_t>(right));
}

void Screen::box(int top, int left, int bottom, int right, Frame frame, uint8_t attribute) {
    const FrameGlyphs& g = frame == Frame::Double ? DOUBLE_GLYPHS : SINGLE_GLYPHS;
    // The corners are part of the box, so left 10 and right 20 give 9 horizontal characters
    // between two corners, 11 cells in all. right must be greater than left, or the length would
    // wrap to a huge size. The inside is not cleared.
    const std::string horizontal(static_cast<size_t>(right - left - 1), char(g.horizontal));
    put(top, left, std::string(1, char(g.topLeft)) + horizontal + char(g.topRight), attribute);
    put(bottom, left, std::string(1, char(g.bottomLeft)) + horizontal + char(g.bottomRight),
        attribute);
    for (int row = top + 1; row < bottom; ++row) {
        put(row, left, std::string(1, char(g.vertical)), attribute);
        put(row, right, std::string(1, char(g.vertical)), attribute);
    }
}

uint16_t Screen::cell(int row, int column) const {
    auto& video = machine_.video;
    const uint8_t page = video.activePage();
    // The read service has no position of its own, so the cursor is moved to the cell and then put
    // back, which lets a caller read the screen without disturbing the user's cursor.
    const platform::CursorState kept = video.cursor(page);
    video.setCursor(page, static_cast<uint8_t>(row), static_cast<uint8_t>(column));
    const uint16_t value = video.readCharAttr(page);
    video.setCursor(page, kept.row, kept.column);
    return value;
}

std::string Screen::text(int row, int column, int length) const {
    std::string out;
    // Stops at the right edge, so the result can be shorter than length.
    for (int c = column; c < column + length && c < platform::Video::COLUMNS; ++c)
        out += static_cast<char>(cell(row, c) & 0xFF);
    return out;
}

SavedRegion Screen::save(int top, int left, int bottom, int right) const {
    SavedRegion region{top, left, bottom, right, {}};
    // Both corners are included and nothing is clipped, so the rectangle must lie on the screen.
    for (int row = top; row <= bottom; ++row)
        for (int column = left; column <= right; ++column)
            region.cells.push_back(cell(row, column));
    return region;
}

void Screen::restore(const SavedRegion& region) {
    auto& video = machine_.video;
    const uint8_t page = video.activePage();
    // i walks the cells in the order save() stored them, rows first. A default SavedRegion has
    // bottom above top, so nothing is written for it.
    size_t i = 0;
    for (int row = region.top; row <= region.bottom; ++row) {
        for (int column = region.left; column <= region.right; ++column, ++i) {
            video.setCursor(page, static_cast<uint8_t>(row), static_cast<uint8_t>(column));
            video.writeCharAttr(page, static_cast<uint8_t>(region.cells[i] & 0xFF),
                                static_cast<uint8_t>(region.cells[i] >> 8), 1);
        }
    }
}

void Screen::moveCursor(int row, int column) {
    machine_.video.setCursor(machine_.video.activePage(), static_cast<uint8_t>(row),
                             static_cast<uint8_t>(column));
}

int Screen::cursorRow() const {
    return machine_.video.cursor(machine_.video.activePage()).row;
}

int Screen::cursorColumn() const {
    return machine_.video.cursor(machine_.video.activePage()).column;
}

void Screen::bell() {
    // Timer channel 2 in square-wave mode, gate and speaker on for the tone, then off.
    machine_.outPort(0x43, 0xB6);
    // The control word B6h makes the channel expect the low byte first and then the high byte.
    machine_.outPort(0x42, static_cast<uint8_t>(BELL_DIVISOR & 0xFF));
    machine_.outPort(0x42, static_cast<uint8_t>(BELL_DIVISOR >> 8));
    // Port 61h has other bits as well, so it is read first and only the two lowest, gate and
    // speaker, are changed.
    const uint8_t gate = machine_.inPort(0x61);
    machine_.outPort(0x61, gate | 0x03);
    machine_.speaker.delay(BELL_PASSES);
    // Both bits are cleared whatever they were before, so the speaker is silent afterwards.
    machine_.outPort(0x61, gate & 0xFC);
}

} // namespace retka::console
