// The INT 21h services the programs use, with DOS semantics, over host directories.
//
// Every call returns a DosError (DOS_OK = carry clear). Drives map to host directories; a DOS
// path never reaches outside its drive's root. Names are 8.3, upper case; host names that are
// not valid 8.3 names get stable NAME~1.EXT aliases. A critical error (not ready, write
// protected, injected read/write failure) is delivered to the INT 24h slot before the call
// returns, exactly as DOS would: retry repeats the operation, ignore and fail end it.
#pragma once

#include "platform/dos_types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace retka::platform {

class Clock;

// A handler slot of the interrupt vector table (INT 23h, 24h, 1Bh).
using CtrlBreakHandler = std::function<void()>;
using CriticalErrorHandler = std::function<uint8_t(const CriticalError&)>;

struct DriveMapping {
    std::string hostRoot;   // empty = nothing mapped (any access: drive not ready)
    bool removable = false; // IOCTL 4408h answers "removable"
};

// Faults that tests inject, per drive or per file (file = DOS path, upper case, with drive).
struct DiskFaults {
    bool notReady = false;
    bool writeProtected = false;
    std::optional<uint64_t> freeBytesLimit; // writes beyond it fail as a full disk (short write)
};
struct FileFaults {
    int failReadAfter = -1;  // the Nth read call (0-based) and every later one raises a read fault
    int failWriteAfter = -1; // likewise for writes
    bool openFails = false;  // open/create fail with access denied
    bool closeFails = false; // close reports a write error, as a full quota or lost server does
};

// The last file service that failed, for a host that has to say why a run ended.
struct FileFailure {
    std::string dosPath; // "C:\\DIR\\FILE.EXT", or the path as it was given
    std::string reason;  // "the disk is full", the host's own words for its error, ...
};

class Dos {
public:
    Dos();
    ~Dos();
    Dos(const Dos&) = delete;
    Dos& operator=(const Dos&) = delete;

    // --- machine set-up (not DOS services) ---
    void mapDrive(char letter, DriveMapping mapping);
    void setDiskFaults(char letter, DiskFaults faults);
    void setFileFaults(const std::string& dosPath, FileFaults faults);
    void clearFaults();
    void setClock(const Clock* clock); // for file times of new files; null = host time
    std::optional<std::string> hostPathOf(const std::string& dosPath) const; // resolved, or none
    void setDesqviewShadow(std::optional<FarAddress> shadow); // tests install a multitasker
    // Whether the standard handles reach a person at a terminal (IOCTL 4400h says so).
    void setConsoleIsTerminal(bool terminal);
    // 4Ch as the host keeps it: the return code the program asked to end with. The program
    // returns to its caller, which ends the process with it.
    std::optional<uint8_t> terminationCode() const;
    // A scratch file of the program: its host file is removed however the process ends (a
    // signal, a hangup, exit) until it is released. False when that cannot be promised.
    bool keepScratch(const std::string& dosPath);
    void releaseScratch(const std::string& dosPath);
    // Set by a failed open, create, read, write (or a short one) or close; a later success of
    // one of them clears it.
    std::optional<FileFailure> lastFileFailure() const;
    // The host directory behind a DOS directory path, so that a walk through links can enter
    // each directory once; DOS_PATH_NOT_FOUND when the path names no directory.
    DosError directoryIdentity(const std::string& path, DirectoryIdentity& identity);
    // The bytes [offset, offset + length) of a file open for reading, looked at where the host
    // keeps them instead of copied by a read; fewer at the file's end. No DOS service: a pass
    // that only inspects a whole file costs no copy. Empty when the handle is no such file,
    // the offset is at or past its end, a fault is injected on its drive or on it, or the host
    // cannot map it: read it then. The bytes last until the next view, or the file's close.
    std::span<const uint8_t> viewFile(uint16_t handle, uint32_t offset, uint32_t length);

