// DOS standard output as the console device shows it: each byte through the BIOS teletype,
// a new line as CR LF (the C library's text mode), a tab as blanks to the next multiple of
// eight columns.
#pragma once

#include "platform/video.h"

#include <string_view>

namespace retka::console {

class ConsoleOutput {
public:
    explicit ConsoleOutput(platform::Video& video) : video_(video) {}

    void write(std::string_view text);
    // INT 10h 06h over the whole screen, cursor to the top left corner.
    void clearScreen();

private:
    void put(char ch);

    platform::Video& video_;
};

} // namespace retka::console
