// The path services: make, remove and change directory, delete, rename, file attributes, and
// the host path of a DOS path for the host's own use.
#include "platform/dos.h"
#include "platform/dos_directory.h"

#include "platform/dos_host_files.h"
#include "platform/dos_impl.h"
#include "platform/leftover_files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace retka::platform {

namespace {

// The error for a path that should name an existing file or directory and does not.
DosError notThere(PathEnd end) {
    return end == PathEnd::BadName ? DOS_PATH_NOT_FOUND : DOS_FILE_NOT_FOUND;
}

bool exists(PathEnd end) {
    return end == PathEnd::File || end == PathEnd::Directory;
}

DosError renameWithoutReplacing(const std::string& from, const std::string& to) {
    forgetDirectoryListings();
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return DOS_OK;
    if (errno != EINVAL) return dosErrorOf(errno);
    // A file system without the flag: a hard link is made only where the name is free, so
    // an existing file is never replaced, whatever came in between.
    if (::link(from.c_str(), to.c_str()) != 0) return dosErrorOf(errno);
    if (::unlink(from.c_str()) != 0) {
        const int failure = errno;
        ::unlink(to.c_str());
        return dosErrorOf(failure);
    }
    return DOS_OK;
}

} // namespace

// INT 21h AH=39h: make directory.
DosError Dos::makeDirectory(const std::string& path) {
    PathOnDrive target;
    DosError error = impl_->preparePath(path, target);
    if (error != DOS_OK) return error;
    if (target.resolved.end == PathEnd::BadName) return DOS_PATH_NOT_FOUND;
    if (target.resolved.end != PathEnd::Missing) return DOS_ACCESS_DENIED;
    error = impl_->checkDrive(target.drive, Access::Write, AREA_FAT);
    if (error != DOS_OK) return error;
    forgetDirectoryListings();
    if (::mkdir(target.hostPath.c_str(), 0777) != 0) return dosErrorOf(errno);
    return DOS_OK;
}

// INT 21h AH=3Ah: remove directory.
DosError Dos::removeDirectory(const std::string& path) {
    PathOnDrive target;
    DosError error = impl_->preparePath(path, target);
    if (error != DOS_OK) return error;
    const ResolvedPath& resolved = target.resolved;
    if (resolved.end != PathEnd::Directory) return DOS_PATH_NOT_FOUND;
    if (resolved.hostNames == impl_->drives[target.drive].currentDir) return DOS_CURRENT_DIRECTORY;
    if (resolved.hostNames.empty() || resolved.isLink) return DOS_ACCESS_DENIED;
    error = impl_->checkDrive(target.drive, Access::Write, AREA_FAT);
    if (error != DOS_OK) return error;
    forgetDirectoryListings();
    if (::rmdir(target.hostPath.c_str()) != 0) return dosErrorOf(errno);
    return DOS_OK;
}

// INT 21h AH=3Bh: change the current directory of the path's drive.
DosError Dos::changeDirectory(const std::string& path) {
    PathOnDrive target;
    DosError error = impl_->preparePath(path, target);
    if (error != DOS_OK) return error;
    if (target.resolved.end != PathEnd::Directory) return DOS_PATH_NOT_FOUND;
    impl_->drives[target.drive].currentDir = target.resolved.hostNames;
    return DOS_OK;
}

// INT 21h AH=41h: delete a file.
DosError Dos::deleteFile(const std::string& path) {
    PathOnDrive target;
    DosError error = impl_->preparePath(path, target);
    if (error != DOS_OK) return error;
    if (target.resolved.end == PathEnd::Directory) return DOS_ACCESS_DENIED;
    if (target.resolved.end != PathEnd::File) return notThere(target.resolved.end);
    // A symbolic link is the entry deleted, never the file it names; its own mode says
    // nothing of read-only.
    struct stat status {};
    if (!target.resolved.isLink && stat(target.hostPath.c_str(), &status) == 0 &&
        isReadOnlyForUser(status))
        return DOS_ACCESS_DENIED;
    error = impl_->checkDrive(target.drive, Access::Write, AREA_FAT);
    if (error != DOS_OK) return error;
    forgetDirectoryListings();
    if (::unlink(target.hostPath.c_str()) != 0) return dosErrorOf(errno);
    return DOS_OK;
}

