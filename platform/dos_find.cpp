// INT 21h 4Eh/4Fh: find first and find next.
#include "platform/dos.h"

#include "platform/dos_impl.h"
#include "platform/dos_volume.h"

#include <sys/stat.h>

namespace retka::platform {

namespace {

// The volume label as the one entry a label search finds; only the root holds it.
std::vector<FoundEntry> labelMatches(const std::string& realRoot, const EntryForm& search) {
    auto label = readVolumeLabel(realRoot);
    if (!label) return {};
    EntryForm form{};
    for (size_t i = 0; i < form.size(); ++i) form[i] = (*label)[i];
    if (!matchesSearch(search, form)) return {};
    FoundEntry entry;
    entry.attribute = ATTR_VOLUME;
    struct stat status {};
    // lstat takes the time of the label file itself, even when it is a link; if it fails, the
    // entry keeps its default stamp.
    if (lstat((realRoot + "/" + VOLUME_FILE_NAME).c_str(), &status) == 0)
        entry.stamp = packDateTime(status.st_mtime);
    entry.setName(volumeEntryName(*label));
    return {entry};
}

} // namespace

// All matches are collected here at once: the first goes to the DTA, and the whole list is kept in
// searches under an id that the DTA carries to findNext.
DosError Dos::findFirst(const std::string& searchPath, uint8_t attribute, uint8_t required) {
    auto path = parseDosPath(searchPath, impl_->current);
    if (!path) return DOS_INVALID_DRIVE;
    std::string pattern;
    // "C:\SUB\*.TXT" leaves SUB to resolve and "*.TXT" to match; a path that ends in a separator
    // or has no components leaves the pattern empty.
    if (!path->endsWithSeparator && !path->components.empty()) {
        pattern = path->components.back();
        path->components.pop_back();
    }
    DosError error = impl_->checkDrive(path->drive, Access::Read, AREA_FAT);
    if (error != DOS_OK) return error;
    const DriveState& drive = impl_->drives[path->drive];
    ResolvedPath dir;
    error = resolvePath(drive.realRoot, drive.currentDir, *path, dir);
    if (error != DOS_OK) return error;
    if (dir.end != PathEnd::Directory) return DOS_PATH_NOT_FOUND;

    SearchPosition position;
    // Stored one-based, so drive C (2) is kept as 3 and findNext subtracts one again.
    position.drive = static_cast<uint8_t>(path->drive + 1);
    position.search = searchFormOf(pattern);
    position.attribute = attribute;
    std::vector<FoundEntry> found;
    bool atRoot = dir.hostNames.empty();
    if (pattern.empty()) {
        // "DIR\" names no entry at all.
    } else if ((attribute & ATTR_VOLUME) != 0) {
        // The volume bit overrides all other attribute bits; below the root such a search finds
        // nothing.
        if (atRoot) found = labelMatches(drive.realRoot, position.search);
    } else {
        std::string hostDir = hostPathIn(drive.realRoot, dir.hostNames);
        auto listing = readDirectory(hostDir, drive.realRoot);
        if (!listing) return DOS_PATH_NOT_FOUND;
        std::optional<std::string> parentDir;
        if (!atRoot) {
            // Dropping the last name needs at least one, which the atRoot test ensures.
            std::vector<std::string> parent(dir.hostNames.begin(), dir.hostNames.end() - 1);
            parentDir = hostPathIn(drive.realRoot, parent);
        }
        found = collectMatches(hostDir, parentDir, *listing, position.search, attribute, required);
    }
    if (found.empty()) {
        storeSearchPosition(impl_->dta, position); // id 0: find next answers "no more"
        return DOS_NO_MORE_FILES;
    }
    // Must come before the list is moved into searches, which leaves nothing here to read.
    storeFoundEntry(impl_->dta, found.front());
    position.id = impl_->searches.add(std::move(found));
    // Entry 0 has just been delivered.
    position.next = 1;
    storeSearchPosition(impl_->dta, position);
    return DOS_OK;
}

DosError Dos::findNext() {
    SearchPosition position = loadSearchPosition(impl_->dta);
    const std::vector<FoundEntry>* found = impl_->searches.find(position.id);
    // With three matches, next runs 1, 2, and at 3 the search is over.
    if (found == nullptr || position.next >= found->size()) return DOS_NO_MORE_FILES;
    // The number comes back from the DTA, so its range is tested before it picks a drive.
    if (position.drive >= 1 && position.drive <= DRIVE_COUNT) {
        DosError error = impl_->checkDrive(position.drive - 1, Access::Read, AREA_FAT);
        if (error != DOS_OK) return error;
        found = impl_->searches.find(position.id); // the handler may have searched meanwhile
        if (found == nullptr) return DOS_NO_MORE_FILES;
    }
    storeFoundEntry(impl_->dta, (*found)[position.next]);
    // Advanced only after delivery: a drive error above leaves the DTA untouched, and a repeated
    // call tries the same entry.
    ++position.next;
    storeSearchPosition(impl_->dta, position);
    return DOS_OK;
}

} // namespace retka::platform
