// The handle services: create, open, close, read, write, seek, file date and time, and the
// output status of IOCTL 4407h.
#include "platform/dos.h"
#include "platform/dos_directory.h"

#include "platform/clock.h"
#include "platform/dos_host_files.h"
#include "platform/dos_impl.h"
#include "platform/dos_time.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace retka::platform {

namespace {

struct DeviceName {
    std::string_view name;
    HandleKind kind;
};

// Names that open a device, in any directory and with any extension, as in DOS.
// clang-format off
constexpr DeviceName DEVICE_NAMES[] = {
    {"PRN",  HandleKind::Printer},
    {"LPT1", HandleKind::Printer},
};
// clang-format on
static_assert(std::size(DEVICE_NAMES) == 2);

constexpr uint8_t ACCESS_MODE_BITS = 0x07;
constexpr uint8_t STATUS_READY = 0xFF;
constexpr uint8_t STATUS_NOT_READY = 0x00;
// Past 2 GB a position came from a negative seek (kept, as DOS keeps it); writing there
// finds the disk full.
constexpr uint32_t FIRST_NEGATIVE_POSITION = 0x80000000u;

// Compared in place, letter by letter in any case: every open asks.
std::optional<HandleKind> deviceNamed(std::string_view path) {
    size_t start = path.size();
    while (start > 0 && path[start - 1] != '\\' && path[start - 1] != '/' && path[start - 1] != ':')
        --start;
    std::string_view name = path.substr(start);
    name = name.substr(0, name.find('.'));
    auto sameLetters = [name](std::string_view device) {
        if (device.size() != name.size()) return false;
        for (size_t i = 0; i < name.size(); ++i) {
            const char c =
                name[i] >= 'a' && name[i] <= 'z' ? static_cast<char>(name[i] - 'a' + 'A') : name[i];
            if (c != device[i]) return false;
        }
        return true;
    };
    for (const DeviceName& device : DEVICE_NAMES)
        if (sameLetters(device.name)) return device.kind;
    return std::nullopt;
}

timespec timespecOf(std::chrono::system_clock::time_point when) {
    timespec out{};
    out.tv_sec = std::chrono::system_clock::to_time_t(when);
    return out;
}

void setHostTime(int fd, const timespec& when) {
    const timespec times[2] = {when, when};
    futimens(fd, times);
}

DosError openDevice(HandleTable& handles, HandleKind kind, uint16_t& handle) {
    HandleEntry entry;
    entry.kind = kind;
    auto added = handles.add(std::move(entry));
    if (!added) return DOS_TOO_MANY_OPEN_FILES;
    handle = *added;
    return DOS_OK;
}

// A DOS file position has 32 bits: a file of 4 GiB or more cannot be read as a whole, and
// reading part of it as if it were all would pass for a search of it.
bool tooLargeForDos(const struct stat& status) {
    return static_cast<uint64_t>(status.st_size) > UINT32_MAX;
}

// A file to read, by the names the kept listings give it: opened from the drive's root held
// open, never above it and through no link (a kept listing has none), and taken only when it
// is still a plain file (O_NONBLOCK: a pipe put there meanwhile does not wait for a writer).
// -1 when the names do not lead to what the listings say: the caller looks at the directories
// again.
int openAsListed(const ResolvedPath& resolved, struct stat& status, bool& unsupported) {
    if (resolved.end != PathEnd::File || resolved.isLink || !resolved.root) return -1;
    const int root = resolved.root->heldFd();
    if (root < 0) return -1;
    std::string relative;
    for (const std::string& name : resolved.hostNames) {
        if (!relative.empty()) relative += '/';
        relative += name;
    }
    open_how how{};
    how.flags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
    const auto fd =
        static_cast<int>(syscall(SYS_openat2, root, relative.c_str(), &how, sizeof how));
    if (fd < 0 && errno == ENOSYS) unsupported = true; // an older host: not asked again
    if (fd < 0) return -1;
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A host file opened for the path becomes a handle (or is closed again when none is free).
DosError addFile(HandleTable& handles, int fd, const PathOnDrive& target, uint8_t access,
                 uint16_t& handle, std::optional<uint32_t> sizeAtOpen = std::nullopt) {
    HandleEntry entry;
    entry.kind = HandleKind::File;
    entry.file.fd = fd;
    entry.file.drive = target.drive;
    entry.file.access = access;
    entry.file.dosPath = target.dosPath;
    entry.file.sizeAtOpen = sizeAtOpen;
    auto added = handles.add(std::move(entry));
    if (!added) {
        ::close(fd);
        return DOS_TOO_MANY_OPEN_FILES;
    }
    handle = *added;
    return DOS_OK;
}

} // namespace

DosError Dos::Impl::createFile(const std::string& path, uint8_t attribute, bool mustBeNew,
                               uint16_t& handle) {
    if ((attribute & (ATTR_VOLUME | ATTR_DIRECTORY)) != 0) return DOS_ACCESS_DENIED;
    if (auto device = deviceNamed(path)) return openDevice(handles, *device, handle);
    if (!handles.hasFreeHandle()) return DOS_TOO_MANY_OPEN_FILES;
    PathOnDrive target;
    DosError error = preparePath(path, target);
    if (error != DOS_OK) return error;
    const ResolvedPath& resolved = target.resolved;
    switch (resolved.end) {
    case PathEnd::BadName: return DOS_PATH_NOT_FOUND;
    case PathEnd::Directory: return mustBeNew ? DOS_FILE_EXISTS : DOS_ACCESS_DENIED;
    case PathEnd::Unusable: return DOS_ACCESS_DENIED; // never written through
    case PathEnd::Missing: break;
    case PathEnd::File: {
        if (resolved.isLink) return DOS_ACCESS_DENIED;
        if (mustBeNew) return DOS_FILE_EXISTS;
        struct stat status {};
        if (stat(target.hostPath.c_str(), &status) == 0 && isReadOnlyForUser(status))
            return DOS_ACCESS_DENIED;
        break;
    }
    }
    const FileFaultState* faults = fileFaultsOf(target.dosPath);
    if (faults != nullptr && faults->faults.openFails) return DOS_ACCESS_DENIED;
    error = checkDrive(target.drive, Access::Write, AREA_FAT);
    if (error != DOS_OK) return error;

    // O_NOFOLLOW: a link put there meanwhile is refused, not written through.
    int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | (mustBeNew ? O_EXCL : O_TRUNC);
    forgetDirectoryListings();
    int fd = ::open(target.hostPath.c_str(), flags, 0666);
    if (fd < 0) return errno == EEXIST && mustBeNew ? DOS_FILE_EXISTS : dosErrorOf(errno);
    struct stat status {};
    if ((attribute & ATTR_READ_ONLY) != 0 && fstat(fd, &status) == 0)
        fchmod(fd, status.st_mode & ~mode_t{S_IWUSR | S_IWGRP | S_IWOTH});
    if (clock != nullptr) setHostTime(fd, timespecOf(clock->now()));

    return addFile(handles, fd, target, OPEN_READ_WRITE, handle);
}

// INT 21h AH=3Ch: create or truncate.
DosError Dos::create(const std::string& path, uint8_t attribute, uint16_t& handle) {
    errno = 0;
    const DosError error = impl_->createFile(path, attribute, false, handle);
    return impl_->noteFileResult(path, error, errno);
}

// INT 21h AH=5Bh: create a new file.
DosError Dos::createNew(const std::string& path, uint8_t attribute, uint16_t& handle) {
    errno = 0;
    const DosError error = impl_->createFile(path, attribute, true, handle);
    return impl_->noteFileResult(path, error, errno);
}

DosError Dos::Impl::openFile(const std::string& path, uint8_t mode, uint16_t& handle) {
    uint8_t access = mode & ACCESS_MODE_BITS;
    if (access > OPEN_READ_WRITE) return DOS_INVALID_ACCESS;
    if (auto device = deviceNamed(path)) return openDevice(handles, *device, handle);
    if (!handles.hasFreeHandle()) return DOS_TOO_MANY_OPEN_FILES;
    // A file opened for reading is looked up in the listings as they were last read (a search
    // compares their stamps, so these are the directories as its last search saw them); a
    // name they do not have, or one that no longer leads from the root to the plain file they
    // say, is looked up again in the directories as they are now. Nothing else trusts a kept
    // listing so far.
    const bool reading = access == OPEN_READ && !openBeneathMissing;
    PathOnDrive target;
    DosError error = preparePath(path, target, reading ? ListingCheck::Kept : ListingCheck::Stamp);
    struct stat status {};
    int fd = -1;
    if (reading && error == DOS_OK && fileFaultsOf(target.dosPath) == nullptr)
        fd = openAsListed(target.resolved, status, openBeneathMissing);
    if (fd < 0 && reading && target.driveChecked) {
        errno = 0; // what the look at the kept names met is no failure of this open
        error = resolveOnDrive(target, ListingCheck::Stamp);
    }
    if (fd < 0) {
        if (error != DOS_OK) return error;
        error = openResolved(target, access, fd, status);
        if (error != DOS_OK) return error;
    }
    if (tooLargeForDos(status)) {
        ::close(fd);
        errno = EFBIG;
        return DOS_ACCESS_DENIED;
    }
    std::optional<uint32_t> sizeAtOpen;
    if (access == OPEN_READ && S_ISREG(status.st_mode))
        sizeAtOpen = static_cast<uint32_t>(status.st_size);
    return addFile(handles, fd, target, access, handle, sizeAtOpen);
}

DosError Dos::Impl::openResolved(const PathOnDrive& target, uint8_t access, int& fd,
                                 struct stat& status) {
    switch (target.resolved.end) {
    case PathEnd::BadName: return DOS_PATH_NOT_FOUND;
    case PathEnd::Directory: return DOS_ACCESS_DENIED;
    case PathEnd::Missing:
    case PathEnd::Unusable: return DOS_FILE_NOT_FOUND;
    case PathEnd::File: break;
    }
    const FileFaultState* faults = fileFaultsOf(target.dosPath);
    if (faults != nullptr && faults->faults.openFails) return DOS_ACCESS_DENIED;
    bool writing = access != OPEN_READ;
    if (writing) {
        if (target.resolved.isLink) return DOS_ACCESS_DENIED;
        if (stat(target.hostPath.c_str(), &status) == 0 && isReadOnlyForUser(status))
            return DOS_ACCESS_DENIED;
    }
    int flags = access == OPEN_READ ? O_RDONLY : access == OPEN_WRITE ? O_WRONLY : O_RDWR;
    if (writing) flags |= O_NOFOLLOW;
    fd = ::open(target.hostPath.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return dosErrorOf(errno);
    if (fstat(fd, &status) != 0) status = {};
    return DOS_OK;
}

// INT 21h AH=3Dh: open.
DosError Dos::open(const std::string& path, uint8_t mode, uint16_t& handle) {
    errno = 0;
    const DosError error = impl_->openFile(path, mode, handle);
    return impl_->noteFileResult(path, error, errno);
}

// INT 21h AH=3Eh: close. A file keeps the time set for it, or gets the clock's time when it
// was written. Some file systems report a failed write only here: the handle is gone all the
// same, and the error is the caller's to answer.
DosError Dos::close(uint16_t handle) {
    HandleEntry* entry = impl_->handles.find(handle);
    if (entry == nullptr) return DOS_INVALID_HANDLE;
    DosError result = DOS_OK;
    if (entry->kind == HandleKind::File) {
        OpenFile& file = entry->file;
        if (file.fileTime)
            setHostTime(file.fd, *file.fileTime);
        else if (file.written && impl_->clock != nullptr)
            setHostTime(file.fd, timespecOf(impl_->clock->now()));
        if (impl_->view.fd() == file.fd) impl_->view.close();
        const FileFaultState* faults = impl_->fileFaultsOf(file.dosPath);
        // EINTR leaves the descriptor closed on Linux: never close it twice.
        if (::close(file.fd) != 0 && errno != EINTR) result = DOS_ACCESS_DENIED;
        if (faults != nullptr && faults->faults.closeFails) {
            errno = EIO;
            result = DOS_ACCESS_DENIED;
        }
        if (file.written) impl_->noteFileResult(file.dosPath, result, result ? errno : 0);
    }
    impl_->handles.remove(handle);
    return result;
}

// INT 21h AH=3Fh: read.
DosError Dos::read(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& done) {
    done = 0;
    HandleEntry* entry = impl_->handles.find(handle);
    if (entry == nullptr) return DOS_INVALID_HANDLE;
    if (entry->kind == HandleKind::Printer) return DOS_ACCESS_DENIED;
    if (entry->kind != HandleKind::File) return DOS_OK; // nothing ever waits on the console
    if (entry->file.access == OPEN_WRITE) return DOS_ACCESS_DENIED;
    DosError error = impl_->checkDrive(entry->file.drive, Access::Read, AREA_DATA);
    if (error != DOS_OK) return error;
    // Only a file with injected faults meets a handler here, and the handler may close it:
    // its name is kept aside for that case alone, as every read would copy it otherwise.
    if (FileFaultState* faults = impl_->fileFaultsOf(entry->file.dosPath)) {
        const std::string dosPath = entry->file.dosPath;
        error = impl_->checkFileFault(entry->file, Access::Read, faults->reads++);
        if (error != DOS_OK) {
            impl_->noteFileFailure(dosPath, "read fault");
            return error;
        }
    }
    // A handler may have closed files: look the handle up again.
    entry = impl_->handles.find(handle);
    if (entry == nullptr || entry->kind != HandleKind::File) return DOS_INVALID_HANDLE;
    OpenFile& file = entry->file;
    file.sizeAtOpen.reset(); // the file may grow while it is read
    while (done < count) {
        ssize_t got = pread(file.fd, buffer + done, count - done, off_t{file.position} + done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && done == 0)
            return impl_->noteFileResult(file.dosPath, dosErrorOf(errno), errno);
        if (got <= 0) break;
        done = static_cast<uint16_t>(done + got);
    }
    file.position += done;
    return impl_->noteFileResult(file.dosPath, DOS_OK);
}

std::span<const uint8_t> Dos::viewFile(uint16_t handle, uint32_t offset, uint32_t length) {
    const HandleEntry* entry = impl_->handles.find(handle);
    if (entry == nullptr || entry->kind != HandleKind::File) return {};
    const OpenFile& file = entry->file;
    if (file.access == OPEN_WRITE || !impl_->isValidDrive(file.drive)) return {};
    // An injected fault is raised by reads alone, on the call it names.
    const DriveState& drive = impl_->drives[file.drive];
    if (drive.realRoot.empty() || drive.faults.notReady) return {};
    if (const FileFaultState* faults = impl_->fileFaultsOf(file.dosPath);
        faults != nullptr && faults->faults.failReadAfter >= 0) {
        return {};
    }
    return impl_->view.map(file.fd, offset, length);
}

// INT 21h AH=40h: write. Zero bytes cut the file at the current position. A full disk (or the
// injected free-space limit) gives a short write and no error, as DOS reports it.
DosError Dos::write(uint16_t handle, const uint8_t* buffer, uint16_t count, uint16_t& done) {
    done = 0;
    HandleEntry* entry = impl_->handles.find(handle);
    if (entry == nullptr) return DOS_INVALID_HANDLE;
    if (entry->kind == HandleKind::Printer) {
        while (done < count && impl_->printerWriter && impl_->printerWriter(buffer[done])) ++done;
        return DOS_OK;
    }
    if (entry->kind != HandleKind::File) {
        done = count;
        return DOS_OK;
    }
    if (entry->file.access == OPEN_READ) return DOS_ACCESS_DENIED;
    uint8_t drive = entry->file.drive;
    DosError error = impl_->checkDrive(drive, Access::Write, AREA_DATA);
    if (error != DOS_OK) return error;
    FileFaultState* faults = impl_->fileFaultsOf(entry->file.dosPath);
    const std::string dosPath = entry->file.dosPath;
    error = impl_->checkFileFault(entry->file, Access::Write, faults ? faults->writes++ : 0);
    if (error != DOS_OK) {
        impl_->noteFileFailure(dosPath, "write fault");
        return error;
    }
    entry = impl_->handles.find(handle);
    if (entry == nullptr || entry->kind != HandleKind::File) return DOS_INVALID_HANDLE;
    OpenFile& file = entry->file;
    file.written = true;
    if (count == 0) {
        bool beforeTheStart = file.position >= FIRST_NEGATIVE_POSITION;
        if (!beforeTheStart && ftruncate(file.fd, off_t{file.position}) != 0)
            return dosErrorOf(errno);
        return DOS_OK;
    }
    DriveState& state = impl_->drives[drive];
    uint32_t room = file.position >= FIRST_NEGATIVE_POSITION ? 0 : count;
    if (state.faults.freeBytesLimit) {
        uint64_t limit = *state.faults.freeBytesLimit;
        uint64_t left = limit - std::min(limit, state.writtenSinceLimit);
        room = static_cast<uint32_t>(std::min<uint64_t>(room, left));
    }
    while (done < room) {
        ssize_t put = pwrite(file.fd, buffer + done, room - done, off_t{file.position} + done);
        if (put < 0 && errno == EINTR) continue;
        // EFBIG: the file size limit of the process is a full disk for this file.
        if (put < 0 && errno != ENOSPC && errno != EFBIG && done == 0)
            return impl_->noteFileResult(dosPath, dosErrorOf(errno), errno);
        if (put < 0) impl_->noteFileFailure(dosPath, std::strerror(errno));
        if (put <= 0) break;
        done = static_cast<uint16_t>(done + put);
    }
    file.position += done;
    state.writtenSinceLimit += done;
    if (done == count) {
        impl_->noteFileResult(dosPath, DOS_OK);
    } else if (done == room) {
        impl_->noteFileFailure(dosPath, "the disk is full");
    }
    return DOS_OK;
}

// INT 21h AH=42h: move the file pointer. DOS counts in 32 bits and lets a position before the
// start through; so do we.
DosError Dos::seek(uint16_t handle, int32_t offset, uint8_t origin, uint32_t& position) {
    position = 0;
    HandleEntry* entry = impl_->handles.find(handle);
    if (entry == nullptr) return DOS_INVALID_HANDLE;
    if (origin > SEEK_FROM_END) return DOS_INVALID_FUNCTION;
    if (entry->kind != HandleKind::File) return DOS_OK;
    OpenFile& file = entry->file;
    uint64_t base = 0;
    if (origin == SEEK_FROM_CURRENT) base = file.position;
    if (origin == SEEK_FROM_END && file.sizeAtOpen) {
        base = *file.sizeAtOpen;
    } else if (origin == SEEK_FROM_END) {
        struct stat status {};
        if (fstat(file.fd, &status) != 0) return dosErrorOf(errno);
        base = static_cast<uint64_t>(status.st_size);
    }
    file.sizeAtOpen.reset();
    file.position = static_cast<uint32_t>(base + static_cast<uint32_t>(offset));
    position = file.position;
    return DOS_OK;
}

// INT 21h AX=5700h: get file date and time.
DosError Dos::getFileTime(uint16_t handle, uint16_t& time, uint16_t& date) {
    HandleEntry* entry = impl_->handles.find(handle);
    if (entry == nullptr) return DOS_INVALID_HANDLE;
    std::time_t when = std::time(nullptr); // a device is always "now"
    if (entry->kind == HandleKind::File) {
        struct stat status {};
        if (fstat(entry->file.fd, &status) != 0) return dosErrorOf(errno);
        when = status.st_mtime;
    }
    PackedDateTime packed = packDateTime(when);
    time = packed.time;
    date = packed.date;
    return DOS_OK;
}

// INT 21h AX=5701h: set file date and time; put on the host file at once so that it stays.
DosError Dos::setFileTime(uint16_t handle, uint16_t time, uint16_t date) {
    HandleEntry* entry = impl_->handles.find(handle);
    if (entry == nullptr) return DOS_INVALID_HANDLE;
    if (entry->kind != HandleKind::File) return DOS_OK;
    DosError error = impl_->checkDrive(entry->file.drive, Access::Write, AREA_FAT);
    if (error != DOS_OK) return error;
    entry = impl_->handles.find(handle);
    if (entry == nullptr || entry->kind != HandleKind::File) return DOS_INVALID_HANDLE;
    timespec when{};
    when.tv_sec = unpackDateTime({time, date});
    entry->file.fileTime = when;
    setHostTime(entry->file.fd, when);
    return DOS_OK;
}

// INT 21h AX=4407h: output status. Files are always ready; the printer says for itself.
DosError Dos::ioctlOutputStatus(uint16_t handle, uint8_t& status) {
    HandleEntry* entry = impl_->handles.find(handle);
    if (entry == nullptr) return DOS_INVALID_HANDLE;
    bool ready = true;
    if (entry->kind == HandleKind::Printer && impl_->printerReady) ready = impl_->printerReady();
    status = ready ? STATUS_READY : STATUS_NOT_READY;
    return DOS_OK;
}

} // namespace retka::platform
