// The reduced build keeps the full bar but has no utilities.
#include "module/build_options.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

static_assert(HAS_FILE_LIST && HAS_EXPORT && !HAS_UTILITIES && !HAS_COMPRESSION);

TEST(ReducedMainBar, KeepsFilesAndLeavesTheUtilitiesOut) {
    testing::ModuleHarness harness(loadReducedBuild);
    harness.initialise();
    std::string row1;
    harness.scripted.beforeEachKey = [&] { row1 = harness.row(1); };
    harness.keys({0x1071});
    EXPECT_EQ(harness.call(4), 9);
    EXPECT_EQ(row1.substr(29, 6), "Files?");
    EXPECT_EQ(harness.call(10), 8) << "code 10 goes back to the options menu";
}

} // namespace
} // namespace retka::module
