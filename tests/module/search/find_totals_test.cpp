// How each file of a run is recorded, the total of the summary, and the clearing between
// runs.
#include "tests/module/search/summary_fixture.h"

namespace retka::module {
namespace {

// Records results into a small file table and checks the status words, the counts, the anyFinds
// flag and the total that follow from them. A result reaches the table through recordFileResult,
// and totalFinds then adds up the counts of the files that were searched. The two clearing
// functions differ in reach: one drops only the counts and the flag, the other also takes the
// search marks off the status words. Clearing the table itself drops the entries with their
// counts.
TEST(FindTotals, EachOutcomeMarksTheStatusAndKeepsTheCount) {
    struct Case {
        FileOutcome outcome;
        uint16_t count;
        uint16_t status;
        bool anyFinds;
        uint32_t total;
    };
    const Case cases[] = {
        {FileOutcome::Completed, 4, 0x8001, true, 4},
        {FileOutcome::Completed, 0, 0x8001, false, 0},
        {FileOutcome::LeftEarly, 2, 0xC001, true, 2},
        {FileOutcome::LeftEarly, 0, 0xC001, false, 0},
        {FileOutcome::NotOpened, 0, 0x0001, false, 0},
        {FileOutcome::NotOpened, 3, 0x0001, true, 0}, // counted for the file, not in the total
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "outcome " << int(c.outcome) << " count " << c.count);
        FileTable table = selectedFiles(2);
        recordFileResult(table, 1, c.outcome, c.count);
        EXPECT_EQ(table.selection[1], c.status);
        EXPECT_EQ(table.findCounts[1], c.count);
        EXPECT_EQ(table.selection[0], ENTRY_SELECTED) << "the other file is untouched";
        // The flag follows the count, not the outcome: a file not opened with count 3 sets it
        // although the total stays 0.
        EXPECT_EQ(table.anyFinds, c.anyFinds);
        EXPECT_EQ(totalFinds(table), c.total);
    }
}

TEST(FindTotals, TotalAddsTheListedFilesThatWereSearched) {
    FileTable table = selectedFiles(5);
    table.selection[4] = ENTRY_NOT_SELECTED;
    recordFileResult(table, 0, FileOutcome::Completed, 10);
    recordFileResult(table, 1, FileOutcome::LeftEarly, 5);
    recordFileResult(table, 2, FileOutcome::NotOpened, 7);
    table.findCounts[4] = 100; // not listed: its status word is 0
    // 10 + 5 = 15: the 7 is left out because its file was not opened, the 100 because its file is
    // not selected, and file 3 has no result to add.
    EXPECT_EQ(totalFinds(table), 15u);
    EXPECT_TRUE(listedInSummary(table, 3)) << "selected but never reached";
    EXPECT_FALSE(listedInSummary(table, 4));
}

TEST(FindTotals, ARunStartsWithoutCountsAndLeavingTheSummaryForgetsTheMarks) {
    FileTable table = selectedFiles(3);
    table.selection[2] = ENTRY_NOT_SELECTED;
    recordFileResult(table, 0, FileOutcome::Completed, 6);
    recordFileResult(table, 1, FileOutcome::LeftEarly, 1);

    clearFindCounts(table);
    EXPECT_EQ(table.findCounts, (std::vector<uint16_t>{0, 0, 0}));
    EXPECT_FALSE(table.anyFinds);
    EXPECT_EQ(table.selection, (std::vector<uint16_t>{0x8001, 0xC001, 0})) << "marks stay";

    // clearFindCounts has just zeroed everything, so a count is recorded again to give
    // clearSearchResults something to clear.
    recordFileResult(table, 0, FileOutcome::Completed, 6);
    clearSearchResults(table);
    EXPECT_EQ(table.selection, (std::vector<uint16_t>{ENTRY_SELECTED, ENTRY_SELECTED, 0}))
        << "the selection stays, every file unsearched";
    EXPECT_EQ(table.findCounts, (std::vector<uint16_t>{0, 0, 0}));
    EXPECT_EQ(totalFinds(table), 0u);
}

TEST(FindTotals, ANewScanStartsWithoutFinds) {
    FileTable table = selectedFiles(2);
    // The count goes into slot 0, the slot NEW.TXT takes after the clear, so a leftover 6 would
    // show there.
    recordFileResult(table, 0, FileOutcome::Completed, 6);
    table.clear();
    table.append(fileEntry("NEW.TXT"));
    EXPECT_FALSE(table.anyFinds);
    // An assertion, not an expectation: it ends the test before findCounts[0] is read from an
    // empty vector.
    ASSERT_EQ(table.findCounts.size(), 1u);
    EXPECT_EQ(table.findCounts[0], 0);
}

} // namespace
} // namespace retka::module
