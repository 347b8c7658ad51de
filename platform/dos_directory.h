// A host directory as DOS sees it: its entries sorted by host name, each with its DOS name,
// dot-files left out. A symbolic link counts as what it points to when that lies inside the
// drive's root; one that leads outside (or nowhere), like anything that is neither a file nor
// a directory, is unusable: it keeps its name, so nothing can be created over it, but it
// cannot be opened or listed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace retka::platform {

enum class EntryKind : uint8_t { File, Directory, Unusable };

struct DirectoryEntry {
    std::string hostName;
    std::string dosName;
    EntryKind kind = EntryKind::Unusable;
    bool isLink = false;
};

// Where the entries with each name lie: an open-addressed table of positions, four bytes a
// slot and at least a third of the slots empty, so that a directory of thousands of files costs
// little memory and a path step compares one or two names.
class NameIndex {
public:
    void build(const std::vector<DirectoryEntry>& entries, std::string DirectoryEntry::*field);
    // The first entry with that name; the index must have been built for these entries.
    const DirectoryEntry* find(const std::vector<DirectoryEntry>& entries,
                               std::string DirectoryEntry::*field, std::string_view name) const;
    bool built() const { return !slots_.empty(); }

private:
    static constexpr uint32_t EMPTY = UINT32_MAX;
    std::vector<uint32_t> slots_;
};

// A host directory held open, so that its files are looked at and opened without the host
// walking the whole path again for each.
class HeldDirectory {
public:
    explicit HeldDirectory(int fd) : fd_(fd) {}
    ~HeldDirectory();
    HeldDirectory(const HeldDirectory&) = delete;
    HeldDirectory& operator=(const HeldDirectory&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The entries in host-name order, and where each DOS name and host name lies among them: a
// path step in a directory of thousands of files must not compare every name.
struct DirectoryListing : std::vector<DirectoryEntry> {
    using std::vector<DirectoryEntry>::vector;
    NameIndex byDosName, byHostName;
    std::shared_ptr<const HeldDirectory> held; // the directory it was read from, when known

    // Once the entries are final.
    void index();
    int heldFd() const { return held ? held->fd() : -1; }
};

// How far a kept listing is trusted.
enum class ListingCheck : uint8_t {
    // The directory's stamp is compared with the listing's first: what a directory search
    // gives always follows every change made to the directory.
    Stamp,
    // A kept listing is taken as it is, for a caller that notices by itself when a name it
    // took from it no longer leads to what the listing says, and then looks again.
    Kept,
};

// None when the directory cannot be read. A listing is kept while the directory is
// unchanged (the same inode and times, the last change a moment older than the listing) and
// nothing was created, removed or renamed through this layer meanwhile: every path resolved
// in a directory of a thousand files would otherwise read all of them again.
std::shared_ptr<const DirectoryListing> readDirectory(const std::string& hostDir,
                                                      const std::string& realRoot,
                                                      ListingCheck check = ListingCheck::Stamp);

// After an entry was created, removed or renamed: no kept listing is trusted any more (the
// directory's time may not have moved within the host clock's tick).
void forgetDirectoryListings();

// The entry whose DOS name is the given one (upper case, as typedDosName gives it).
const DirectoryEntry* findEntry(const DirectoryListing& listing, std::string_view dosName);
// The entry with that host name.
const DirectoryEntry* findHostEntry(const DirectoryListing& listing, const std::string& hostName);

// Whether a host path, once every link in it is followed, lies inside the root (itself a
// resolved path).
bool liesInsideRoot(const std::string& hostPath, const std::string& realRoot);

} // namespace retka::platform
