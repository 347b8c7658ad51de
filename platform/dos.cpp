// The machine side of Dos: drive mapping, injected faults, the DTA, the version, the interrupt
// vector slots and the INT 24h round that every service goes through.
#include "platform/dos.h"

#include "platform/clock.h"
#include "platform/dos_impl.h"

#include <climits>
#include <cstdlib>

namespace retka::platform {

namespace {

// Pairs a critical error code, as the INT 24h handler receives it, with the DOS error the call
// returns after IGNORE.
struct IgnoredCriticalError {
    uint8_t code;
    DosError error;
};

// What a call answers when the INT 24h handler says IGNORE for each critical error.
// clang-format off
constexpr IgnoredCriticalError IGNORED_CRITICAL_ERRORS[] = {
    {CRIT_WRITE_PROTECT,   DOS_WRITE_PROTECT},
    {CRIT_NOT_READY,       DOS_NOT_READY},
    {CRIT_WRITE_FAULT,     DOS_WRITE_FAULT},
    {CRIT_READ_FAULT,      DOS_READ_FAULT},
    {CRIT_GENERAL_FAILURE, DOS_GENERAL_FAILURE},
};
// clang-format on
static_assert(std::size(IGNORED_CRITICAL_ERRORS) == 5);

// A code missing from the table falls back to the general failure, so IGNORE still ends in an
// error and not in DOS_OK.
DosError ignoredErrorOf(uint8_t code) {
    for (const IgnoredCriticalError& entry : IGNORED_CRITICAL_ERRORS)
        if (entry.code == code) return entry.error;
    return DOS_GENERAL_FAILURE;
}

// The critical error an access to the drive meets first, if any.
std::optional<uint8_t> pendingDiskFault(const DriveState& state, Access access) {
    // Not ready is tested before write protection, so a write to an empty, protected drive reports
    // the missing disk. An empty root counts as no disk, even without an injected fault.
    if (state.realRoot.empty() || state.faults.notReady) return CRIT_NOT_READY;
    if (access == Access::Write && state.faults.writeProtected) return CRIT_WRITE_PROTECT;
    return std::nullopt;
}

// Brings a path to one spelling: "c:/data/a.txt" becomes "C:\DATA\A.TXT". Only ASCII letters are
// raised, and a missing drive or directory is not filled in.
std::string faultKey(const std::string& dosPath) {
    std::string key = dosPath;
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c == '/') c = '\\';
    }
    return key;
}

// Resolves links and relative parts once, at mapping time. A root that cannot be resolved is kept
// as given, and an empty one stays empty because that means a drive without a disk.
std::string canonicalRoot(const std::string& hostRoot) {
    if (hostRoot.empty()) return hostRoot;
    char resolved[PATH_MAX];
    if (realpath(hostRoot.c_str(), resolved) == nullptr) return hostRoot;
    return resolved;
}

} // namespace

Dos::Impl::Impl() {
    // A: and B: are there from the start, empty: every access is "drive not ready".
    for (uint8_t drive : {DRIVE_A, DRIVE_B}) {
        drives[drive].present = true;
        drives[drive].removable = true;
    }
}

// DOS numbers drives from 1 and uses 0 for the current one, while the drives array counts from 0:
// number 3 gives index 2, drive C. The drive found need not be present; isValidDrive tests that.
std::optional<uint8_t> Dos::Impl::driveFromNumber(uint8_t number) const {
    if (number == 0) return current;
    if (number > DRIVE_COUNT) return std::nullopt;
    return static_cast<uint8_t>(number - 1);
}

bool Dos::Impl::isValidDrive(uint8_t drive) const {
    return drive < DRIVE_COUNT && drives[drive].present;
}

