// Where libvterm may start on a run of plain text: what it would draw before that point has
// scrolled off the screen by the end of the run, so the model comes out cell for cell the same.
#pragma once

#include <cstddef>
#include <string_view>

namespace retka::host {

// The offset of a carriage return in bytes from which feeding gives the same screen, cursor
// and pen as feeding all of them, or 0. It holds only when the stream is between sequences
// before the bytes and the scrolling region is the whole screen (the caller knows both).
// Up to the point found the bytes are printable ASCII, CR, LF, tab and backspace only; after
// the carriage return at least 2 x rows line feeds in plain text follow, and a character
// written after the first `rows` of them, so every row of the end screen scrolled in blank
// and both ways filled it alike.
size_t plainTextCut(std::string_view bytes, int columns, int rows);

} // namespace retka::host
