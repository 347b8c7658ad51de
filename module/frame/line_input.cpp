/*
 * Reads keys in a loop, sorts each into one of five kinds and edits the caller's buffer and the
 * screen in step. The count in byte 1 is kept current through a reference, so it is also the place
 * of the next character. Only Enter and Esc leave the loop, and both hide the cursor first.
 */
#include "module/frame/line_input.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
constexpr uint8_t ASCII_BACKSPACE = 0x08, ASCII_SPACE = 0x20, CURSOR_LEFT = 0x0E;
constexpr uint8_t END_OF_LINE = 0x0D;

enum class LineKey : uint8_t { Cancel, Accept, TakeBack, Character, Ignored };

LineKey classify(KeyCode key) {
    const uint8_t character = keyCharacter(key);
    if (character == ASCII_ESC) return LineKey::Cancel;
    if (character == ASCII_ENTER) return LineKey::Accept;
    // Left has character code 0, so the whole key code is compared before such keys are ignored.
    if (character == ASCII_BACKSPACE || key == KEY_LEFT) return LineKey::TakeBack;
    return character != 0 ? LineKey::Character : LineKey::Ignored;
}
} // namespace

LineInputResult lineInput(Console& console, LineInputBuffer& buffer) {
    uint8_t& count = buffer.bytes[1];
    uint8_t* characters = &buffer.bytes[LineInputBuffer::HEADER];
    // One place is kept for the closing 0Dh: a capacity of 13 takes 12 characters. Capacity 0
    // takes none instead of wrapping to 255.
    const uint8_t taken = buffer.capacity() > 0 ? static_cast<uint8_t>(buffer.capacity() - 1) : 0;
    count = 0;
    console.showCursor();
    for (;;) {
        const KeyCode key = console.readKey();
        switch (classify(key)) {
        case LineKey::Cancel:
            count = 0;
            console.hideCursor();
            return LineInputResult::Cancelled;
        case LineKey::Accept:
            characters[count] = END_OF_LINE;
            console.hideCursor();
            return LineInputResult::Accepted;
        case LineKey::TakeBack:
            // On an empty line the count would wrap to 255 and the cursor would leave the field.
            if (count == 0) break;
            --count;
            // One column left, a blank there, and the cursor stays on it.
            console.putCharacter(CURSOR_LEFT);
            console.putCharacter(ASCII_SPACE);
            console.putCharacter(CURSOR_LEFT);
            break;
        case LineKey::Character:
            if (count >= taken) {
                console.beep();
                break;
            }
            characters[count++] = keyCharacter(key);
            console.machine().video.teletype(keyCharacter(key)); // INT 10h 0Eh
            break;
        case LineKey::Ignored: break;
        }
    }
}

RETKA_MODULE_NAMESPACE_END
