// The drive services: select disk, current drive and directory, free space, IOCTL removable
// and the volume label.
#include "platform/dos.h"

#include "platform/dos_impl.h"
#include "platform/dos_space.h"
#include "platform/dos_volume.h"

#include <algorithm>
#include <sys/statvfs.h>

namespace retka::platform {

namespace {

// LASTDRIVE=E: DOS reports at least five logical drives.
constexpr uint8_t LEAST_LOGICAL_DRIVES = 5;
constexpr uint16_t NO_SUCH_DRIVE = 0xFFFF;

FreeSpace invalidDriveSpace() {
    FreeSpace out;
    out.sectorsPerCluster = NO_SUCH_DRIVE;
    return out;
}

} // namespace

// INT 21h AH=0Eh: select disk.
uint8_t Dos::selectDisk(uint8_t drive) {
    // Selecting the drive that is current already (as a drive survey does) changes nothing.
    if (impl_->isValidDrive(drive) && drive != impl_->current) {
        impl_->current = drive;
        impl_->currentChosen = true;
    }
    uint8_t count = LEAST_LOGICAL_DRIVES;
    for (uint8_t letter = 0; letter < DRIVE_COUNT; ++letter)
        if (impl_->drives[letter].present) count = std::max<uint8_t>(count, letter + 1);
    return count;
}

// INT 21h AH=19h: current drive.
uint8_t Dos::currentDrive() const {
    return impl_->current;
}

// INT 21h AH=36h: free disk space.
DosError Dos::freeSpace(uint8_t driveNumber, FreeSpace& out) {
    out = invalidDriveSpace();
    auto drive = impl_->driveFromNumber(driveNumber);
    if (!drive) return DOS_INVALID_DRIVE;
    DosError error = impl_->checkDrive(*drive, Access::Read, AREA_FAT);
    if (error != DOS_OK) return error;
    const DriveState& state = impl_->drives[*drive];
    struct statvfs disk {};
    if (statvfs(state.realRoot.c_str(), &disk) != 0) return DOS_INVALID_DRIVE;
    uint64_t total = uint64_t{disk.f_blocks} * disk.f_frsize;
    uint64_t available = uint64_t{disk.f_bavail} * disk.f_frsize;
    if (state.faults.freeBytesLimit) {
        uint64_t limit = *state.faults.freeBytesLimit;
        available = std::min(available, limit - std::min(limit, state.writtenSinceLimit));
    }
    out = freeSpaceFor(total, available);
    return DOS_OK;
}

// INT 21h AX=4408h: is the drive's medium removable.
DosError Dos::ioctlRemovable(uint8_t driveNumber, bool& fixed) {
    auto drive = impl_->driveFromNumber(driveNumber);
    if (!drive || !impl_->isValidDrive(*drive)) return DOS_INVALID_DRIVE;
    fixed = !impl_->drives[*drive].removable;
    return DOS_OK;
}

// INT 21h AH=47h: current directory, without drive and leading backslash. DOS answers from
// its own table without reading the disk, so an empty drive answers too.
DosError Dos::currentDirectory(uint8_t driveNumber, std::string& out) {
    out.clear();
    auto drive = impl_->driveFromNumber(driveNumber);
    if (!drive || !impl_->isValidDrive(*drive)) return DOS_INVALID_DRIVE;
    const DriveState& state = impl_->drives[*drive];
    if (state.realRoot.empty()) return DOS_OK;
    DosPath here;
    here.drive = *drive;
    ResolvedPath resolved;
    if (resolvePath(state.realRoot, state.currentDir, here, resolved) != DOS_OK) {
        // Removed behind our back: DOS would still show what it was.
        resolved.dosNames = state.currentDir;
        for (std::string& name : resolved.dosNames)
            for (char& c : name)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    for (size_t i = 0; i < resolved.dosNames.size(); ++i) {
        if (i > 0) out += '\\';
        out += resolved.dosNames[i];
    }
    return DOS_OK;
}

// INT 21h AH=11h with an extended FCB for attribute 08h: the volume label.
DosError Dos::volumeLabel(uint8_t driveNumber, std::string& label) {
    label.clear();
    auto drive = impl_->driveFromNumber(driveNumber);
    if (!drive) return DOS_INVALID_DRIVE;
    DosError error = impl_->checkDrive(*drive, Access::Read, AREA_FAT);
    if (error != DOS_OK) return error;
    auto found = readVolumeLabel(impl_->drives[*drive].realRoot);
    if (!found) return DOS_NO_MORE_FILES;
    label = *found;
    return DOS_OK;
}

} // namespace retka::platform
