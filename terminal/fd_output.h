// Writing to a terminal file descriptor.
#pragma once

#include <functional>
#include <string_view>

namespace retka::terminal {

// Where the renderer's bytes go: a terminal, or a string in a test.
using OutputSink = std::function<void(std::string_view)>;

// Writes all the bytes, through short writes and interruptions; false on an error.
bool writeAll(int fd, std::string_view bytes);

// A sink that writes to the file descriptor.
OutputSink fdSink(int fd);

} // namespace retka::terminal
