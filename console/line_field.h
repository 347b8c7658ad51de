// A one-line entry field at the cursor, drawn and edited through the BIOS video services:
// printable keys overwrite and advance, Backspace and Del delete and close up, Home and End
// go to the start and behind the last non-blank, Left and Right move; Enter takes the text,
// Esc gives up.
#pragma once

#include "platform/keyboard.h"
#include "platform/video.h"

#include <string>

namespace retka::console {

struct LineFieldResult {
    bool escaped = false;
    std::string text; // without trailing blanks
};

LineFieldResult editLineField(platform::Keyboard& keyboard, platform::Video& video, int width,
                              uint8_t attribute);

} // namespace retka::console
