/*
 * Handles are indexes into a fixed array in which kind Closed marks a free place: add fills the
 * lowest one, find returns a pointer into the array itself, and remove frees the place for the
 * next add.
 */
#include "platform/dos_handles.h"

#include "platform/dos_types.h"

#include <unistd.h>

namespace retka::platform {

HandleTable::HandleTable() {
    entries_[HANDLE_STDIN].kind = HandleKind::Console;
    entries_[HANDLE_STDOUT].kind = HandleKind::Console;
    entries_[HANDLE_STDERR].kind = HandleKind::Console;
    entries_[HANDLE_STDAUX].kind = HandleKind::Aux;
    entries_[HANDLE_STDPRN].kind = HandleKind::Printer;
}

HandleTable::~HandleTable() {
    for (HandleEntry& entry : entries_)
        if (entry.kind == HandleKind::File && entry.file.fd >= 0) ::close(entry.file.fd);
}

bool HandleTable::hasFreeHandle() const {
    for (const HandleEntry& entry : entries_)
        if (entry.kind == HandleKind::Closed) return true;
    return false;
}

std::optional<uint16_t> HandleTable::add(HandleEntry entry) {
    for (uint16_t handle = 0; handle < SIZE; ++handle) {
        if (entries_[handle].kind != HandleKind::Closed) continue;
        entries_[handle] = std::move(entry);
        return handle;
    }
    return std::nullopt;
}

HandleEntry* HandleTable::find(uint16_t handle) {
    if (handle >= SIZE || entries_[handle].kind == HandleKind::Closed) return nullptr;
    return &entries_[handle];
}

void HandleTable::remove(uint16_t handle) {
    // This only resets the entry. For a File the caller must close fd itself, before or after,
    // because the destructor can no longer see the descriptor once the entry is Closed.
    if (handle < SIZE) entries_[handle] = HandleEntry{};
}

} // namespace retka::platform
