// The smallest build cannot write or print: /VW and /VP choose nothing, the other letters
// choose the items of its three-item OUTPUT box.
#include "module/frame/module_state.h"
#include "module/menu/command_line_options.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

TEST(SmallestCommandLine, OnlyTheOutputItemsOfThisBuild) {
    struct Case {
        const char* tail;
        int item; // -1: no output chosen
        uint8_t outputMode;
    };
    const Case cases[] = {{" /VW", -1, 0},
                          {" /VP", -1, 0},
                          {" /VV", 0, MODE_VIEW},
                          {" /VS", 1, MODE_SUMMARIZE},
                          {" /vb", 2, MODE_BROWSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        const CommandLineOptions options = parseCommandTail(c.tail);
        ASSERT_EQ(options.output.has_value(), c.item >= 0);
        if (!options.output) continue;
        EXPECT_EQ(options.output->item, c.item);
        EXPECT_EQ(options.output->outputMode, c.outputMode);
    }
}

} // namespace
} // namespace retka::module
