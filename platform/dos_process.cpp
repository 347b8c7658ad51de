// The services about the program itself: what its standard handles are, and its end.
#include "platform/dos_impl.h"

namespace retka::platform {

namespace {
constexpr uint16_t INFO_DEVICE = 0x80;
constexpr uint16_t INFO_CONSOLE_INPUT = 0x01;
constexpr uint16_t INFO_CONSOLE_OUTPUT = 0x02;
constexpr uint16_t INFO_DRIVE_BITS = 0x3F;
} // namespace

void Dos::setConsoleIsTerminal(bool terminal) {
    impl_->consoleIsTerminal = terminal;
}

// INT 21h AX=4400h: get device information.
DosError Dos::ioctlDeviceInfo(uint16_t handle, uint16_t& info) {
    info = 0;
    const HandleEntry* entry = impl_->handles.find(handle);
    if (entry == nullptr) return DOS_INVALID_HANDLE;
    switch (entry->kind) {
    case HandleKind::File: info = entry->file.drive & INFO_DRIVE_BITS; break;
    case HandleKind::Console:
        info = INFO_DEVICE;
        if (impl_->consoleIsTerminal) info |= INFO_CONSOLE_INPUT | INFO_CONSOLE_OUTPUT;
        break;
    default: info = INFO_DEVICE; break;
    }
    return DOS_OK;
}

// INT 21h AH=4Ch: terminate with a return code. Kept for the host; the first one counts.
void Dos::terminate(uint8_t returnCode) {
    if (!impl_->terminationCode) impl_->terminationCode = returnCode;
}

std::optional<uint8_t> Dos::terminationCode() const {
    return impl_->terminationCode;
}

} // namespace retka::platform
