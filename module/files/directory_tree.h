// The directory tree of a drive: every directory, depth first from the root, each as a
// 14-byte name field (the name and a trailing backslash) and a depth word whose low byte is
// the depth and whose high byte is non-zero for the last child of its parent.
#pragma once

#include "module/frame/frame.h"

#include <array>
#include <string>
#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr size_t TREE_ENTRY_SIZE = 16;
inline constexpr size_t TREE_NAME_FIELD = 14;
inline constexpr uint8_t TREE_MAX_DEPTH = 30;
inline constexpr uint16_t TREE_LAST_CHILD = 0x0100;

// clang-format off
enum : uint8_t { GLYPH_TREE_VERTICAL = 0xB3, GLYPH_TREE_BRANCH = 0xC3, GLYPH_TREE_LAST = 0xC0,
                 GLYPH_TREE_HORIZONTAL = 0xC4 };
// clang-format on

struct TreeEntry {
    std::array<char, TREE_NAME_FIELD> nameField{}; // NUL-padded
    uint16_t depthWord = 0;

    uint8_t depth() const { return static_cast<uint8_t>(depthWord & 0xFF); }
    bool lastChild() const { return (depthWord & 0xFF00) != 0; }
    std::string name() const; // with its trailing backslash
};
static_assert(sizeof(TreeEntry) == TREE_ENTRY_SIZE);

enum class TreeBuild : uint8_t { Complete, Exceeded, DiskError };

struct DirectoryTree {
    std::vector<TreeEntry> entries;

    size_t size() const { return entries.size(); }
    // The directory's full path: "C:\DOCS\OLD\".
    std::string pathOf(size_t entry) const;
    // The tree lines before the name and the name without its backslash.
    std::string lineOf(size_t entry) const;
};

// How many directories the tree may hold: the work area above the subdirectory files list,
// 16 bytes a directory, never more than the whole room allows.
size_t treeCapacity(const MemoryLayout& memory, size_t subdirectoryListBytes);

// From the root of the drive ("C:\"), each subdirectory after its parent in directory order;
// directories deeper than 30 levels are not entered. A full table keeps what was found.
TreeBuild buildDirectoryTree(Frame& frame, char drive, size_t capacity, DirectoryTree& tree);

RETKA_MODULE_NAMESPACE_END
