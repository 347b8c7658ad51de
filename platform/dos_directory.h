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

// The entries in host-name order, and where each DOS name and host name lies among them: a
// path step in a directory of thousands of files must not compare every name.
struct DirectoryListing : std::vector<DirectoryEntry> {
    using std::vector<DirectoryEntry>::vector;
    NameIndex byDosName, byHostName;

    // Once the entries are final.
    void index();
};

// None when the directory cannot be read. A listing is kept while the directory is
// unchanged (the same inode and times, the last change a moment older than the listing) and
// nothing was created, removed or renamed through this layer meanwhile: every path resolved
// in a directory of a thousand files would otherwise read all of them again.
std::shared_ptr<const DirectoryListing> readDirectory(const std::string& hostDir,
                                                      const std::string& realRoot);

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