// Puts one critical error to the installed handler and turns its answer into a DOS error. With
// retry set, the returned DOS_OK does not mean success: the caller must test its condition again.
// Without a handler the call fails at once.
DosError Dos::Impl::raiseCritical(uint8_t drive, uint8_t code, Access access, uint8_t area,
                                  bool& retry) {
    retry = false;
    CriticalError record;
    // Bit 0 tells a write from a read and the area sits above it: a write in area 2 gives 5.
    record.ah = static_cast<uint8_t>(area << 1 | (access == Access::Write ? 1 : 0));
    record.drive = drive;
    record.errorCode = code;
    if (!criticalError) return DOS_FAIL_ON_INT24;
    CriticalErrorHandler handler = criticalError; // the handler may set another one
    uint8_t answer = handler(record);
    if (answer == CRIT_RETRY) {
        retry = true;
        return DOS_OK;
    }
    // No process to end here, so ABORT is taken as FAIL.
    return answer == CRIT_IGNORE ? ignoredErrorOf(code) : DOS_FAIL_ON_INT24;
}

// Each round looks at the drive afresh, since the handler may have changed the disk or its faults
// before answering RETRY. If the fault is still there the handler is asked again, so the loop
// lasts until the fault is gone or the answer is not RETRY.
DosError Dos::Impl::checkDrive(uint8_t drive, Access access, uint8_t area) {
    for (;;) {
        if (!isValidDrive(drive)) return DOS_INVALID_DRIVE;
        auto code = pendingDiskFault(drives[drive], access);
        if (!code) return DOS_OK;
        bool retry = false;
        DosError error = raiseCritical(drive, *code, access, area, retry);
        if (!retry) return error;
    }
}

// The path is looked up as it stands, so it must already have the spelling faultKey produces. The
// pointer leads into fileFaults and does not survive clearFaults.
FileFaultState* Dos::Impl::fileFaultsOf(const std::string& dosPath) {
    auto it = fileFaults.find(dosPath);
    return it == fileFaults.end() ? nullptr : &it->second;
}

DosError Dos::Impl::checkFileFault(const OpenFile& file, Access access, int call) {
    for (;;) {
        // Looked up again in each round, because the handler may have cleared or replaced the
        // faults.
        const FileFaultState* state = fileFaultsOf(file.dosPath);
        int after = -1;
        if (state != nullptr)
            after =
                access == Access::Read ? state->faults.failReadAfter : state->faults.failWriteAfter;
        // A negative limit means no fault. With a limit of 2, calls 0 and 1 pass and call 2 and
        // later ones fail.
        if (after < 0 || call < after) return DOS_OK;
        bool retry = false;
        uint8_t code = access == Access::Read ? CRIT_READ_FAULT : CRIT_WRITE_FAULT;
        DosError error = raiseCritical(file.drive, code, access, AREA_DATA, retry);
        if (!retry) return error;
    }
}

// Parses the text, checks the drive and only then resolves the path, so a drive that is not ready
// raises its critical error before the host's directories are searched. The check is for reading,
// even if the caller means to write, so write protection does not show here.
DosError Dos::Impl::preparePath(const std::string& text, PathOnDrive& out, ListingCheck check) {
    if (text.empty()) return DOS_PATH_NOT_FOUND;
    auto path = parseDosPath(text, current);
    if (!path) return DOS_INVALID_DRIVE;
    DosError error = checkDrive(path->drive, Access::Read, AREA_FAT);
    if (error != DOS_OK) return error;
    out.drive = path->drive;
    out.path = std::move(*path);
    // Set before the path is resolved, so it holds even when resolveOnDrive then fails.
    out.driveChecked = true;
    return resolveOnDrive(out, check);
}

// Needs the drive and the parsed path already in out. The host path and the DOS path are filled in
// only on success.
DosError Dos::Impl::resolveOnDrive(PathOnDrive& out, ListingCheck check) {
    const DriveState& drive = drives[out.drive];
    DosError error = resolvePath(drive.realRoot, drive.currentDir, out.path, out.resolved, check);
    if (error != DOS_OK) return error;
    // "FILE.TXT\" asks for a directory that is a file.
    if (out.path.endsWithSeparator && out.resolved.end == PathEnd::File) return DOS_PATH_NOT_FOUND;
    out.hostPath = hostPathIn(drive.realRoot, out.resolved.hostNames);
    out.dosPath = dosPathText(out.drive, out.resolved.dosNames);
    return DOS_OK;
}

Dos::Dos() : impl_(std::make_unique<Impl>()) {}

Dos::~Dos() = default;

