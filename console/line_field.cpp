/*
 * Edits one line in a local Field that starts blank at the cursor's position. Each key goes
 * through edit(), which changes the text or the position, and draw() then shows the whole field
 * again. Esc and Enter are caught before edit() and end the loop.
 */
#include "console/line_field.h"
#include "console/console_keys.h"

#include <algorithm>

namespace retka::console {

namespace {

// position stays between 0 and last(), so it can index text without a check; this needs a width of
// at least 1.
struct Field {
    platform::Video& video;
    uint8_t row;
    uint8_t column;
    uint8_t attribute;
    std::string text; // always the field's width, blanks where nothing was typed
    int position = 0;

    int last() const { return static_cast<int>(text.size()) - 1; }
    int behindLastNonBlank() const {
        const auto end = text.find_last_not_of(' ');
        // With a full field the cursor goes on the last character, as there is no place behind it.
        return end == std::string::npos ? 0 : std::min(static_cast<int>(end) + 1, last());
    }
    void closeUpAt(int at) {
        text.erase(static_cast<size_t>(at), 1);
        text += ' ';
    }
    // Blanks are written too, which wipes characters left over after a deletion. Writing moves the
    // cursor from cell to cell, so it is set back to the editing position at the end.
    void draw() {
        const uint8_t page = video.activePage();
        for (int i = 0; i <= last(); ++i) {
            video.setCursor(page, row, static_cast<uint8_t>(column + i));
            video.writeCharAttr(page, static_cast<uint8_t>(text[i]), attribute, 1);
        }
        video.setCursor(page, row, static_cast<uint8_t>(column + position));
    }
};

// What an editing key does; false for a key that means nothing here.
bool edit(Field& field, platform::KeyCode key) {
    switch (key) {
    case KEY_BACKSPACE:
        if (field.position == 0) return true;
        // The position steps back first, so the character before the cursor is the one removed.
        field.closeUpAt(--field.position);
        return true;
    case KEY_DEL: field.closeUpAt(field.position); return true;
    case KEY_HOME: field.position = 0; return true;
    case KEY_END: field.position = field.behindLastNonBlank(); return true;
    case KEY_LEFT: field.position = std::max(field.position - 1, 0); return true;
    case KEY_RIGHT: field.position = std::min(field.position + 1, field.last()); return true;
    default: break;
    }
    if (!isPrintable(key)) return false;
    field.text[static_cast<size_t>(field.position)] = characterOf(key);
    field.position = std::min(field.position + 1, field.last());
    return true;
}

} // namespace

LineFieldResult editLineField(platform::Keyboard& keyboard, platform::Video& video, int width,
                              uint8_t attribute) {
    const platform::CursorState at = video.cursor(video.activePage());
    // The field's place is fixed here, before drawing moves the cursor. Drawing does not clip, so
    // the width must fit in the rest of the row.
    Field field{video, at.row, at.column, attribute, std::string(static_cast<size_t>(width), ' ')};
    field.draw();
    for (;;) {
        const platform::KeyCode key = keyboard.read();
        if (isEscape(key)) return {true, {}};
        // Only the character byte is compared, so any key that yields a carriage return ends the
        // entry.
        if ((key & 0xFF) == '\r') break;
        if (edit(field, key)) field.draw();
    }
    const auto end = field.text.find_last_not_of(' ');
    return {false, end == std::string::npos ? std::string() : field.text.substr(0, end + 1)};
}

} // namespace retka::console
