#include "platform/dos_directory.h"

#include "platform/dos_names.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <sys/stat.h>

namespace retka::platform {

namespace {

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// What a link (or an entry the host did not type) stands for.
EntryKind kindBehind(const std::string& hostPath, const std::string& realRoot) {
    if (!liesInsideRoot(hostPath, realRoot)) return EntryKind::Unusable;
    struct stat status {};
    if (stat(hostPath.c_str(), &status) != 0) return EntryKind::Unusable;
    if (S_ISREG(status.st_mode)) return EntryKind::File;
    if (S_ISDIR(status.st_mode)) return EntryKind::Directory;
    return EntryKind::Unusable;
}

void classify(DirectoryEntry& entry, unsigned char hostType, const std::string& hostDir,
              const std::string& realRoot) {
    std::string path = hostDir + "/" + entry.hostName;
    if (hostType == DT_UNKNOWN) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) return;
        hostType = S_ISLNK(status.st_mode)   ? DT_LNK
                   : S_ISREG(status.st_mode) ? DT_REG
                   : S_ISDIR(status.st_mode) ? DT_DIR
                                             : DT_FIFO;
    }
    entry.isLink = hostType == DT_LNK;
    if (hostType == DT_REG)
        entry.kind = EntryKind::File;
    else if (hostType == DT_DIR)
        entry.kind = EntryKind::Directory;
    else if (entry.isLink)
        entry.kind = kindBehind(path, realRoot);
}

} // namespace

std::optional<DirectoryListing> readDirectory(const std::string& hostDir,
                                              const std::string& realRoot) {
    std::unique_ptr<DIR, DirCloser> dir(opendir(hostDir.c_str()));
    if (!dir) return std::nullopt;
    struct Found {
        std::string hostName;
        unsigned char hostType;
    };
    std::vector<Found> found;
    while (const dirent* item = readdir(dir.get())) {
        if (item->d_name[0] == '.') continue; // dot-files, "." and ".." included
        found.push_back({item->d_name, item->d_type});
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.hostName < b.hostName; });
    std::vector<std::string> hostNames;
    for (const Found& f : found) hostNames.push_back(f.hostName);
    std::vector<std::string> dosNames = assignDosNames(hostNames);
    DirectoryListing listing(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        listing[i].hostName = std::move(found[i].hostName);
        listing[i].dosName = std::move(dosNames[i]);
        classify(listing[i], found[i].hostType, hostDir, realRoot);
    }
    return listing;
}

const DirectoryEntry* findEntry(const DirectoryListing& listing, std::string_view dosName) {
    for (const DirectoryEntry& entry : listing)
        if (entry.dosName == dosName) return &entry;
    return nullptr;
}

bool liesInsideRoot(const std::string& hostPath, const std::string& realRoot) {
    char resolved[PATH_MAX];
    if (realpath(hostPath.c_str(), resolved) == nullptr) return false;
    std::string_view path = resolved;
    if (realRoot == "/") return true;
    if (path.substr(0, realRoot.size()) != realRoot) return false;
    return path.size() == realRoot.size() || path[realRoot.size()] == '/';
}

} // namespace retka::platform
