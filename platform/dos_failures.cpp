// The last failed file service, in words a host can show when nobody sees the screen.
#include "platform/dos_impl.h"

#include <cstring>

namespace retka::platform {

namespace {

struct ErrorWords {
    DosError error;
    const char* words;
};

// clang-format off
constexpr ErrorWords ERROR_WORDS[] = {
    {DOS_FILE_NOT_FOUND,      "file not found"},
    {DOS_PATH_NOT_FOUND,      "path not found"},
    {DOS_TOO_MANY_OPEN_FILES, "too many open files"},
    {DOS_ACCESS_DENIED,       "access denied"},
    {DOS_INVALID_DRIVE,       "invalid drive"},
};
// clang-format on
static_assert(std::size(ERROR_WORDS) == 5);

// Access denied is DOS's word for most host errors: the host's own says more.
std::string wordsFor(DosError error, int hostErrno) {
    if (hostErrno != 0 && error == DOS_ACCESS_DENIED) return std::strerror(hostErrno);
    for (const ErrorWords& entry : ERROR_WORDS)
        if (entry.error == error) return entry.words;
    return "DOS error " + std::to_string(error);
}

} // namespace

DosError Dos::Impl::noteFileResult(const std::string& dosPath, DosError error, int hostErrno) {
    if (error == DOS_OK) {
        lastFailure.reset();
    } else {
        lastFailure = FileFailure{dosPath, wordsFor(error, hostErrno)};
    }
    return error;
}

void Dos::Impl::noteFileFailure(const std::string& dosPath, std::string reason) {
    lastFailure = FileFailure{dosPath, std::move(reason)};
}

std::optional<FileFailure> Dos::lastFileFailure() const {
    return impl_->lastFailure;
}

} // namespace retka::platform
