#include "module/files/file_sort.h"

#include <algorithm>
#include <numeric>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

bool nameBefore(const DirectoryEntry& a, const DirectoryEntry& b) {
    return a.name() < b.name();
}

bool extensionBefore(const DirectoryEntry& a, const DirectoryEntry& b) {
    return extensionFirst(a.name()) < extensionFirst(b.name());
}

// Newest first.
bool dateBefore(const DirectoryEntry& a, const DirectoryEntry& b) {
    if (a.date() != b.date()) return a.date() > b.date();
    return a.time() > b.time();
}

struct SortRule {
    SortOrder order;
    bool (*precedes)(const DirectoryEntry&, const DirectoryEntry&); // none: directory order
};

// clang-format off
constexpr SortRule SORT_RULES[] = {
    {SortOrder::Unsorted,    nullptr},
    {SortOrder::ByName,      nameBefore},
    {SortOrder::ByExtension, extensionBefore},
    {SortOrder::ByDate,      dateBefore},
};
// clang-format on
static_assert(std::size(SORT_RULES) == 4);

} // namespace

std::string extensionFirst(const std::string& name) {
    const size_t dot = name.find('.');
    if (dot == std::string::npos) return "." + name;
    return name.substr(dot + 1) + "." + name.substr(0, dot);
}

void sortFileList(FileTable& table, SortOrder order) {
    table.displayOrder.resize(table.entries.size());
    std::iota(table.displayOrder.begin(), table.displayOrder.end(), uint16_t{0});
    // The list has always been built by inserting the entries one at a time in directory
    // order, each going before the first entry it precedes: a stable sort by the same rule
    // gives the same index.
    for (const auto& rule : SORT_RULES) {
        if (rule.order != order || rule.precedes == nullptr) continue;
        std::stable_sort(table.displayOrder.begin(), table.displayOrder.end(),
                         [&](uint16_t a, uint16_t b) {
                             return rule.precedes(table.entries[a], table.entries[b]);
                         });
    }
}

RETKA_MODULE_NAMESPACE_END
