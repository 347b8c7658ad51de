/*
 * Keeps each file's search status and find count in arrays that share one entry index, and turns
 * them into the summary's list and totals. Recording only adds status bits, so earlier results
 * have to be cleared before the same table is searched again.
 */
#include "module/search/find_totals.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
// The status bits each way of ending a file sets, by FileOutcome.
constexpr uint16_t OUTCOME_STATUS[] = {STATUS_SEARCHED, STATUS_PARTLY_SEARCHED,
                                       STATUS_NOT_SEARCHED};
// An outcome added before the last one without its status stops the build, as the lookup itself
// checks no range.
static_assert(std::size(OUTCOME_STATUS) == static_cast<size_t>(FileOutcome::NotOpened) + 1);

uint16_t searchStatus(const FileTable& table, size_t entry) {
    return table.selection[entry] & STATUS_SEARCH_MASK;
}
} // namespace

void recordFileResult(FileTable& table, size_t entry, FileOutcome outcome, uint16_t count) {
    table.selection[entry] |= OUTCOME_STATUS[static_cast<size_t>(outcome)];
    table.findCounts[entry] = count;
    if (count != 0) table.anyFinds = true;
}

void clearFindCounts(FileTable& table) {
    std::fill(table.findCounts.begin(), table.findCounts.end(), 0);
    table.anyFinds = false;
}

void clearSearchResults(FileTable& table) {
    // Other selection bits survive, so an entry that had only search bits drops out of the
    // summary.
    for (auto& status : table.selection) status &= static_cast<uint16_t>(~STATUS_SEARCH_MASK);
    std::fill(table.findCounts.begin(), table.findCounts.end(), 0);
}

bool listedInSummary(const FileTable& table, size_t entry) {
    return table.selection[entry] != 0;
}

uint32_t totalFinds(const FileTable& table) {
    uint32_t total = 0;
    for (size_t entry = 0; entry < table.size(); ++entry) {
        if (listedInSummary(table, entry) && searchStatus(table, entry) != STATUS_NOT_SEARCHED) {
            total += table.findCounts[entry];
        }
    }
    return total;
}

void appendSummaryFiles(const FileTable& table, std::vector<SummaryFile>& files) {
    // Files are appended in display order, after whatever the list already holds.
    for (uint16_t entry : table.displayOrder) {
        if (listedInSummary(table, entry)) {
            files.push_back(
                {table.entries[entry], table.selection[entry], table.findCounts[entry]});
        }
    }
}

uint32_t totalFinds(std::span<const SummaryFile> files) {
    uint32_t total = 0;
    for (const SummaryFile& file : files) {
        // Same rule as for the table, applied to the copied list.
        if ((file.status & STATUS_SEARCH_MASK) != STATUS_NOT_SEARCHED) total += file.finds;
    }
    return total;
}

RETKA_MODULE_NAMESPACE_END