    // --- INT 21h services ---
    uint8_t selectDisk(uint8_t drive);                 // 0Eh: returns the number of logical drives
    uint8_t currentDrive() const;                      // 19h: 0 = A
    void setDta(uint8_t* area);                        // 1Ah: DTA_LENGTH bytes at least
    uint8_t* dta() const;                              // 2Fh
    uint16_t version() const;                          // 30h: AL major (3), AH minor (30)
    DosError freeSpace(uint8_t drive, FreeSpace& out); // 36h: drive 0 = default, 1 = A
    DosError makeDirectory(const std::string& path);   // 39h
    DosError removeDirectory(const std::string& path); // 3Ah
    DosError changeDirectory(const std::string& path); // 3Bh
    DosError create(const std::string& path, uint8_t attribute, uint16_t& handle);          // 3Ch
    DosError createNew(const std::string& path, uint8_t attribute, uint16_t& handle);       // 5Bh
    DosError open(const std::string& path, uint8_t mode, uint16_t& handle);                 // 3Dh
    DosError close(uint16_t handle);                                                        // 3Eh
    DosError read(uint16_t handle, uint8_t* buffer, uint16_t count, uint16_t& done);        // 3Fh
    DosError write(uint16_t handle, const uint8_t* buffer, uint16_t count, uint16_t& done); // 40h
    DosError deleteFile(const std::string& path);                                           // 41h
    DosError seek(uint16_t handle, int32_t offset, uint8_t origin, uint32_t& position);     // 42h
    DosError getAttributes(const std::string& path, uint8_t& attribute);                    // 4300h
    DosError setAttributes(const std::string& path, uint8_t attribute);                     // 4301h
    // 4400h: device information. A file: the drive number (0 = A) in the low bits; a device:
    // bit 7, and bits 0 and 1 when it is the console and a person sits at it.
    DosError ioctlDeviceInfo(uint16_t handle, uint16_t& info);
    DosError ioctlOutputStatus(uint16_t handle, uint8_t& status); // 4407h: FFh ready, 00h not
    DosError ioctlRemovable(uint8_t drive, bool& fixed);          // 4408h: drive 0 = default
    DosError currentDirectory(uint8_t drive, std::string& out);   // 47h: no drive, no leading "\"
    // 4Eh: fills the DTA. `required`: bits an entry must have besides (as 714Eh takes them in
    // CH), so that a look for subdirectories passes over thousands of files unread.
    DosError findFirst(const std::string& searchPath, uint8_t attribute, uint8_t required = 0);
    DosError findNext();                                                   // 4Fh
    DosError rename(const std::string& from, const std::string& to);       // 56h
    void terminate(uint8_t returnCode);                                    // 4Ch
    DosError getFileTime(uint16_t handle, uint16_t& time, uint16_t& date); // 5700h
    DosError setFileTime(uint16_t handle, uint16_t time, uint16_t date);   // 5701h
    // 11h with an extended FCB for attribute 08h: the volume label of the drive (0 = default,
    // 1 = A), as 11 characters; DOS_NO_MORE_FILES when the drive has none.
    DosError volumeLabel(uint8_t drive, std::string& label);
    // 2Bh with CX = 4445h, DX = 5351h: AL = FFh unless a multitasker is installed.
    uint8_t desqviewCheck() const;
    // INT 10h FEh under the multitasker: ES:DI of the buffer in, of its shadow out.
    FarAddress desqviewShadowBuffer(FarAddress buffer) const;

    // 35h / 25h for INT 23h, 24h and 1Bh.
    CtrlBreakHandler ctrlBreakVector() const;
    void setCtrlBreakVector(CtrlBreakHandler handler);
    CtrlBreakHandler biosBreakVector() const;
    void setBiosBreakVector(CtrlBreakHandler handler);
    CriticalErrorHandler criticalErrorVector() const;
    void setCriticalErrorVector(CriticalErrorHandler handler);
    // What the keyboard's Ctrl-C / Ctrl-Break does: calls the INT 23h slot.
    void raiseCtrlBreak();

    // The printer device behind handle 4 (and "PRN"); the machine wires it. The writer says
    // whether the printer took the character; readiness answers IOCTL 4407h (ready when unset).
    void setPrinterWriter(std::function<bool(uint8_t)> writer);
    void setPrinterReady(std::function<bool()> ready);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace retka::platform
