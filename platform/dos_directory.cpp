#include "platform/dos_directory.h"

#include "platform/dos_names.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <utility>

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

// What tells that a directory is the one its listing was read from, unchanged.
struct DirectoryStamp {
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{}, changed{};

    bool operator==(const DirectoryStamp& other) const {
        auto same = [](const timespec& a, const timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return device == other.device && inode == other.inode && same(modified, other.modified) &&
               same(changed, other.changed);
    }
};

struct KeptListing {
    DirectoryStamp stamp;
    std::shared_ptr<const DirectoryListing> listing;
};

constexpr size_t KEPT_DIRECTORIES = 16;
// The host stamps a change with a clock that moves in ticks of a few milliseconds: a change
// made in the same tick as the one a listing was read after would leave the stamp as it was.
// Only a directory whose last change is older than this is kept.
constexpr int64_t SETTLED_NANOSECONDS = 50'000'000;

int64_t nanosecondsOf(const timespec& time) {
    return int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

bool settled(const DirectoryStamp& stamp) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const int64_t limit = nanosecondsOf(now) - SETTLED_NANOSECONDS;
    return nanosecondsOf(stamp.modified) < limit && nanosecondsOf(stamp.changed) < limit;
}

std::map<std::pair<std::string, std::string>, KeptListing>& keptListings() {
    static std::map<std::pair<std::string, std::string>, KeptListing> kept;
    return kept;
}

std::mutex& keptListingsMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const DirectoryListing> listDirectory(DIR* dir, const std::string& hostDir,
                                                      const std::string& realRoot) {
    struct Found {
        std::string hostName;
        unsigned char hostType;
    };
    std::vector<Found> found;
    while (const dirent* item = readdir(dir)) {
        if (item->d_name[0] == '.') continue; // dot-files, "." and ".." included
        found.push_back({item->d_name, item->d_type});
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.hostName < b.hostName; });
    std::vector<std::string> hostNames;
    for (const Found& f : found) hostNames.push_back(f.hostName);
    std::vector<std::string> dosNames = assignDosNames(hostNames);
    auto listing = std::make_shared<DirectoryListing>(found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        DirectoryEntry& entry = (*listing)[i];
        entry.hostName = std::move(found[i].hostName);
        entry.dosName = std::move(dosNames[i]);
        classify(entry, found[i].hostType, hostDir, realRoot);
    }
    listing->index();
    return listing;
}

} // namespace

std::shared_ptr<const DirectoryListing> readDirectory(const std::string& hostDir,
                                                      const std::string& realRoot) {
    struct stat status {};
    const bool stamped = stat(hostDir.c_str(), &status) == 0;
    const DirectoryStamp stamp{status.st_dev, status.st_ino, status.st_mtim, status.st_ctim};
    const auto key = std::make_pair(hostDir, realRoot);
    std::lock_guard lock(keptListingsMutex());
    auto& kept = keptListings();
    if (auto found = kept.find(key); stamped && found != kept.end() && found->second.stamp == stamp)
        return found->second.listing;

    std::unique_ptr<DIR, DirCloser> dir(opendir(hostDir.c_str()));
    if (!dir) return nullptr;
    auto listing = listDirectory(dir.get(), hostDir, realRoot);
    // What a link stands for can change without this directory changing.
    const bool hasLinks = std::any_of(listing->begin(), listing->end(),
                                      [](const DirectoryEntry& entry) { return entry.isLink; });
    if (stamped && !hasLinks && settled(stamp)) {
        if (kept.size() >= KEPT_DIRECTORIES) kept.clear();
        kept[key] = {stamp, listing};
    }
    return listing;
}

void forgetDirectoryListings() {
    std::lock_guard lock(keptListingsMutex());
    keptListings().clear();
}

void DirectoryListing::index() {
    byDosName.clear();
    byHostName.clear();
    byDosName.reserve(size());
    byHostName.reserve(size());
    for (size_t i = 0; i < size(); ++i) {
        byDosName.emplace((*this)[i].dosName, i);
        byHostName.emplace((*this)[i].hostName, i);
    }
}

namespace {
// A listing made without its index (built entry by entry) is searched name by name.
template <typename Name>
const DirectoryEntry* lookUp(const DirectoryListing& listing,
                             const std::unordered_map<std::string, size_t>& index, Name name,
                             std::string DirectoryEntry::*field) {
    if (index.size() != listing.size()) {
        for (const DirectoryEntry& entry : listing)
            if (entry.*field == name) return &entry;
        return nullptr;
    }
    const auto found = index.find(std::string(name));
    return found == index.end() ? nullptr : &listing[found->second];
}
} // namespace

const DirectoryEntry* findEntry(const DirectoryListing& listing, std::string_view dosName) {
    return lookUp(listing, listing.byDosName, dosName, &DirectoryEntry::dosName);
}

const DirectoryEntry* findHostEntry(const DirectoryListing& listing, const std::string& hostName) {
    return lookUp(listing, listing.byHostName, hostName, &DirectoryEntry::hostName);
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
