#include "module/frame/module_image.h"

#include <algorithm>

namespace retka::module {

void ResidentSegment::setCommandTail(const std::string& tail) {
    // DOS keeps at most 126 characters of the command tail, ended by a carriage return.
    size_t length = std::min<size_t>(tail.size(), 126);
    bytes[COMMAND_TAIL] = static_cast<uint8_t>(length);
    std::copy_n(tail.begin(), length, bytes.begin() + COMMAND_TAIL + 1);
    bytes[COMMAND_TAIL + 1 + length] = 0x0D;
}

} // namespace retka::module
