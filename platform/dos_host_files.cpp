/*
 * Translates host results into DOS values: errno through a small table, and the mode bits of a
 * stat into an attribute byte. The attribute rests on the read-only test, which in turn rests on
 * choosing the one write bit that applies to the user.
 */
#include "platform/dos_host_files.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace retka::platform {

namespace {

struct ErrnoMeaning {
    int hostErrno;
    DosError error;
};

// Host errno -> DOS error; unlisted values are access denied.
// clang-format off
constexpr ErrnoMeaning ERRNO_MEANINGS[] = {
    {ENOENT,       DOS_FILE_NOT_FOUND},
    {ENOTDIR,      DOS_PATH_NOT_FOUND},
    {ENAMETOOLONG, DOS_PATH_NOT_FOUND},
    {EMFILE,       DOS_TOO_MANY_OPEN_FILES},
    {ENFILE,       DOS_TOO_MANY_OPEN_FILES},
    {EXDEV,        DOS_NOT_SAME_DEVICE},
    {EBADF,        DOS_INVALID_HANDLE},
};
// clang-format on
static_assert(std::size(ERRNO_MEANINGS) == 7);

bool inSupplementaryGroups(gid_t group) {
    int count = getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    // The first call only asked for the number of groups; if this one fails, count is -1, the loop
    // does not run and the answer is false.
    count = getgroups(count, groups.data());
    for (int i = 0; i < count; ++i)
        if (groups[static_cast<size_t>(i)] == group) return true;
    return false;
}

} // namespace

DosError dosErrorOf(int hostErrno) {
    for (const ErrnoMeaning& meaning : ERRNO_MEANINGS)
        if (meaning.hostErrno == hostErrno) return meaning.error;
    return DOS_ACCESS_DENIED;
}

// The first class that fits decides alone: an owner of a file with mode 0464 gets S_IWUSR, which
// is clear, so the file is read-only even if the owner's group may write.
mode_t userWriteBit(const struct stat& status, uid_t user) {
    if (status.st_uid == user) return S_IWUSR;
    if (status.st_gid == getegid() || inSupplementaryGroups(status.st_gid)) return S_IWGRP;
    return S_IWOTH;
}

bool isReadOnlyForUser(const struct stat& status, uid_t user) {
    return (status.st_mode & userWriteBit(status, user)) == 0;
}

uint8_t attributeOf(const struct stat& status, uid_t user) {
    if (S_ISDIR(status.st_mode)) return ATTR_DIRECTORY;
    return static_cast<uint8_t>(ATTR_ARCHIVE |
                                (isReadOnlyForUser(status, user) ? ATTR_READ_ONLY : 0));
}

} // namespace retka::platform
