#include "module/files/directory_scan.h"

#include "module/frame/device_prompt.h"
#include "module/search/scratch_file.h"

#include <array>
#include <optional>
#include <set>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// clang-format off
constexpr ScreenText EXCEEDED_MESSAGE = {12, 18, "Entries Exceed Maximum Number Allowed."};
constexpr ScreenText PRESS_ANY_KEY    = {13, 18, "Press any key to continue."};
// clang-format on

// The module's find-file buffer, shared by every depth of a walk.
class FindBuffer {
public:
    explicit FindBuffer(Frame& frame) : frame_(frame) { frame.dos().setDta(area_.data()); }
    ~FindBuffer() { frame_.dos().setDta(nullptr); }

    // INT 21h 4Eh; DOS_NO_MORE_FILES at the end, DOS_CRITICAL after a critical error (with
    // the device prompt first when asked: Enter looks again, Esc gives up).
    platform::DosError first(const std::string& pattern, bool devicePrompt = false,
                             uint8_t required = 0) {
        const auto service = [&] {
            return frame_.dos().findFirst(pattern, FIND_ATTRIBUTES, required);
        };
        if (!devicePrompt) return frame_.protectedDos.call(service);
        return callWithDevicePrompt(frame_.protectedDos, frame_.console, DeviceVariant::Operation,
                                    service);
    }
    platform::DosError next() {
        area_[platform::DTA_NAME] = 0; // the name field is cleared before each find-next
        return frame_.protectedDos.call([&] { return frame_.dos().findNext(); });
    }
    DirectoryEntry entry() const { return DirectoryEntry::fromDta(area_.data()); }

private:
    Frame& frame_;
    std::array<uint8_t, platform::DTA_LENGTH> area_{};
};

bool isPlainDirectory(const DirectoryEntry& entry) {
    return entry.attribute() == platform::ATTR_DIRECTORY;
}

// Our own table of a long file's blocks is no file of the user's.
bool isScratchFile(const DirectoryEntry& entry) {
    return entry.name() == SCRATCH_FILE_NAME;
}

bool keepsEmptyFiles(uint8_t function) {
    return function == MODE_DELETE || function == MODE_RENAME;
}

// The host directory behind a DOS one, when the machine can tell.
std::optional<platform::DirectoryIdentity> identityOf(Frame& frame, const std::string& path) {
    platform::DirectoryIdentity identity;
    const auto service = [&] { return frame.dos().directoryIdentity(path, identity); };
    if (frame.protectedDos.call(service) != platform::DOS_OK) return std::nullopt;
    return identity;
}

// True the first time a walk reaches the directory; one the machine cannot tell apart is
// entered as before.
bool enteredFirst(Frame& frame, const std::string& path,
                  std::set<platform::DirectoryIdentity>& entered) {
    const auto identity = identityOf(frame, path);
    return !identity || entered.insert(*identity).second;
}

} // namespace

void showEntriesExceeded(Console& console) {
    console.showRecord(EXCEEDED_MESSAGE);
    console.beep();
    console.showRecord(PRESS_ANY_KEY);
    console.flushAndReadKey();
}

ScanResult scanDirectory(Frame& frame, const std::string& pattern, const FilterContext& filter,
                         FileTable& table, bool showList, size_t skip) {
    table.clear();
    ScanResult result;
    FindBuffer find(frame);
    // A drive that is not ready is asked about, its root as any of its directories.
    for (platform::DosError error = find.first(pattern, true); error != platform::DOS_NO_MORE_FILES;
         error = find.next()) {
        if (error == DOS_CRITICAL) return result;
        if (error != platform::DOS_OK) break; // path not found and the like: nothing listed
        DirectoryEntry entry = find.entry();
        if (isPlainDirectory(entry) || isScratchFile(entry)) continue;
        if (entry.size() == 0 && !filter.targetDirectory && !keepsEmptyFiles(filter.function)) {
            continue;
        }
        if (!passesExtensionFilter(entry, filter)) continue;
        if (skip > 0) {
            --skip;
            continue;
        }
        if (table.size() >= frame.settings.maxFiles) {
            result.exceeded = true;
            if (showList) showEntriesExceeded(frame.console);
            break;
        }
        table.append(entry);
    }
    result.done = true;
    result.entries = static_cast<uint16_t>(table.size());
    return result;
}

bool forEachFile(Frame& frame, const std::string& directory, const std::string& pattern,
                 const FilterContext& filter,
                 const std::function<WalkStep(const DirectoryEntry& entry)>& visit) {
    FindBuffer find(frame);
    for (platform::DosError error = find.first(directory + pattern);
         error != platform::DOS_NO_MORE_FILES; error = find.next()) {
        if (error == DOS_CRITICAL) return false;
        if (error != platform::DOS_OK) return true;
        DirectoryEntry entry = find.entry();
        if (isPlainDirectory(entry) || isScratchFile(entry) ||
            !passesExtensionFilter(entry, filter)) {
            continue;
        }
        if (visit(entry) == WalkStep::Stop) return true;
    }
    return true;
}

// Each directory is enumerated again from its start after a subdirectory, skipping the ones
// already visited, because one find buffer serves every depth.
bool walkTree(Frame& frame, const std::string& start, bool skipStart,
              const std::function<WalkStep(const std::string& directory)>& visit) {
    if (!skipStart && visit(start) == WalkStep::Stop) return true;
    // Links can reach one directory by several paths: it is entered by the first one only.
    std::set<platform::DirectoryIdentity> entered;
    if (auto identity = identityOf(frame, start)) entered.insert(*identity);
    std::array<int, WALK_DEPTH> visited{};
    std::array<size_t, WALK_DEPTH> pathLength{};
    std::string path = start;
    int depth = 0;
    pathLength[0] = path.size();
    for (;;) {
        std::string next;
        int counted = 0;
        {
            FindBuffer find(frame);
            // Only subdirectories are looked for: the files were the visit's.
            for (platform::DosError error =
                     find.first(path + "*.*", false, platform::ATTR_DIRECTORY);
                 error != platform::DOS_NO_MORE_FILES; error = find.next()) {
                if (error == DOS_CRITICAL) return false;
                if (error != platform::DOS_OK) break;
                DirectoryEntry entry = find.entry();
                std::string name = entry.name();
                if (entry.attribute() != platform::ATTR_DIRECTORY || name.empty() ||
                    name[0] == '.') {
                    continue;
                }
                if (++counted > visited[depth]) {
                    next = name;
                    break;
                }
            }
        }
        if (!next.empty() && depth + 1 < WALK_DEPTH) {
            ++visited[depth];
            if (!enteredFirst(frame, path + next, entered)) continue; // reached by another path
            path += next + "\\";
            ++depth;
            visited[depth] = 0;
            pathLength[depth] = path.size();
            if (visit(path) == WalkStep::Stop) return true;
            continue;
        }
        if (!next.empty()) {
            ++visited[depth]; // deeper than the stack goes: passed over
            continue;
        }
        visited[depth] = 0;
        if (depth == 0) return true;
        --depth;
        path.resize(pathLength[depth]);
    }
}

RETKA_MODULE_NAMESPACE_END
