/*
 * Reads prompt keys with echo; the line reader repeats the single-key reader and keeps no text.
 */
#include "console/console_keys.h"

namespace retka::console {

platform::KeyCode readEchoedKey(platform::Keyboard& keyboard, platform::Video& video) {
    const platform::KeyCode key = keyboard.read();
    if (isPrintable(key)) video.teletype(static_cast<uint8_t>(characterOf(key)));
    return key;
}

bool readLineUntilEnter(platform::Keyboard& keyboard, platform::Video& video) {
    for (;;) {
        const platform::KeyCode key = readEchoedKey(keyboard, video);
        // Without this exit, an exhausted keyboard would be read again without end.
        if (isEscape(key)) return false;
        if ((key & 0xFF) == '\r') return true;
    }
}

} // namespace retka::console
