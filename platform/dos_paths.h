// DOS paths: "X:\DIR\FILE.EXT", relative ones against a drive's current directory, "." and
// "..", either slash. A path is resolved one component at a time over the host directory
// listings below the drive's root, so aliases and case-blind names work and ".." at the root
// stays at the root: no DOS path leads outside its drive.
#pragma once

#include "platform/dos_directory.h"
#include "platform/dos_types.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace retka::platform {

struct DosPath {
    uint8_t drive = 0;     // 0 = A
    bool absolute = false; // from the root, not from the drive's current directory
    std::vector<std::string> components;
    bool endsWithSeparator = false;
};

// None when the text names a drive that is not a letter.
std::optional<DosPath> parseDosPath(std::string_view text, uint8_t currentDrive);

// What the last component turned out to be.
enum class PathEnd : uint8_t {
    Directory, // the path ends at a directory ("", ".", "..", the root included)
    File,
    Missing,  // a valid name that nothing has in its directory
    Unusable, // a link that leads outside the root, or something neither file nor directory
    BadName,  // not a name DOS would take (wildcards, characters DOS refuses)
};

struct ResolvedPath {
    PathEnd end = PathEnd::Directory;
    bool isLink = false; // the last component is a symbolic link
    // From the drive's root, the last component included (a missing one by the name it would
    // be given; a bad name left out).
    std::vector<std::string> hostNames;
    std::vector<std::string> dosNames;
    // The listing of the drive's root, when the path went through it.
    std::shared_ptr<const DirectoryListing> root;
};

// DOS_OK, or DOS_PATH_NOT_FOUND when a directory on the way (the current one included) is
// missing or not a directory.
DosError resolvePath(const std::string& realRoot, const std::vector<std::string>& currentDir,
                     const DosPath& path, ResolvedPath& out,
                     ListingCheck check = ListingCheck::Stamp);

std::string hostPathIn(const std::string& realRoot, const std::vector<std::string>& hostNames);
// One name more at the end of a host path.
void addHostName(std::string& hostPath, const std::string& name);
// "C:\DIR\FILE.EXT" (drive 0 = A).
std::string dosPathText(uint8_t drive, const std::vector<std::string>& dosNames);

} // namespace retka::platform
