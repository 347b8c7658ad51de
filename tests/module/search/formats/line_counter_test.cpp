// Line counting by the line-end setting: pairs are one break, the sentinel value is a CR.
#include "module/search/formats/line_counter.h"
#include "tests/module/search/formats/format_fixture.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace retka::module {
namespace {

using formats_test::printable;

// Gives the line number reached after the whole text. Counting starts at 1, so a text without
// breaks gives 1.
uint32_t linesOf(std::string_view text, uint8_t setting, uint8_t sentinel = 0x0B) {
    LineCounter counter(setting, sentinel);
    for (char c : text) counter.feed(static_cast<uint8_t>(c));
    // A break is held back until the next byte shows whether it pairs. Without this call a text
    // ending in a lone CR would stay one line short.
    counter.finish();
    return counter.line();
}

TEST(LineCounterTest, BySetting) {
    struct Case {
        std::string text;
        // Expected lines under settings 0, 1 and 2. In CR LF LF the first two bytes pair and the
        // last LF stands alone: 3 lines by LF, 2 by CR, 3 by every break.
        uint32_t atLf, atCr, everyBreak;
    };
    const Case cases[] = {
        {"no break", 1, 1, 1},
        {"a\r\nb\r\nc", 3, 3, 3},
        {"a\n\rb", 2, 2, 2},
        {"a\rb\rc", 1, 3, 3},
        {"a\nb\nc", 3, 1, 3},
        {"a\r\rb", 1, 3, 3},
        {"a\n\nb", 3, 1, 3},
        {"a\r\n\nb", 3, 2, 3},
        {"a\x0B\nb", 2, 2, 2}, // WordStar's soft return pairs with LF
        {"a\x0B"
         "b",
         1, 2, 2}, // a lone soft line end counts as CR
        {"a\r\n", 2, 2, 2},
        {"\r", 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(printable(c.text));
        EXPECT_EQ(linesOf(c.text, 0), c.atLf);
        EXPECT_EQ(linesOf(c.text, 1), c.atCr);
        EXPECT_EQ(linesOf(c.text, 2), c.everyBreak);
    }
}

TEST(LineCounterTest, APairFedAcrossTwoCallsIsOneBreak) {
    LineCounter counter(COUNT_EVERY_BREAK, 0x8D);
    counter.feed('\r');
    EXPECT_EQ(counter.line(), 1u); // the break may still pair
    counter.feed('\n');
    EXPECT_EQ(counter.line(), 2u);
    // The byte after a completed pair must not count that break again.
    counter.feed('x');
    EXPECT_EQ(counter.line(), 2u);
}

// Two bytes form one break only when one is LF and the other CR or the sentinel, in either order.
// Equal bytes are two breaks, and -1 stands for no next byte.
TEST(LineCounterTest, BreakLength) {
    EXPECT_EQ(lineBreakLength('\r', '\n', 0x8D), 2);
    EXPECT_EQ(lineBreakLength('\n', '\r', 0x8D), 2);
    EXPECT_EQ(lineBreakLength('\n', 0x8D, 0x8D), 2);
    EXPECT_EQ(lineBreakLength(0x8D, '\n', 0x8D), 2);
    EXPECT_EQ(lineBreakLength('\r', '\r', 0x8D), 1);
    EXPECT_EQ(lineBreakLength('\n', '\n', 0x8D), 1);
    EXPECT_EQ(lineBreakLength('\r', -1, 0x8D), 1);
}

} // namespace
} // namespace retka::module
