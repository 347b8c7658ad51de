/*
 * Draws PC text pages through a renderer and checks the escape sequences it sends, byte for byte
 * and by what a screen model shows after playing them. The fixture's put() writes cells into video
 * memory; frame() renders once, plays the new bytes on the model and hands them back. Video,
 * renderer and model live on through a test, so a later frame holds only what the renderer found
 * changed. Tests of exact bytes therefore draw a first frame and ignore its bytes.
 */
#include "terminal/renderer.h"

#include "terminal/attribute_sgr.h"
#include "tests/terminal/terminal_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace retka::terminal {
namespace {

using platform::Video;
using testing::printable;
using testing::TerminalScreen;

// With this shape set, a frame does not end by placing the cursor, which keeps the byte-for-byte
// expectations down to the cells.
constexpr uint16_t CURSOR_OFF = 0x2000;
constexpr uint16_t CURSOR_UNDERLINE = 0x0607;

class RendererTest : public ::testing::Test {
protected:
    // Writes characters of the PC set with one attribute straight into a page's memory.
    void put(int row, int column, std::string_view text, uint8_t attribute, uint8_t page = 0) {
        // A cell is two bytes, the character and then its attribute: row 5, column 10 starts at (5
        // * 80 + 10) * 2 = 820. Text longer than the row runs on into the next one.
        uint8_t* cell = video.at(video.pageSegment(page),
                                 static_cast<uint16_t>((row * Video::COLUMNS + column) * 2));
        for (char ch : text) {
            *cell++ = static_cast<uint8_t>(ch);
            *cell++ = attribute;
        }
    }
    // Renders and plays the bytes on the screen model; answers the bytes.
    std::string frame() {
        output.clear();
        renderer.render(video);
        screen.play(output);
        // A sequence the model does not know fails the test here, so a renderer that starts to
        // send a new one needs the model extended too.
        EXPECT_TRUE(screen.unknown().empty()) << printable(output);
        return output;
    }

