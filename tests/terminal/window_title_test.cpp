/*
 * Checks how a file name becomes an OSC 2 title sequence, and which terminal names are given one.
 */
#include "terminal/window_title.h"

#include <gtest/gtest.h>

namespace retka::terminal {
namespace {

TEST(WindowTitle, AFileNameNeverReachesTheTerminalAsASequence) {
    struct Case {
        std::string name, sequence;
    };
    // ESC, BEL, newline and DEL each become one '?', so the "]2;" left behind is plain text; the
    // UTF-8 bytes C3 A9 pass unchanged.
    const Case cases[] = {
        {"/home/ann/Caf\xC3\xA9 menu.txt", "\x1b]2;/home/ann/Caf\xC3\xA9 menu.txt\x1b\\"},
        {"/tmp/a\x1b]2;owned\x07.txt", "\x1b]2;/tmp/a?]2;owned?.txt\x1b\\"},
        {"/tmp/line\nend\x7f", "\x1b]2;/tmp/line?end?\x1b\\"},
    };
    for (const Case& c : cases) EXPECT_EQ(titleSequence(c.name), c.sequence);
}

TEST(WindowTitle, OnlyTerminalsThatKeepATitleGetOne) {
    EXPECT_TRUE(terminalHasTitle("xterm-256color"));
    EXPECT_TRUE(terminalHasTitle("tmux-256color"));
    // The Linux console has no title to set, so a non-empty name is not enough.
    EXPECT_FALSE(terminalHasTitle("linux"));
    EXPECT_FALSE(terminalHasTitle("dumb"));
    EXPECT_FALSE(terminalHasTitle(""));
}

} // namespace
} // namespace retka::terminal
