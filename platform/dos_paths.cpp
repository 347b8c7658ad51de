/*
 * Turns DOS path text into host and DOS names in two stages. parseDosPath only splits the text and
 * touches no directory; resolvePath then walks the components over host listings, starting with
 * the current directory when the path is relative. The walk keeps two parallel lists in
 * ResolvedPath, which enter and leave change together, so a host path or a DOS path can be built
 * from the same result. Failures on the way down are errors, while the state of the last component
 * is reported in its end field.
 */
#include "platform/dos_paths.h"

#include "platform/dos_directory.h"
#include "platform/dos_names.h"

namespace retka::platform {

namespace {

constexpr uint8_t DRIVE_LETTERS = 26;

PathEnd endOf(EntryKind kind) {
    switch (kind) {
    case EntryKind::File: return PathEnd::File;
    case EntryKind::Directory: return PathEnd::Directory;
    case EntryKind::Unusable: break;
    }
    return PathEnd::Unusable;
}

void enter(ResolvedPath& out, const std::string& hostName, const std::string& dosName) {
    out.hostNames.push_back(hostName);
    out.dosNames.push_back(dosName);
}

void leave(ResolvedPath& out) {
    if (out.hostNames.empty()) return; // ".." at the root stays there, as in DOS
    out.hostNames.pop_back();
    out.dosNames.pop_back();
}

// The current directory is kept by host names; it is walked again so that its DOS names are
// today's and a directory removed meanwhile is noticed.
DosError enterCurrentDirectory(const std::string& realRoot, const std::vector<std::string>& dir,
                               ResolvedPath& out, ListingCheck check) {
    for (const std::string& hostName : dir) {
        auto listing = readDirectory(hostPathIn(realRoot, out.hostNames), realRoot, check);
        // No names entered yet means this listing is the root's, so it is kept for the caller.
        if (out.hostNames.empty()) out.root = listing;
        const DirectoryEntry* entry = listing ? findHostEntry(*listing, hostName) : nullptr;
        // A null listing ends here too, since entry stays null when the directory could not be
        // read.
        if (entry == nullptr || entry->kind != EntryKind::Directory) return DOS_PATH_NOT_FOUND;
        enter(out, entry->hostName, entry->dosName);
    }
    return DOS_OK;
}

} // namespace

std::optional<DosPath> parseDosPath(std::string_view text, uint8_t currentDrive) {
    DosPath path;
    path.drive = currentDrive;
    if (text.size() >= 2 && text[1] == ':') {
        char letter = text[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        if (letter < 'A' || letter >= 'A' + DRIVE_LETTERS) return std::nullopt;
        path.drive = static_cast<uint8_t>(letter - 'A');
        // With the drive gone, the separator tests below see only the path: "c:FILE" gives drive 2
        // and a relative path, "c:\FILE" an absolute one.
        text.remove_prefix(2);
    }
    auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    path.absolute = !text.empty() && isSeparator(text.front());
    path.endsWithSeparator = !text.empty() && isSeparator(text.back());
    size_t begin = 0;
    // Runs one step past the end so that the last component is stored without a separator after
    // it. Empty pieces are dropped: "\DIR\\FILE" gives DIR and FILE.
    for (size_t at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !isSeparator(text[at])) continue;
        if (at > begin) path.components.emplace_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
    return path;
}

DosError resolvePath(const std::string& realRoot, const std::vector<std::string>& currentDir,
                     const DosPath& path, ResolvedPath& out, ListingCheck check) {
    // A fresh result has end Directory, which is what remains when there are no components or the
    // last one is "." or "..".
    out = ResolvedPath{};
    const size_t depth = (path.absolute ? 0 : currentDir.size()) + path.components.size();
    out.hostNames.reserve(depth);
    out.dosNames.reserve(depth);
    if (!path.absolute) {
        DosError error = enterCurrentDirectory(realRoot, currentDir, out, check);
        if (error != DOS_OK) return error;
    }
    // The host directory reached so far, grown name by name rather than made again for
    // each step.
    std::string hostDir = hostPathIn(realRoot, out.hostNames);
    for (size_t i = 0; i < path.components.size(); ++i) {
        const std::string& component = path.components[i];
        bool last = i + 1 == path.components.size();
        if (component == ".") continue;
        if (component == "..") {
            // Goes back by the names walked, not by the host's "..", so leaving a linked directory
            // returns to the one that holds the link.
            leave(out);
            hostDir = hostPathIn(realRoot, out.hostNames);
            continue;
        }
        auto name = typedDosName(component);
        if (!name) {
            if (!last) return DOS_PATH_NOT_FOUND;
            // Still DOS_OK: the directories before it were resolved, and the name lists stop at
            // the parent, so a caller can deal with a last component such as "*.TXT" itself.
            out.end = PathEnd::BadName;
            return DOS_OK;
        }
        auto listing = readDirectory(hostDir, realRoot, check);
        if (!listing) return DOS_PATH_NOT_FOUND;
        if (out.hostNames.empty()) out.root = listing;
        const DirectoryEntry* entry = findEntry(*listing, *name);
        if (!last) {
            if (entry == nullptr || entry->kind != EntryKind::Directory) return DOS_PATH_NOT_FOUND;
            enter(out, entry->hostName, entry->dosName);
            addHostName(hostDir, entry->hostName);
            continue;
        }
        if (entry == nullptr) {
            // Nothing has this name, so the typed form serves as both: "longfilename.text" becomes
            // LONGFILE.TEX in the host list as well.
            enter(out, *name, *name);
            out.end = PathEnd::Missing;
            return DOS_OK;
        }
        enter(out, entry->hostName, entry->dosName);
        out.isLink = entry->isLink;
        out.end = endOf(entry->kind);
    }
    return DOS_OK;
}

void addHostName(std::string& hostPath, const std::string& name) {
    // A root of "/" already ends in a slash and gets no second one.
    if (hostPath.empty() || hostPath.back() != '/') hostPath += '/';
    hostPath += name;
}

std::string hostPathIn(const std::string& realRoot, const std::vector<std::string>& hostNames) {
    std::string path = realRoot;
    for (const std::string& name : hostNames) addHostName(path, name);
    return path;
}

std::string dosPathText(uint8_t drive, const std::vector<std::string>& dosNames) {
    std::string text;
    text += static_cast<char>('A' + drive);
    text += ":\\";
    // Separators go only between names, so an empty list on drive 2 gives "C:\" and one name gives
    // "C:\DIR".
    for (size_t i = 0; i < dosNames.size(); ++i) {
        if (i > 0) text += '\\';
        text += dosNames[i];
    }
    return text;
}

} // namespace retka::platform
