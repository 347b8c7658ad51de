#include "module/files/directory_tree.h"
#include "module/files/directory_scan.h"
#include "module/files/subdirectory_files.h"

#include <algorithm>
#include <cstring>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// The depth of "C:\A\B\" is 2: one backslash belongs to the root.
uint8_t depthOfPath(const std::string& path) {
    return static_cast<uint8_t>(std::count(path.begin(), path.end(), '\\') - 1);
}

// The last component with its backslash, or the whole root.
std::string lastComponent(const std::string& path) {
    const size_t before = path.find_last_of('\\', path.size() - 2);
    if (depthOfPath(path) == 0 || before == std::string::npos) return path;
    return path.substr(before + 1);
}

TreeEntry entryFor(const std::string& name, uint8_t depth) {
    TreeEntry entry;
    std::copy_n(name.begin(), std::min(name.size(), TREE_NAME_FIELD - 1), entry.nameField.begin());
    entry.depthWord = depth;
    return entry;
}

// A directory is the last child of its parent when no directory of its depth follows before
// one nearer the root.
void markLastChildren(std::vector<TreeEntry>& entries) {
    std::array<bool, TREE_MAX_DEPTH + 1> laterSibling{};
    for (size_t i = entries.size(); i-- > 0;) {
        const uint8_t depth = entries[i].depth();
        if (!laterSibling[depth]) entries[i].depthWord |= TREE_LAST_CHILD;
        laterSibling[depth] = true;
        std::fill(laterSibling.begin() + depth + 1, laterSibling.end(), false);
    }
}

} // namespace

std::string TreeEntry::name() const {
    return std::string(nameField.data(), strnlen(nameField.data(), nameField.size()));
}

std::string DirectoryTree::pathOf(size_t entry) const {
    std::string path = entries[entry].name();
    uint8_t depth = entries[entry].depth();
    for (size_t i = entry; depth > 0 && i-- > 0;) {
        if (entries[i].depth() == depth - 1) {
            path = entries[i].name() + path;
            --depth;
        }
    }
    return path;
}

// For each ancestor below the root two columns: a vertical line while that ancestor has
// siblings still to come, else blanks; then the branch or the last-child corner.
std::string DirectoryTree::lineOf(size_t entry) const {
    const uint8_t depth = entries[entry].depth();
    std::string line;
    if (depth > 0) {
        std::string ancestors;
        uint8_t level = depth;
        for (size_t i = entry; level > 1 && i-- > 0;) {
            if (entries[i].depth() != level - 1) continue;
            --level;
            ancestors.insert(0, entries[i].lastChild() ? "  " : "\xB3 ");
        }
        line = ancestors;
        line.push_back(
            static_cast<char>(entries[entry].lastChild() ? GLYPH_TREE_LAST : GLYPH_TREE_BRANCH));
        line.push_back(static_cast<char>(GLYPH_TREE_HORIZONTAL));
    }
    std::string name = entries[entry].name();
    name.pop_back();
    return line + name;
}

size_t treeCapacity(const MemoryLayout& memory, size_t subdirectoryListBytes) {
    const size_t room = tableRoom(memory);
    const size_t free = room > subdirectoryListBytes ? room - subdirectoryListBytes : 0;
    return std::min(room / TREE_ENTRY_SIZE, free / TREE_ENTRY_SIZE);
}

TreeBuild buildDirectoryTree(Frame& frame, char drive, size_t capacity, DirectoryTree& tree) {
    tree.entries.clear();
    TreeBuild outcome = TreeBuild::Complete;
    const std::string root = std::string(1, drive) + ":\\";
    const bool read = walkTree(frame, root, false, [&](const std::string& path) {
        const uint8_t depth = depthOfPath(path);
        if (depth > TREE_MAX_DEPTH) return WalkStep::Continue;
        if (tree.size() >= capacity) {
            outcome = TreeBuild::Exceeded;
            return WalkStep::Stop;
        }
        tree.entries.push_back(entryFor(lastComponent(path), depth));
        return WalkStep::Continue;
    });
    if (!read) {
        tree.entries.clear();
        return TreeBuild::DiskError;
    }
    markLastChildren(tree.entries);
    return outcome;
}

RETKA_MODULE_NAMESPACE_END