    Video video;
    std::string output;
    Renderer renderer{[this](std::string_view bytes) { output += bytes; }};
    TerminalScreen screen{100, 30};
};

TEST_F(RendererTest, FirstFrameDrawsEveryCellAtTheTopLeft) {
    renderer.resize(100, 30);
    put(0, 0, "Hello", 0x1E);
    put(12, 40, "Blink", 0x9E);
    put(24, 77, "End", 0x4F);
    std::string bytes = frame();

    EXPECT_TRUE(bytes.starts_with("\x1b[0m\x1b[2J")) << printable(bytes);
    // The model counts each character it places, so 25 * 80 = 2000 also rules out a cell drawn
    // twice.
    EXPECT_EQ(screen.cellsWritten(), Video::ROWS * Video::COLUMNS);
    EXPECT_EQ(screen.text(0, 0, 6), "Hello ");
    EXPECT_EQ(screen.sgr(0, 0), "0;93;44"); // yellow on blue
    EXPECT_EQ(screen.sgr(0, 5), "0;37;40");
    EXPECT_EQ(screen.sgr(12, 44), "0;93;44;5");
    EXPECT_EQ(screen.text(24, 77, 3), "End");
    EXPECT_EQ(screen.sgr(24, 79), "0;97;41"); // bright white on red
    // The margins of the larger terminal are left alone, in its own colours.
    EXPECT_EQ(screen.sgr(0, 80), "0");
    EXPECT_EQ(screen.sgr(25, 0), "0");
    EXPECT_TRUE(screen.cursorVisible());
    // Drawing ends at the bottom right, so the renderer has to move the cursor back to where the
    // video has it.
    EXPECT_EQ(screen.cursorRow(), 0);
    EXPECT_EQ(screen.cursorColumn(), 0);
}

// PC colours have blue in bit 0 and red in bit 2, SGR colours the other way round. 0x1E has
// foreground 6 with the bright bit, which becomes 90 + 3 = 93, and background 1, which becomes 40
// + 4 = 44. In monochrome, foreground 1 means underline instead of blue.
TEST(AttributeSgr, ColourAndMonochromeAttributes) {
    struct Case {
        uint8_t attribute;
        bool monochrome;
        const char* sgr;
    };
    // clang-format off
    const Case cases[] = {
        {0x07, false, "\x1b[0;37;40m"},   {0x1E, false, "\x1b[0;93;44m"},
        {0x01, false, "\x1b[0;34;40m"},   {0x04, false, "\x1b[0;31;40m"},  // blue and red swap
        {0x03, false, "\x1b[0;36;40m"},   {0x06, false, "\x1b[0;33;40m"},
        {0x10, false, "\x1b[0;30;44m"},   {0x40, false, "\x1b[0;30;41m"},
        {0x0C, false, "\x1b[0;91;40m"},   {0x09, false, "\x1b[0;94;40m"},
        {0x8F, false, "\x1b[0;97;40;5m"}, {0xF0, false, "\x1b[0;30;47;5m"}, // blink
        {0x07, true,  "\x1b[0;37;40m"},   {0x0F, true,  "\x1b[0;97;40m"},
        {0x01, true,  "\x1b[0;37;40;4m"}, {0x09, true,  "\x1b[0;97;40;4m"}, // underline
        {0x70, true,  "\x1b[0;30;47m"},   {0x00, true,  "\x1b[0;30;40m"},
        {0x87, true,  "\x1b[0;37;40;5m"},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Without the cast the attribute would be printed as a character, not as a hex number.
        SCOPED_TRACE(::testing::Message() << "attribute " << std::hex << int(c.attribute)
                                          << (c.monochrome ? " mode 7" : " colour"));
        EXPECT_EQ(printable(attributeSgr(c.attribute, c.monochrome)), printable(c.sgr));
    }
}

TEST_F(RendererTest, ChangingOneCellWritesOnlyThatCell) {
    video.setCursorShape(CURSOR_OFF);
    frame();
    put(5, 10, "X", 0x1E);
    // Rows and columns count from 0 in video memory and from 1 in the sequence, so 5, 10 becomes
    // 6;11.
    EXPECT_EQ(printable(frame()), printable("\x1b[6;11H\x1b[0;93;44mX"));
    EXPECT_EQ(printable(frame()), "") << "nothing changed";
    // Next to the last cell drawn: no cursor move, and the attribute is still in effect.
    put(5, 11, "YZ", 0x1E);
    EXPECT_EQ(printable(frame()), "YZ");
    EXPECT_EQ(screen.text(5, 10, 3), "XYZ");
}

TEST_F(RendererTest, GlyphsOutsideAsciiPlaceTheCursorAgain) {
    video.setCursorShape(CURSOR_OFF);
    frame();
    // The literal is split because a hex escape takes in every hex digit that follows: "\xCDab"
    // would be one escape.
    put(2, 0,
        "\xC9\xCD"
        "ab",
        0x07);
    // No colour sequence is expected: 0x07 is still in effect from the blank first frame.
    EXPECT_EQ(printable(frame()), printable("\x1b[3;1H\xE2\x95\x94\x1b[3;2H\xE2\x95\x90"
                                            "\x1b[3;3Hab"));
    EXPECT_EQ(screen.text(2, 0, 4), "\xE2\x95\x94\xE2\x95\x90"
                                    "ab"); // ╔═ab
}

TEST_F(RendererTest, CursorFollowsTheDisplayedPage) {
    video.setActivePage(1);
    put(0, 0, "Page one", 0x07, 1);
    put(0, 0, "Page zero", 0x07, 0);
    video.setCursor(1, 3, 7);
    video.setCursor(0, 10, 10);
    frame();
    // The ninth character must be a blank; the text of page 0 has an "o" there.
    EXPECT_EQ(screen.text(0, 0, 9), "Page one ");
    EXPECT_TRUE(screen.cursorVisible());
    EXPECT_EQ(screen.cursorRow(), 3);
    EXPECT_EQ(screen.cursorColumn(), 7);

    video.setCursorShape(CURSOR_OFF);
    EXPECT_EQ(printable(frame()), printable("\x1b[?25l"));
    video.setCursorShape(CURSOR_UNDERLINE);
    // The cursor has not moved since it was hidden, so showing it needs no new position.
    EXPECT_EQ(printable(frame()), printable("\x1b[?25h"));
    video.setCursor(1, 24, 79);
    EXPECT_EQ(printable(frame()), printable("\x1b[25;80H"));
}

TEST_F(RendererTest, TooSmallTerminalShowsAMessageUntilItGrows) {
    put(0, 0, "Screen", 0x1E);
    renderer.resize(40, 10);
    // The fixture's model is 100 by 30, so this test plays the bytes on models of the renderer's
    // size and does not use frame().
    TerminalScreen small(40, 10);
    output.clear();
    renderer.render(video);
    small.play(output);
    EXPECT_TRUE(small.unknown().empty()) << printable(output);
    EXPECT_EQ(small.text(0, 0, 40), std::string(TERMINAL_TOO_SMALL.substr(0, 40)));
    EXPECT_EQ(small.text(1, 0, 6), "      ");
    EXPECT_FALSE(small.cursorVisible());

    output.clear();
    renderer.render(video);
    EXPECT_EQ(output, "") << "the message stays without being drawn again";

    renderer.resize(80, 25);
    TerminalScreen grown(80, 25);
    output.clear();
    renderer.render(video);
    grown.play(output);
    // The new model starts with a count of 0, so a full count shows that nothing was taken as
    // already drawn.
    EXPECT_EQ(grown.cellsWritten(), Video::ROWS * Video::COLUMNS);
    EXPECT_EQ(grown.text(0, 0, 6), "Screen");
    EXPECT_EQ(grown.sgr(0, 0), "0;93;44");
}

TEST_F(RendererTest, MonochromeModeRedrawsWithItsOwnAttributes) {
    frame();
    video.setMode(7);
    put(0, 0, "Mono", 0x70);
    put(1, 0, "Line", 0x01);
    std::string bytes = frame();
    EXPECT_TRUE(bytes.starts_with("\x1b[0m\x1b[2J")) << printable(bytes);
    EXPECT_EQ(screen.text(0, 0, 4), "Mono");
    EXPECT_EQ(screen.sgr(0, 0), "0;30;47");
    EXPECT_EQ(screen.sgr(1, 0), "0;37;40;4");
}

} // namespace
} // namespace retka::terminal
