// The smallest build writes no output file, so its summary never offers "B".
#include "tests/module/search/summary_fixture.h"

namespace retka::module {
namespace {

static_assert(!HAS_EXPORT);

TEST_F(SummaryTest, SmallestBuildNeverOffersBrowseOutputFile) {
    table = selectedFiles(1);
    recordFileResult(table, 0, FileOutcome::Completed, 1);
    EXPECT_EQ(summary({testing::keyOf('b'), KEY_ESC}, {MODE_VIEW, false, true}),
              SummaryKey::Escape);
    EXPECT_EQ(shots.at(0).text(23, 58, 21), std::string(21, ' '));
    EXPECT_EQ(shots.at(0).text(24, 0, 18), "R: Repeat Function");
}

} // namespace
} // namespace retka::module
