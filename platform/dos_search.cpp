#include "platform/dos_search.h"

#include "platform/dos_host_files.h"
#include "platform/dos_types.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace retka::platform {

namespace {

constexpr uint8_t NAME_FIELD = 13;

// Offsets of the search state in the DTA's reserved bytes.
enum : uint8_t {
    RESERVED_DRIVE = 0x00,
    RESERVED_SEARCH = 0x01,
    RESERVED_ATTRIBUTE = 0x0C,
    RESERVED_ID = 0x0D,
    RESERVED_NEXT = 0x11,
};
static_assert(RESERVED_NEXT + 4 == DTA_ATTRIBUTE);
static_assert(DTA_NAME + NAME_FIELD == DTA_LENGTH);

void store16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}

void store32(uint8_t* at, uint32_t value) {
    store16(at, static_cast<uint16_t>(value));
    store16(at + 2, static_cast<uint16_t>(value >> 16));
}

uint32_t load32(const uint8_t* at) {
    return uint32_t{at[0]} | uint32_t{at[1]} << 8 | uint32_t{at[2]} << 16 | uint32_t{at[3]} << 24;
}

// The entry's path is looked up from the directory already opened when there is one: the
// host walks a long absolute path again for each of thousands of entries otherwise.
// Files made together share their time: the local time of the last one is kept, as the
// host's time zone rules cost more than the rest of an entry.
struct StampMemo {
    bool known = false;
    std::time_t time = 0;
    PackedDateTime stamp;

    PackedDateTime of(std::time_t when) {
        if (!known || when != time) stamp = packDateTime(when);
        known = true;
        time = when;
        return stamp;
    }
};

std::optional<FoundEntry> entryFor(int directory, const std::string& hostPath,
                                   const std::string& hostName, const std::string& name, uid_t user,
                                   StampMemo& stamps) {
    struct stat status {};
    const int failed = directory >= 0 ? fstatat(directory, hostName.c_str(), &status, 0)
                                      : stat(hostPath.c_str(), &status);
    if (failed != 0) return std::nullopt;
    FoundEntry entry;
    entry.attribute = attributeOf(status, user);
    entry.stamp = stamps.of(status.st_mtime);
    if (!S_ISDIR(status.st_mode))
        entry.size = static_cast<uint32_t>(std::min<uint64_t>(status.st_size, 0xFFFFFFFFu));
    entry.setName(name);
    return entry;
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A link to the directory it is in, or to one above it along the path as it was walked down
// (device and inode): a walk of the tree that entered it would go round without end.
bool linksToAncestor(std::string hostDir, const std::string& hostPath) {
    struct stat target {};
    if (stat(hostPath.c_str(), &target) != 0 || !S_ISDIR(target.st_mode)) return false;
    for (;;) {
        struct stat status {};
        if (stat(hostDir.empty() ? "/" : hostDir.c_str(), &status) == 0 &&
            sameFile(status, target)) {
            return true;
        }
        const size_t slash = hostDir.find_last_of('/');
        if (hostDir.empty() || slash == std::string::npos) return false;
        hostDir.erase(slash);
    }
}

} // namespace

void FoundEntry::setName(std::string_view text) {
    name.fill(0);
    std::memcpy(name.data(), text.data(), std::min(text.size(), name.size()));
}

bool searchAdmits(uint8_t searchAttribute, uint8_t entryAttribute) {
    constexpr uint8_t ONLY_WHEN_ASKED = ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY;
    return (entryAttribute & ONLY_WHEN_ASKED & ~searchAttribute) == 0;
}

std::vector<FoundEntry> collectMatches(const std::string& hostDir,
                                       const std::optional<std::string>& parentHostDir,
                                       const DirectoryListing& listing, const EntryForm& search,
                                       uint8_t attribute, uint8_t required) {
    std::vector<FoundEntry> found;
    const uid_t user = geteuid(); // once, not for each of thousands of entries
    StampMemo stamps;
    auto offer = [&](int directory, const std::string& hostPath, const std::string& hostName,
                     const std::string& name) {
        if (!matchesSearch(search, entryFormOf(name))) return;
        auto entry = entryFor(directory, hostPath, hostName, name, user, stamps);
        if (entry && searchAdmits(attribute, entry->attribute) &&
            (entry->attribute & required) == required) {
            found.push_back(*entry);
        }
    };
    if (parentHostDir && (attribute & ATTR_DIRECTORY) != 0) {
        offer(-1, hostDir, {}, ".");
        offer(-1, *parentHostDir, {}, "..");
    }
    // The directory the listing was read from, held open with it.
    const bool held = listing.heldFd() >= 0;
    const int directory =
        held ? listing.heldFd() : open(hostDir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const DirectoryEntry& item : listing) {
        if (item.kind == EntryKind::Unusable) continue;
        if ((required & ATTR_DIRECTORY) != 0 && item.kind != EntryKind::Directory) continue;
        if (item.isLink && linksToAncestor(hostDir, hostDir + "/" + item.hostName)) continue;
        offer(directory, directory >= 0 ? std::string() : hostDir + "/" + item.hostName,
              item.hostName, item.dosName);
    }
    if (directory >= 0 && !held) close(directory);
    return found;
}

void storeSearchPosition(uint8_t* dta, const SearchPosition& position) {
    dta[RESERVED_DRIVE] = position.drive;
    std::memcpy(dta + RESERVED_SEARCH, position.search.data(), position.search.size());
    dta[RESERVED_ATTRIBUTE] = position.attribute;
    store32(dta + RESERVED_ID, position.id);
    store32(dta + RESERVED_NEXT, position.next);
}

SearchPosition loadSearchPosition(const uint8_t* dta) {
    SearchPosition position;
    position.drive = dta[RESERVED_DRIVE];
    std::memcpy(position.search.data(), dta + RESERVED_SEARCH, position.search.size());
    position.attribute = dta[RESERVED_ATTRIBUTE];
    position.id = load32(dta + RESERVED_ID);
    position.next = load32(dta + RESERVED_NEXT);
    return position;
}

void storeFoundEntry(uint8_t* dta, const FoundEntry& entry) {
    dta[DTA_ATTRIBUTE] = entry.attribute;
    store16(dta + DTA_TIME, entry.stamp.time);
    store16(dta + DTA_DATE, entry.stamp.date);
    store32(dta + DTA_SIZE, entry.size);
    std::memset(dta + DTA_NAME, 0, NAME_FIELD);
    std::memcpy(dta + DTA_NAME, entry.name.data(), entry.name.size());
}

uint32_t SearchTable::add(std::vector<FoundEntry> entries) {
    if (searches_.size() >= KEPT) searches_.erase(searches_.begin());
    uint32_t id = nextId_++;
    if (nextId_ == 0) nextId_ = 1; // 0 stays "no search"
    searches_[id] = std::move(entries);
    return id;
}

const std::vector<FoundEntry>* SearchTable::find(uint32_t id) const {
    auto it = searches_.find(id);
    return it == searches_.end() ? nullptr : &it->second;
}

} // namespace retka::platform
