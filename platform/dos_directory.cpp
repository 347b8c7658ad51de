#include "platform/dos_directory.h"

#include "platform/dos_names.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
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
    auto path = [&] { return hostDir + "/" + entry.hostName; }; // made only when asked for
    if (hostType == DT_UNKNOWN) {
        struct stat status {};
        if (lstat(path().c_str(), &status) != 0) return;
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
        entry.kind = kindBehind(path(), realRoot);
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

// Kept listings by host directory and drive root. Looked up with views of the two: every
// path step of every open looks, and copying both paths for it costs more than the look.
using ListingKey = std::pair<std::string, std::string>;
struct ListingKeyOrder {
    using is_transparent = void;
    template <typename A, typename B> bool operator()(const A& a, const B& b) const {
        return std::pair<std::string_view, std::string_view>(a.first, a.second) <
               std::pair<std::string_view, std::string_view>(b.first, b.second);
    }
};
using KeyView = std::pair<std::string_view, std::string_view>;

std::map<ListingKey, KeptListing, ListingKeyOrder>& keptListings() {
    static std::map<ListingKey, KeptListing, ListingKeyOrder> kept;
    return kept;
}

std::mutex& keptListingsMutex() {
    static std::mutex mutex;
    return mutex;
}

// The first eight bytes of a name, the first one highest, with zeros after a shorter name: a
// host name holds no zero byte, so these numbers are in the order of the names wherever they
// differ.
uint64_t headOf(const std::string& name) {
    uint64_t head = 0;
    for (size_t i = 0; i < sizeof head; ++i) {
        const auto byte = i < name.size() ? static_cast<unsigned char>(name[i]) : 0u;
        head = head << 8 | byte;
    }
    return head;
}

std::shared_ptr<DirectoryListing> listDirectory(DIR* dir, const std::string& hostDir,
                                                const std::string& realRoot) {
    std::vector<std::string> names;
    std::vector<unsigned char> types;
    while (const dirent* item = readdir(dir)) {
        if (item->d_name[0] == '.') continue; // dot-files, "." and ".." included
        names.emplace_back(item->d_name);
        types.push_back(item->d_type);
    }
    // The order of the names is found on their positions: moving the names themselves about
    // costs as much again for thousands of entries. Most names differ within their first
    // eight bytes, which compare as one number.
    std::vector<uint32_t> order(names.size());
    std::vector<uint64_t> heads(names.size());
    for (uint32_t i = 0; i < order.size(); ++i) {
        order[i] = i;
        heads[i] = headOf(names[i]);
    }
    std::sort(order.begin(), order.end(), [&names, &heads](uint32_t a, uint32_t b) {
        return heads[a] != heads[b] ? heads[a] < heads[b] : names[a] < names[b];
    });
    std::vector<std::string> hostNames;
    hostNames.reserve(names.size());
    for (uint32_t i : order) hostNames.push_back(std::move(names[i]));
    std::vector<std::string> dosNames = assignDosNames(hostNames);
    auto listing = std::make_shared<DirectoryListing>(hostNames.size());
    for (size_t i = 0; i < hostNames.size(); ++i) {
        DirectoryEntry& entry = (*listing)[i];
        entry.hostName = std::move(hostNames[i]);
        entry.dosName = std::move(dosNames[i]);
        classify(entry, types[order[i]], hostDir, realRoot);
    }
    listing->index();
    return listing;
}

} // namespace

std::shared_ptr<const DirectoryListing>
readDirectory(const std::string& hostDir, const std::string& realRoot, ListingCheck check) {
    const KeyView key(hostDir, realRoot);
    auto& kept = keptListings();
    if (check == ListingCheck::Kept) {
        std::lock_guard lock(keptListingsMutex());
        if (auto found = kept.find(key); found != kept.end()) return found->second.listing;
    }
    struct stat status {};
    const bool stamped = stat(hostDir.c_str(), &status) == 0;
    const DirectoryStamp stamp{status.st_dev, status.st_ino, status.st_mtim, status.st_ctim};
    std::lock_guard lock(keptListingsMutex());
    if (auto found = kept.find(key); stamped && found != kept.end() && found->second.stamp == stamp)
        return found->second.listing;

    const int fd = open(hostDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    auto held = std::make_shared<const HeldDirectory>(fcntl(fd, F_DUPFD_CLOEXEC, 0));
    std::unique_ptr<DIR, DirCloser> dir(fdopendir(fd));
    if (!dir) {
        close(fd);
        return nullptr;
    }
    auto listing = listDirectory(dir.get(), hostDir, realRoot);
    if (held->fd() >= 0) listing->held = std::move(held);
    // What a link stands for can change without this directory changing.
    const bool hasLinks = std::any_of(listing->begin(), listing->end(),
                                      [](const DirectoryEntry& entry) { return entry.isLink; });
    if (stamped && !hasLinks && settled(stamp)) {
        if (kept.size() >= KEPT_DIRECTORIES) kept.clear();
        kept[ListingKey(hostDir, realRoot)] = {stamp, listing};
    }
    return listing;
}

HeldDirectory::~HeldDirectory() {
    if (fd_ >= 0) close(fd_);
}

void forgetDirectoryListings() {
    std::lock_guard lock(keptListingsMutex());
    keptListings().clear();
}

void NameIndex::build(const std::vector<DirectoryEntry>& entries,
                      std::string DirectoryEntry::*field) {
    size_t size = 2;
    while (size < entries.size() + entries.size() / 2) size *= 2;
    slots_.assign(size, EMPTY);
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string& name = entries[i].*field;
        size_t slot = std::hash<std::string_view>{}(name) & (size - 1);
        while (slots_[slot] != EMPTY && entries[slots_[slot]].*field != name)
            slot = (slot + 1) & (size - 1);
        if (slots_[slot] == EMPTY) slots_[slot] = static_cast<uint32_t>(i); // the first kept
    }
}

const DirectoryEntry* NameIndex::find(const std::vector<DirectoryEntry>& entries,
                                      std::string DirectoryEntry::*field,
                                      std::string_view name) const {
    const size_t mask = slots_.size() - 1;
    for (size_t slot = std::hash<std::string_view>{}(name)&mask; slots_[slot] != EMPTY;
         slot = (slot + 1) & mask) {
        if (entries[slots_[slot]].*field == name) return &entries[slots_[slot]];
    }
    return nullptr;
}

void DirectoryListing::index() {
    byDosName.build(*this, &DirectoryEntry::dosName);
    byHostName.build(*this, &DirectoryEntry::hostName);
}

namespace {
// A listing made without its index (built entry by entry) is searched name by name.
const DirectoryEntry* lookUp(const DirectoryListing& listing, const NameIndex& index,
                             std::string DirectoryEntry::*field, std::string_view name) {
    if (index.built()) return index.find(listing, field, name);
    for (const DirectoryEntry& entry : listing)
        if (entry.*field == name) return &entry;
    return nullptr;
}
} // namespace

const DirectoryEntry* findEntry(const DirectoryListing& listing, std::string_view dosName) {
    return lookUp(listing, listing.byDosName, &DirectoryEntry::dosName, dosName);
}

const DirectoryEntry* findHostEntry(const DirectoryListing& listing, const std::string& hostName) {
    return lookUp(listing, listing.byHostName, &DirectoryEntry::hostName, hostName);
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
