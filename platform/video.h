// The display adapter: 64 KiB of text memory for segments B000h-BFFFh and the BIOS video
// services of INT 10h. Mode 7 shows B000h; colour text modes show B800h + 100h x page, eight
// pages of 4 KiB. Each cell is a character byte followed by an attribute byte.
#pragma once

#include <array>
#include <cstdint>

namespace retka::platform {

struct CursorState {
    uint8_t row = 0;
    uint8_t column = 0;
};

class Video {
public:
    static constexpr int ROWS = 25;
    static constexpr int COLUMNS = 80;
    static constexpr uint16_t MONO_SEGMENT = 0xB000;
    static constexpr uint16_t COLOUR_SEGMENT = 0xB800;
    static constexpr uint32_t MEMORY_SIZE = 0x10000;

    Video();

    // INT 10h 00h: set mode (3 or 7; other text modes behave as 3), clears the screen.
    void setMode(uint8_t mode);
    // INT 10h 05h: select the active display page.
    void setActivePage(uint8_t page);
    // INT 10h 0Fh.
    uint8_t mode() const { return mode_; }
    uint8_t activePage() const { return page_; }
    // INT 10h 01h: cursor start and end scan lines (CH, CL); 1000h hides it.
    void setCursorShape(uint16_t shape) { cursorShape_ = shape; }
    uint16_t cursorShape() const { return cursorShape_; }
    bool cursorHidden() const { return (cursorShape_ & 0x2000) || (cursorShape_ & 0x1000); }
    // INT 10h 02h / 03h.
    void setCursor(uint8_t page, uint8_t row, uint8_t column);
    CursorState cursor(uint8_t page) const { return cursors_[page & 7]; }
    // INT 10h 06h / 07h: scroll a window up / down by lines (0 = blank it) with the attribute.
    void scrollUp(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                  uint8_t right);
    void scrollDown(uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left, uint8_t bottom,
                    uint8_t right);
    // INT 10h 08h: character (low byte) and attribute (high byte) at the cursor of the page.
    uint16_t readCharAttr(uint8_t page) const;
    // INT 10h 09h / 0Ah: write count copies at the cursor (the cursor does not move).
    void writeCharAttr(uint8_t page, uint8_t ch, uint8_t attribute, uint16_t count);
    void writeChar(uint8_t page, uint8_t ch, uint16_t count);
    // INT 10h 0Eh: teletype output on the active page (BEL, BS, CR, LF handled).
    void teletype(uint8_t ch);

    // The CRT controller's cursor location registers (index 0Eh high, 0Fh low) at port 3B4h
    // (mode 7) or 3D4h, data at the port + 1: the cell offset of the active page's cursor,
    // counted from the start of the adapter's memory as the hardware does (page 1 adds 800h).
    void outPort(uint16_t port, uint8_t value);
    uint8_t inPort(uint16_t port) const;

    // Direct access to the text buffer, as a far pointer segment:offset would give it.
    uint8_t* at(uint16_t segment, uint16_t offset = 0);
    const uint8_t* at(uint16_t segment, uint16_t offset = 0) const;
    // Segment of the page that is on the display now.
    uint16_t displaySegment() const;
    uint16_t pageSegment(uint8_t page) const;

    // Rises with every change, so a renderer can tell that something may have changed.
    uint64_t generation() const { return generation_; }
    void touch() { ++generation_; }

private:
    uint8_t* cell(uint8_t page, uint8_t row, uint8_t column);
    const uint8_t* cell(uint8_t page, uint8_t row, uint8_t column) const;
    uint16_t crtcPort() const;
    void scroll(int direction, uint8_t lines, uint8_t attribute, uint8_t top, uint8_t left,
                uint8_t bottom, uint8_t right);

    std::array<uint8_t, MEMORY_SIZE> memory_{};
    uint8_t mode_ = 3;
    uint8_t page_ = 0;
    uint16_t cursorShape_ = 0x0607;
    std::array<CursorState, 8> cursors_{};
    uint8_t crtcIndex_ = 0;
    uint64_t generation_ = 0;
};

} // namespace retka::platform