// Letters in either case are taken, and one beyond the last drive is ignored. Mapping a drive
// again replaces its disk but leaves its injected faults in force.
void Dos::mapDrive(char letter, DriveMapping mapping) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter >= 'A' + DRIVE_COUNT) return;
    auto drive = static_cast<uint8_t>(letter - 'A');
    DriveState& state = impl_->drives[drive];
    state.present = true;
    state.realRoot = canonicalRoot(mapping.hostRoot);
    state.removable = mapping.removable;
    // The old current directory belonged to the former root, so the drive starts again at its root
    // directory.
    state.currentDir.clear();
    // C becomes the current drive on being mapped only as long as none has been chosen.
    if (drive == DRIVE_C && !impl_->currentChosen) impl_->current = DRIVE_C;
}

// Replaces the drive's whole set of faults and restarts the written count, so that earlier writes
// do not count against the new faults.
void Dos::setDiskFaults(char letter, DiskFaults faults) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter >= 'A' + DRIVE_COUNT) return;
    DriveState& state = impl_->drives[static_cast<uint8_t>(letter - 'A')];
    state.faults = faults;
    state.writtenSinceLimit = 0;
}

void Dos::setFileFaults(const std::string& dosPath, FileFaults faults) {
    // Stored under the normalized key with both counters at zero, replacing any earlier faults of
    // the same file.
    impl_->fileFaults[faultKey(dosPath)] = FileFaultState{faults, 0, 0};
}

void Dos::clearFaults() {
    for (DriveState& state : impl_->drives) {
        state.faults = DiskFaults{};
        state.writtenSinceLimit = 0;
    }
    impl_->fileFaults.clear();
}

// Only the pointer is kept, so the clock must outlive its use here.
void Dos::setClock(const Clock* clock) {
    impl_->clock = clock;
}

void Dos::setDesqviewShadow(std::optional<FarAddress> shadow) {
    impl_->desqviewShadow = shadow;
}

// INT 21h AH=1Ah: set DTA.
void Dos::setDta(uint8_t* area) {
    // Null goes back to the built-in area.
    impl_->dta = area != nullptr ? area : impl_->defaultDta.data();
}

// INT 21h AH=2Fh: get DTA.
uint8_t* Dos::dta() const {
    return impl_->dta;
}

// INT 21h AH=30h: DOS 3.30.
uint16_t Dos::version() const {
    // The major version is in the low byte and the minor in the high one: 3 and 30 give 1E03h.
    return 3 | 30 << 8;
}

// INT 21h AH=2Bh, CX=4445h, DX=5351h: the multitasker's installation check.
uint8_t Dos::desqviewCheck() const {
    return impl_->desqviewShadow ? 0x02 : 0xFF;
}

// INT 10h AH=FEh: the multitasker's shadow buffer.
FarAddress Dos::desqviewShadowBuffer(FarAddress buffer) const {
    // Without a shadow the caller gets its own buffer address back, so it can use the answer
    // either way.
    return impl_->desqviewShadow.value_or(buffer);
}

// The vectors are handed out as copies, so a program can keep the old handler and put it back
// later.
CtrlBreakHandler Dos::ctrlBreakVector() const {
    return impl_->ctrlBreak;
}
void Dos::setCtrlBreakVector(CtrlBreakHandler handler) {
    impl_->ctrlBreak = std::move(handler);
}
CtrlBreakHandler Dos::biosBreakVector() const {
    return impl_->biosBreak;
}
void Dos::setBiosBreakVector(CtrlBreakHandler handler) {
    impl_->biosBreak = std::move(handler);
}
CriticalErrorHandler Dos::criticalErrorVector() const {
    return impl_->criticalError;
}
void Dos::setCriticalErrorVector(CriticalErrorHandler handler) {
    impl_->criticalError = std::move(handler);
}

void Dos::raiseCtrlBreak() {
    CtrlBreakHandler handler = impl_->ctrlBreak; // it may replace itself
    if (handler) handler();
}

void Dos::setPrinterWriter(std::function<bool(uint8_t)> writer) {
    impl_->printerWriter = std::move(writer);
}

void Dos::setPrinterReady(std::function<bool()> ready) {
    impl_->printerReady = std::move(ready);
}

} // namespace retka::platform
