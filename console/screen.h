// The text screen as the small programs use it: everything through the BIOS video services of
// the machine (INT 10h 02h, 08h, 09h, 01h) on the active page, the keyboard through INT 16h.
#pragma once

#include "platform/machine.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace retka::console {

constexpr uint8_t ATTR_NORMAL = 0x07;
constexpr uint8_t ATTR_REVERSE = 0x70;
constexpr uint8_t ATTR_BRIGHT = 0x0F;
constexpr uint16_t CURSOR_HIDDEN = 0x1000;

enum class Frame { Single, Double };

// The cells of a rectangle, kept to put back when a dialog goes.
struct SavedRegion {
    int top = 0, left = 0, bottom = -1, right = -1;
    std::vector<uint16_t> cells; // character low, attribute high
};

class Screen {
public:
    explicit Screen(platform::Machine& machine) : machine_(machine) {}

    platform::Machine& machine() { return machine_; }

    void put(int row, int column, std::string_view text, uint8_t attribute = ATTR_NORMAL);
    // Recolours cells without changing their characters.
    void paint(int row, int column, int width, uint8_t attribute);
    // Blanks a rectangle with the attribute.
    void clear(int top, int left, int bottom, int right, uint8_t attribute = ATTR_NORMAL);
    void box(int top, int left, int bottom, int right, Frame frame,
             uint8_t attribute = ATTR_NORMAL);
    uint16_t cell(int row, int column) const;
    std::string text(int row, int column, int length) const;

    SavedRegion save(int top, int left, int bottom, int right) const;
    void restore(const SavedRegion& region);

    void moveCursor(int row, int column);
    int cursorRow() const;
    int cursorColumn() const;
    void setCursorShape(uint16_t shape) { machine_.video.setCursorShape(shape); }
    uint16_t cursorShape() const { return machine_.video.cursorShape(); }
    // The shape used while the user types; hidden while menus are shown.
    void setTypingShape(uint16_t shape) { typingShape_ = shape; }
    void showCursor() { setCursorShape(typingShape_); }
    void hideCursor() { setCursorShape(CURSOR_HIDDEN); }

    // INT 16h 00h.
    platform::KeyCode readKey() { return machine_.keyboard.read(); }
    // Character 07h to the console: the speaker's beep.
    void bell();

private:
    platform::Machine& machine_;
    uint16_t typingShape_ = 0x0607;
};

} // namespace retka::console
