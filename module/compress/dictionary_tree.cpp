/*
 * Finds the longest dictionary entry at a text position by walking a tree of characters. The tree
 * and a table for the second character are built as constants at compile time, the table from the
 * finished tree. A lookup picks the node by first letter, jumps to the second character through
 * the table and from there follows child and sibling links, remembering the last node where an
 * entry ended.
 */
#include "module/compress/dictionary_tree.h"

#if RETKA_BUILD_LEVEL == 0

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr uint16_t NONE = 0xFFFF;
constexpr size_t FIRST_LETTERS = 'y' - 'a' + 1;

struct TreeNode {
    uint8_t character = 0;
    bool ends = false; // an entry ends here
    uint8_t code = 0;
    uint16_t firstChild = NONE;
    uint16_t nextSibling = NONE;
};

constexpr bool inTree(unsigned code) {
    std::string_view text = codeText(static_cast<uint8_t>(code), FORMAT_VERSION);
    return code != CODE_NT_BLANK && !text.empty() && text[0] >= 'a' && text[0] <= 'y';
}

constexpr size_t treeSize() {
    // The first letters have their nodes already, so an entry adds at most its length less one.
    size_t nodes = FIRST_LETTERS;
    for (unsigned code = 0; code < 256; ++code) {
        if (inTree(code)) nodes += CODE_TEXT[code].size() - 1;
    }
    return nodes; // room enough: shared prefixes only make the tree smaller
}

// Nodes 0 to 24 are the letters a to y; their continuations follow.
struct DictionaryTree {
    std::array<TreeNode, treeSize()> nodes{};
    size_t used = FIRST_LETTERS;

    constexpr DictionaryTree() {
        for (size_t letter = 0; letter < FIRST_LETTERS; ++letter) {
            nodes[letter].character = static_cast<uint8_t>('a' + letter);
        }
        for (unsigned code = 0; code < 256; ++code) {
            if (inTree(code)) insert(CODE_TEXT[code], static_cast<uint8_t>(code));
        }
    }

    constexpr void insert(std::string_view text, uint8_t code) {
        size_t node = static_cast<size_t>(text[0] - 'a');
        for (size_t depth = 1; depth < text.size(); ++depth) {
            node = child(node, static_cast<uint8_t>(text[depth]));
        }
        // An entry may end on a node that has children, so a short entry and a longer one that
        // begins with it are both kept.
        nodes[node].ends = true;
        nodes[node].code = code;
    }

    // Returns the child for this character, adding it at the head of the sibling list if there is
    // none yet.
    constexpr size_t child(size_t parent, uint8_t character) {
        for (uint16_t at = nodes[parent].firstChild; at != NONE; at = nodes[at].nextSibling) {
            if (nodes[at].character == character) return at;
        }
        auto added = static_cast<uint16_t>(used++);
        nodes[added].character = character;
        nodes[added].nextSibling = nodes[parent].firstChild;
        nodes[parent].firstChild = added;
        return added;
    }
};

constexpr DictionaryTree TREE{};

// The second character looked up directly: most matches go no further than two.
using SecondLevel = std::array<std::array<uint16_t, 256>, FIRST_LETTERS>;
constexpr SecondLevel secondLevel() {
    SecondLevel table{};
    // Zero would be a valid index, the node of the letter a, so empty places must be set to NONE.
    for (auto& row : table) row.fill(NONE);
    for (size_t letter = 0; letter < FIRST_LETTERS; ++letter) {
        for (uint16_t at = TREE.nodes[letter].firstChild; at != NONE;
             at = TREE.nodes[at].nextSibling) {
            table[letter][TREE.nodes[at].character] = at;
        }
    }
    return table;
}
constexpr SecondLevel SECOND_LEVEL = secondLevel();

} // namespace

DictionaryMatch longestDictionaryMatch(const uint8_t* text) {
    if (text[0] < 'a' || text[0] > 'y') return {};
    const size_t letter = text[0] - 'a';
    DictionaryMatch best;
    if (TREE.nodes[letter].ends) best = {TREE.nodes[letter].code, 1};
    uint16_t node = SECOND_LEVEL[letter][text[1]];
    // `depth` counts the characters matched so far, so text[depth] is the next one. If "ab" and
    // "abcd" were entries but "abc" not, the text "abcx" would reach depth 3 and still return "ab"
    // with length 2.
    for (uint8_t depth = 2; node != NONE; ++depth) {
        if (TREE.nodes[node].ends) best = {TREE.nodes[node].code, depth};
        node = TREE.nodes[node].firstChild;
        while (node != NONE && TREE.nodes[node].character != text[depth]) {
            node = TREE.nodes[node].nextSibling;
        }
    }
    return best;
}

RETKA_MODULE_NAMESPACE_END

#endif