// INT 21h AH=56h: rename, or move within one drive.
DosError Dos::rename(const std::string& from, const std::string& to) {
    PathOnDrive source;
    DosError error = impl_->preparePath(from, source);
    if (error != DOS_OK) return error;
    auto targetPath = parseDosPath(to, impl_->current);
    if (!targetPath) return DOS_INVALID_DRIVE;
    if (targetPath->drive != source.drive) return DOS_NOT_SAME_DEVICE;
    if (!exists(source.resolved.end)) return notThere(source.resolved.end);
    if (source.resolved.hostNames.empty()) return DOS_ACCESS_DENIED; // the root
    PathOnDrive target;
    error = impl_->preparePath(to, target);
    if (error != DOS_OK) return error;
    if (target.resolved.end == PathEnd::BadName) return DOS_PATH_NOT_FOUND;
    if (target.resolved.end != PathEnd::Missing) return DOS_ACCESS_DENIED;
    error = impl_->checkDrive(source.drive, Access::Write, AREA_FAT);
    if (error != DOS_OK) return error;
    return renameWithoutReplacing(source.hostPath, target.hostPath);
}

// INT 21h AX=4300h: get file attributes.
DosError Dos::getAttributes(const std::string& path, uint8_t& attribute) {
    attribute = 0;
    PathOnDrive target;
    DosError error = impl_->preparePath(path, target);
    if (error != DOS_OK) return error;
    if (!exists(target.resolved.end)) return notThere(target.resolved.end);
    struct stat status {};
    if (stat(target.hostPath.c_str(), &status) != 0) return dosErrorOf(errno);
    attribute = attributeOf(status);
    return DOS_OK;
}

DosError Dos::directoryIdentity(const std::string& path, DirectoryIdentity& identity) {
    identity = {};
    PathOnDrive target;
    DosError error = impl_->preparePath(path, target);
    if (error != DOS_OK) return error;
    if (target.resolved.end != PathEnd::Directory) return DOS_PATH_NOT_FOUND;
    struct stat status {};
    if (stat(target.hostPath.c_str(), &status) != 0) return dosErrorOf(errno);
    identity = {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
    return DOS_OK;
}

// INT 21h AX=4301h: set file attributes. Only read-only means anything on the host: it takes
// the write permission away or gives the user's back. Archive, hidden and system are taken and
// not kept.
DosError Dos::setAttributes(const std::string& path, uint8_t attribute) {
    PathOnDrive target;
    DosError error = impl_->preparePath(path, target);
    if (error != DOS_OK) return error;
    PathEnd end = target.resolved.end;
    if (!exists(end)) return notThere(end);
    if ((attribute & ATTR_VOLUME) != 0) return DOS_ACCESS_DENIED;
    if (end == PathEnd::File && (attribute & ATTR_DIRECTORY) != 0) return DOS_ACCESS_DENIED;
    error = impl_->checkDrive(target.drive, Access::Write, AREA_FAT);
    if (error != DOS_OK) return error;
    if (end == PathEnd::Directory) return DOS_OK;
    // chmod would change the file a link names, which may lie outside the drive.
    if (target.resolved.isLink) return DOS_ACCESS_DENIED;
    struct stat status {};
    if (stat(target.hostPath.c_str(), &status) != 0) return dosErrorOf(errno);
    mode_t mode = status.st_mode & 07777;
    if ((attribute & ATTR_READ_ONLY) != 0)
        mode &= ~mode_t{S_IWUSR | S_IWGRP | S_IWOTH};
    else if (isReadOnlyForUser(status))
        mode |= userWriteBit(status);
    if (mode != (status.st_mode & 07777) && ::chmod(target.hostPath.c_str(), mode) != 0)
        return dosErrorOf(errno);
    return DOS_OK;
}

bool Dos::keepScratch(const std::string& dosPath) {
    const std::optional<std::string> host = hostPathOf(dosPath);
    return host && keepAsLeftover(*host);
}

void Dos::releaseScratch(const std::string& dosPath) {
    if (const std::optional<std::string> host = hostPathOf(dosPath)) forgetLeftover(*host);
}

std::optional<std::string> Dos::hostPathOf(const std::string& dosPath) const {
    auto path = parseDosPath(dosPath, impl_->current);
    if (!path || !impl_->isValidDrive(path->drive)) return std::nullopt;
    const DriveState& drive = impl_->drives[path->drive];
    if (drive.realRoot.empty()) return std::nullopt;
    ResolvedPath resolved;
    if (resolvePath(drive.realRoot, drive.currentDir, *path, resolved) != DOS_OK)
        return std::nullopt;
    PathEnd end = resolved.end;
    if (end != PathEnd::File && end != PathEnd::Directory && end != PathEnd::Missing)
        return std::nullopt;
    return hostPathIn(drive.realRoot, resolved.hostNames);
}

} // namespace retka::platform
