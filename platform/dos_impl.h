// What a Dos keeps, shared by the files that carry out its services: the drives, the handle
// table, the searches, the faults the tests injected and the interrupt vector slots.
#pragma once

#include "platform/dos.h"
#include "platform/dos_handles.h"
#include "platform/dos_paths.h"
#include "platform/dos_search.h"
#include "platform/file_view.h"

#include <array>
#include <map>
#include <sys/stat.h>

namespace retka::platform {

constexpr uint8_t DRIVE_COUNT = 26;
constexpr uint8_t DRIVE_A = 0;
constexpr uint8_t DRIVE_B = 1;
constexpr uint8_t DRIVE_C = 2;

// Bits 1-2 of AH for INT 24h: where on the disk the failed transfer was.
enum : uint8_t { AREA_FAT = 1, AREA_DATA = 3 };

enum class Access : uint8_t { Read, Write };

struct DriveState {
    bool present = false;
    std::string realRoot; // empty: nothing in the drive
    bool removable = false;
    std::vector<std::string> currentDir; // host names below the root
    DiskFaults faults;
    uint64_t writtenSinceLimit = 0; // bytes written since freeBytesLimit was set
};

struct FileFaultState {
    FileFaults faults;
    int reads = 0; // read calls so far
    int writes = 0;
};

// A path made ready for a service: its drive checked and usable, its components resolved.
struct PathOnDrive {
    uint8_t drive = 0;
    bool driveChecked = false; // the path was parsed and its drive found usable
    DosPath path;
    ResolvedPath resolved;
    std::string hostPath;
    std::string dosPath; // "C:\DIR\FILE.EXT"
};

struct Dos::Impl {
    Impl();

    // Drive 0 = default, 1 = A, as most services number them; none for a letter past Z.
    std::optional<uint8_t> driveFromNumber(uint8_t number) const;
    bool isValidDrive(uint8_t drive) const;

    // The INT 24h round for every fault the drive has for this kind of access: DOS_OK when the
    // drive can be used, else the error the handler's answer leads to. Invalid drive: 0Fh.
    DosError checkDrive(uint8_t drive, Access access, uint8_t area);
    // Raises one critical error: sets retry when the handler asked for it, else gives the error.
    DosError raiseCritical(uint8_t drive, uint8_t code, Access access, uint8_t area, bool& retry);
    // The read or write fault injected for the Nth call on a file, with the INT 24h round.
    DosError checkFileFault(const OpenFile& file, Access access, int call);
    FileFaultState* fileFaultsOf(const std::string& dosPath);

    // Parses and resolves a path on a drive that is checked for not ready (a read access;
    // writers check write protection themselves when they get to writing).
    DosError preparePath(const std::string& text, PathOnDrive& out,
                         ListingCheck check = ListingCheck::Stamp);
    // The components of a path whose drive was checked, resolved (again).
    DosError resolveOnDrive(PathOnDrive& out, ListingCheck check);
    // 3Ch and 5Bh: mustBeNew refuses an existing file.
    DosError createFile(const std::string& path, uint8_t attribute, bool mustBeNew,
                        uint16_t& handle);

    std::array<DriveState, DRIVE_COUNT> drives;
    uint8_t current = DRIVE_A;
    bool currentChosen = false; // mapping C: makes it current until a disk is selected

    std::array<uint8_t, 128> defaultDta{}; // where the DTA is before set DTA, as in the PSP
    uint8_t* dta = defaultDta.data();

    const Clock* clock = nullptr;
    std::map<std::string, FileFaultState> fileFaults; // by DOS path, upper case
    HandleTable handles;
    FileView view; // the last viewFile's bytes
    SearchTable searches;
    std::optional<FarAddress> desqviewShadow;

    CtrlBreakHandler ctrlBreak;
    CtrlBreakHandler biosBreak;
    CriticalErrorHandler criticalError;
    std::function<bool(uint8_t)> printerWriter;
    std::function<bool()> printerReady;
    std::optional<FileFailure> lastFailure;
    bool consoleIsTerminal = true;
    bool openBeneathMissing = false; // the host has no openat2: opens look at every directory
    std::optional<uint8_t> terminationCode;

    // 3Dh, before its result is noted.
    DosError openFile(const std::string& path, uint8_t mode, uint16_t& handle);
    // The open itself, for a path resolved as the directories are now; gives the descriptor
    // and what the host says of the file.
    DosError openResolved(const PathOnDrive& target, uint8_t access, int& fd, struct stat& status);
    // Keeps a file service's failure for lastFileFailure; DOS_OK clears it. Gives the error
    // back.
    DosError noteFileResult(const std::string& dosPath, DosError error, int hostErrno = 0);
    // A failure in words of its own (a read or write fault, a full disk).
    void noteFileFailure(const std::string& dosPath, std::string reason);
};

} // namespace retka::platform
