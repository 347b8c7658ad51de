// qv --help and the manual page name the same options.
#include "host/usage.h"
#include "tests/man/usage_options.h"

#include <gtest/gtest.h>

namespace retka::host {
namespace {

TEST(UsageAndManPage, NameTheSameOptions) {
    const auto usage = testing::usageOptions(std::string(usageText()));
    const auto page = testing::manPageOptions(std::string(RETKA_SOURCE_DIR) + "/man/qv.1");
    EXPECT_GE(usage.size(), 20u) << "the usage's options were not read";
    for (const auto& option : usage)
        EXPECT_TRUE(page.count(option)) << option << " is not in qv(1)";
    for (const auto& option : page)
        EXPECT_TRUE(usage.count(option)) << option << " is not in qv --help";
}

} // namespace
} // namespace retka::host
