// The modes a child's output sets, as its sequence follower keeps them, and the sequences that
// put a terminal in them or take it out of them for qv's own drawing.
#include "host/resident/sequence_boundary.h"
#include "host/resident/terminal_modes.h"

#include <gtest/gtest.h>

namespace retka::host {
namespace {

TerminalModes modesAfter(std::string_view output) {
    SequenceBoundary boundary;
    // Byte by byte as well: a sequence split over reads counts the same.
    SequenceBoundary split;
    for (char ch : output) split.feed(std::string_view(&ch, 1));
    boundary.feed(output);
    EXPECT_EQ(boundary.modes(), split.modes()) << output;
    return boundary.modes();
}

TEST(TerminalModesTest, TheModesAChildSetsAreSetAgainFromATerminalThatHasNone) {
    struct Case {
        std::string_view output;
        std::string_view changes; // from a terminal in no known mode
    };
    const Case cases[] = {
        {"plain text\r\n", ""},
        {"\x1b[?1h\x1b=", "\x1b[?1h\x1b="},
        {"\x1b[?1h\x1b[?1l", "\x1b[?1l"},
        {"\x1b[?1000;1006h", "\x1b[?1006h\x1b[?1000h"},
        // One mouse mode at a time: the last one set, any one reset turns reports off.
        {"\x1b[?1003h\x1b[?1000h", "\x1b[?1000h"},
        {"\x1b[?1002h\x1b[?1000l", "\x1b[?1000l"},
        {"\x1b[?2004h", "\x1b[?2004h"},
        {"\x1b[4h\x1b[?6h", "\x1b[?6h\x1b[4h"},
        {"\x1b[5 q", "\x1b[5 q"},
        {"\x1b[ q", "\x1b[0 q"},
        {"\x1b(0", "\x1b(0"},
        {"\x1b)0\x0e", "\x1b)0\x0e"},
        {"\x1b)0\x0e\x0f", "\x1b)0\x0f"},
        // DECSC keeps origin mode and the character sets, DECRC brings them back.
        {"\x1b(0\x1b\x37\x1b(B\x1b[?6h\x1b\x38", "\x1b[?6l\x1b(0\x1b)B\x0f"},
        {"\x1b[?1h\x1b[4h\x1b(0\x1b[!p", "\x1b[?1l\x1b[?6l\x1b[4l\x1b>\x1b(B\x1b)B\x0f"},
        // Not modes: other private sequences, and a designation of a 96-character set.
        {"\x1b[>1h\x1b[?1$p\x1b(%5", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modeChanges(TerminalModes{}, modesAfter(c.output)), c.changes) << c.output;
}

TEST(TerminalModesTest, AFullResetLeavesEveryModeAtItsDefault) {
    const TerminalModes modes = modesAfter("\x1b[?1h\x1b[?2004h\x1b(0\x1b[5;9r\x1b"
                                           "c");
    EXPECT_EQ(modeChanges(modesAfter("\x1b[?1h\x1b[?2004h\x1b(0"), modes),
              "\x1b[?1l\x1b[?5l\x1b[?6l\x1b[?7h\x1b[?1004l\x1b[?1005l\x1b[?1006l\x1b[?1015l"
              "\x1b[?2004l\x1b[4l\x1b[20l\x1b[?1000l\x1b>\x1b[0 q\x1b(B\x1b)B\x0f");
    EXPECT_EQ(modes.scrollTop, 0);
}

TEST(TerminalModesTest, DrawingTurnsOffWhatWouldGarbleItAndTheChildsModesComeBack) {
    const TerminalModes child =
        modesAfter("\x1b[5;20r\x1b[?6h\x1b[?1h\x1b[4h\x1b[?1000h\x1b[?2004h\x1b(0\x1b[4 q");
    EXPECT_TRUE(child.originMode());
    EXPECT_EQ(child.scrollTop, 4);
    const TerminalModes drawing = forDrawing(child);
    EXPECT_FALSE(drawing.originMode());
    // Cursor keys and the cursor style are the child's still: the key decoder takes both forms.
    EXPECT_EQ(modeChanges(child, drawing), "\x1b[?6l\x1b[?2004l\x1b[4l\x1b[?1000l\x1b(B");
    EXPECT_EQ(modeChanges(drawing, child), "\x1b[?6h\x1b[?2004h\x1b[4h\x1b[?1000h\x1b(0");
    // Modes the child never touched are left to the terminal.
    EXPECT_EQ(modeChanges(TerminalModes{}, forDrawing(TerminalModes{})), "");
}

} // namespace
} // namespace retka::host
