// The screen and keyboard layer, driven directly on a machine of its own.
#include "module/frame/console.h"
#include "module/frame/menu_driver.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace retka::module {
namespace {

using testing::HARNESS_RESTORE_SERVICE;
using testing::HARNESS_SAVE_SERVICE;

// Fixture for tests that draw through the console and then check the raw bytes in video memory.
// Because the tests read memory and not the console's own state, a wrong segment, offset or
// attribute shows up directly. Tests that need keys or a moving clock set those up themselves.
class ConsoleTest : public ::testing::Test {
protected:
    // The three colours are the interior, the border and the highlight bar, in that order. Mode 3
    // with page 0 selects segment B800h, the one that ch() and attr() read.
    ConsoleTest() {
        console.colours = {0x17, 0x1B, 0x70};
        console.setRegionServices(HARNESS_SAVE_SERVICE, HARNESS_RESTORE_SERVICE);
        console.chooseScreenBuffer(3, 0);
    }
    // A cell takes two bytes, the character first and its attribute after it. Row 5, column 43 is
    // cell 443, so its character is at offset 886 and its attribute at 887. The segment is fixed,
    // so tests of other pages or segments must index the memory themselves.
    uint8_t ch(int row, int column) { return machine.video.at(0xB800)[(row * 80 + column) * 2]; }
    uint8_t attr(int row, int column) {
        return machine.video.at(0xB800)[(row * 80 + column) * 2 + 1];
    }

    // The order of these three members matters: regions is built from the machine's video, and
    // console from both of the others. Members are also destroyed in reverse order, so the console
    // goes first.
    platform::Machine machine{platform::Clock::Kind::Virtual};
    testing::RegionKeeper regions{machine.video, HARNESS_SAVE_SERVICE, HARNESS_RESTORE_SERVICE};
    Console console{machine, regions};
};

TEST_F(ConsoleTest, BoxHasDoubleFrameInBorderColourAndInteriorFill) {
    console.drawBox(3, 10, 6, 20);
    struct Cell {
        int row, column;
        uint8_t glyph, attribute;
    };
    // Both corners given to drawBox belong to the box. The last cell, one column right of the
    // frame, must still hold a blank in 07h, which shows that the drawing stays within its right
    // edge.
    const Cell cells[] = {
        {3, 10, 0xC9, 0x1B}, {3, 11, 0xCD, 0x1B}, {3, 19, 0xCD, 0x1B}, {3, 20, 0xBB, 0x1B},
        {4, 10, 0xBA, 0x1B}, {5, 20, 0xBA, 0x1B}, {6, 10, 0xC8, 0x1B}, {6, 15, 0xCD, 0x1B},
        {6, 20, 0xBC, 0x1B}, {4, 11, 0x20, 0x17}, {5, 19, 0x20, 0x17}, {3, 21, 0x20, 0x07},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(::testing::Message() << "row " << c.row << " column " << c.column);
        EXPECT_EQ(ch(c.row, c.column), c.glyph);
        EXPECT_EQ(attr(c.row, c.column), c.attribute);
    }
}

// The bar has no stored length: it runs from the given cell until it meets a 20h on the screen. An
// FFh looks blank but does not end it, so an item of several words can be joined with FFh to get
// one unbroken bar.
TEST_F(ConsoleTest, HighlightRunsAcrossFFhButStopsAtARealSpace) {
    console.clearWindow(0, 0, 2, 79, 0x17);
    console.showItem({1, 3, "Retka\xFFIt"});
    console.showItem({2, 3, "Pick new"});
    EXPECT_EQ(attr(1, 3), 0x1F) << "hot letter is the interior colour XOR 08h";
    EXPECT_EQ(attr(1, 4), 0x17);

    console.highlightItem(1, 3);
    // The text has eight characters from column 3: five letters, the FFh at column 8 and two more
    // letters. The bar therefore covers columns 3 to 10, and the cell at 11 keeps the interior
    // colour.
    for (int column = 3; column <= 10; ++column) EXPECT_EQ(attr(1, column), 0x70) << column;
    EXPECT_EQ(ch(1, 8), 0xFF);
    EXPECT_EQ(attr(1, 11), 0x17);

    // Removing the bar must not simply fill the item with the interior colour: the first letter
    // goes back to 17h XOR 08h = 1Fh, the rest to 17h.
    console.unhighlightItem(1, 3);
    EXPECT_EQ(attr(1, 3), 0x1F) << "the hot letter gets its colour back";
    for (int column = 4; column <= 10; ++column) EXPECT_EQ(attr(1, column), 0x17) << column;

    console.highlightItem(2, 3);
    for (int column = 3; column <= 6; ++column) EXPECT_EQ(attr(2, column), 0x70) << column;
    EXPECT_EQ(attr(2, 7), 0x17) << "the space ends the bar";
    EXPECT_EQ(attr(2, 8), 0x17);
}

TEST_F(ConsoleTest, HelpLineHasTheKeyNameInTheHotLetterColour) {
    console.clearWindow(0, 0, 24, 79, 0x17);
    console.showHelpLine({19, 2, "Esc  : Cancel"});
    const std::string text = "Esc  : Cancel";
    for (size_t i = 0; i < text.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ch(19, 2 + static_cast<int>(i)), static_cast<uint8_t>(text[i]));
        // The key name with its padding takes the five characters before the colon, columns 2 to
        // 6. The colon and the description after it are in the plain interior colour.
        EXPECT_EQ(attr(19, 2 + static_cast<int>(i)), i < 5 ? 0x1F : 0x17);
    }
}

TEST_F(ConsoleTest, HotLetterColourTogglesIntensityOfTheInterior) {
    // XOR flips the intensity bit both ways: 07h gives 0Fh, but an interior that is already
    // bright, such as 1Fh, gives the dimmer 17h. Setting the bit instead would make the letter
    // invisible as a hot letter in that case.
    for (uint8_t interior : {0x07, 0x17, 0x1F, 0x70, 0x4E}) {
        console.colours.interior = interior;
        EXPECT_EQ(console.hotColour(), interior ^ 0x08) << int(interior);
    }
    console.colours.interior = 0x30;
    // The leading 3 is the offset of the hot letter within the text, so the P of "comPress" stands
    // at column 40 + 3 = 43. Its colour is 30h XOR 08h = 38h.
    console.showHotLetterItem({3, {5, 40, "comPress"}});
    EXPECT_EQ(attr(5, 43), 0x38);
    EXPECT_EQ(ch(5, 43), 'P');
    EXPECT_EQ(attr(5, 42), machine.video.at(0xB800)[(5 * 80 + 42) * 2 + 1]);
}

TEST_F(ConsoleTest, ScreenBufferFollowsModeAndPage) {
    struct Case {
        uint8_t mode, page;
        uint16_t segment, cursor;
    };
    // Mode 7 gives segment B000h whatever the page is, as the last case shows. For the other modes
    // here the segment is B800h plus 100h for each page, that is 4096 bytes, so page 7 is at
    // BF00h. The cursor shape depends on the mode and not on the page.
    const Case cases[] = {{7, 0, 0xB000, 0x0C0D},
                          {3, 0, 0xB800, 0x0607},
                          {3, 1, 0xB900, 0x0607},
                          {2, 7, 0xBF00, 0x0607},
                          {7, 3, 0xB000, 0x0C0D}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << int(c.mode) << " page " << int(c.page));
        console.chooseScreenBuffer(c.mode, c.page);
        EXPECT_EQ(console.video().screen_segment, c.segment);
        EXPECT_EQ(console.video().normal_cursor, c.cursor);
        console.showCursor();
        EXPECT_EQ(machine.video.cursorShape(), c.cursor);
    }
    console.hideCursor();
    EXPECT_TRUE(machine.video.cursorHidden());
}

TEST_F(ConsoleTest, UnderTheMultitaskerDirectWritesGoToItsShadowBuffer) {
    struct Case {
        platform::FarAddress shadow;
        uint16_t segment;
    };
    // The shadow lives in the machine's video memory here, so the test can look at it.
    const Case cases[] = {{{0xBC00, 0x0000}, 0xBC00}, {{0xBC00, 0x0200}, 0xBC20}};
    // The console keeps a segment without an offset, so the offset of the shadow must be folded
    // into it. A segment unit is 16 bytes, hence BC00:0200 becomes BC00h + 20h = BC20h.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.segment);
        machine.dos.setDesqviewShadow(c.shadow);
        console.chooseScreenBuffer(3, 0);
        EXPECT_EQ(console.video().screen_segment, c.segment);
        // The same attribute goes into both buffers, so that the reset shows which of them the
        // console writes to.
        machine.video.at(c.segment)[1] = 0x4F;
        machine.video.at(0xB800)[1] = 0x4F;
        console.resetScreenColours();
        EXPECT_EQ(machine.video.at(c.segment)[1], 0x07);
        EXPECT_EQ(machine.video.at(0xB800)[1], 0x4F) << "the real buffer is the multitasker's";
    }
    // The screen buffer is chosen again after the shadow is taken away, as it was after each
    // change above, since chooseScreenBuffer is the step that picks the segment.
    machine.dos.setDesqviewShadow(std::nullopt);
    console.chooseScreenBuffer(3, 0);
    EXPECT_EQ(console.video().screen_segment, 0xB800) << "no multitasker: the page's own buffer";
}

// The reset changes attributes to 07h and leaves characters alone. Page 0 gets the same marker as
// page 1, so a write to the wrong page would be noticed.
TEST_F(ConsoleTest, ResetColoursWritesTheChosenPage) {
    machine.video.setActivePage(1);
    console.chooseScreenBuffer(3, 1);
    uint8_t* page1 = machine.video.at(0xB900);
    page1[1] = 0x4F;
    page1[0] = 'x';
    machine.video.at(0xB800)[1] = 0x4F;
    console.resetScreenColours();
    EXPECT_EQ(page1[1], 0x07);
    EXPECT_EQ(page1[0], 'x');
    EXPECT_EQ(machine.video.at(0xB800)[1], 0x4F) << "page 0 is not the module's";
}

TEST_F(ConsoleTest, SoundOffTurnsSoftBeepsIntoClicksButNotFullBeeps) {
    struct Case {
        bool soundOn, allowed;
        uint32_t soft;
    };
    // A soft beep has its full length of 4FFFh passes only when sound is on and beeps are allowed.
    // With either flag off it shrinks to a click of 5 passes, while beep() ignores both flags.
    const Case cases[] = {
        {true, true, 0x4FFF}, {false, true, 5}, {true, false, 5}, {false, false, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "sound " << c.soundOn << " allowed " << c.allowed);
        // The tone list grows over the cases, so it is emptied first. Entry 0 is then the soft
        // beep and entry 1 the full one.
        machine.speaker.clearTones();
        console.soundOn = c.soundOn;
        console.beepAllowed = c.allowed;
        console.softBeep();
        console.beep();
        ASSERT_EQ(machine.speaker.tones().size(), 2u);
        EXPECT_EQ(machine.speaker.tones()[0].passes, c.soft);
        EXPECT_EQ(machine.speaker.tones()[1].passes, 0x4FFFu);
        EXPECT_EQ(machine.speaker.tones()[1].divisor, 0x0900);
    }
    // Bits 0 and 1 of port 61h are the timer gate and the speaker data line. Both must be clear,
    // or the tone would go on sounding.
    EXPECT_EQ(machine.inPort(0x61) & 3, 0) << "the speaker is gated off after a beep";
}

TEST_F(ConsoleTest, PutTextHandlesControlCharacters) {
    console.clearWindow(0, 0, 24, 79, 0x17);
    console.setCursor(4, 10);
    // From (4,10), a and b are written, CR goes to column 0 and c lands at (4,0). LF goes down and
    // keeps the column, so d lands at (5,1), where e and then f replace it. The literal is split
    // because a hex escape takes in any hex digit that follows, and c, d, e and f are hex digits.
    console.putText("ab\x0D"
                    "c\x0A"
                    "d\x08"
                    "e\x0E"
                    "f");
    EXPECT_EQ(ch(4, 0), 'c');
    EXPECT_EQ(ch(4, 11), 'b');
    EXPECT_EQ(ch(5, 1), 'f') << "BS puts e over d, 0Eh moves back without writing, f over e";
    EXPECT_EQ(ch(5, 2), ' ');
    EXPECT_EQ(attr(4, 0), 0x17) << "put character keeps the attribute on the screen";
    machine.speaker.clearTones();
    console.putText("\x07");
    EXPECT_EQ(machine.speaker.tones().size(), 1u) << "BEL beeps instead of writing";
    console.setCursor(6, 3);
    console.putText("g\x07h");
    EXPECT_EQ(ch(6, 3), 'g');
    EXPECT_EQ(ch(6, 4), 'h') << "the cursor goes on after a BEL";
}

// Wrapping and the cursor's final position are checked together, because the position is where the
// next text would go.
TEST_F(ConsoleTest, PutTextWrapsAtTheRowEndAndStaysOnTheLastRow) {
    console.clearWindow(0, 0, 24, 79, 0x17);
    struct Case {
        uint8_t row, column;
        const char* text;
        uint8_t endRow, endColumn;
    };
    // clang-format off
    const Case cases[] = {
        {7,  78, "xyz", 8,  1},
        {24, 79, "pq",  24, 1},  // no scroll: the next character goes to the last row's start
    };
    // clang-format on
    for (const Case& c : cases) {
        // In the first case x and y fill columns 78 and 79, z wraps to (8,0) and the cursor ends
        // at (8,1). In the second p fills the last cell and q goes back to column 0 of the same
        // row.
        SCOPED_TRACE(c.text);
        console.setCursor(c.row, c.column);
        console.putText(c.text);
        const auto cursor = machine.video.cursor(0);
        EXPECT_EQ(cursor.row, c.endRow);
        EXPECT_EQ(cursor.column, c.endColumn);
    }
    EXPECT_EQ(ch(7, 78), 'x');
    EXPECT_EQ(ch(7, 79), 'y');
    EXPECT_EQ(ch(8, 0), 'z');
    // The p still being on row 24 shows that nothing scrolled: a scroll before q was written would
    // have moved it up to row 23.
    EXPECT_EQ(ch(24, 79), 'p');
    EXPECT_EQ(ch(24, 0), 'q');
    EXPECT_EQ(ch(23, 0), ' ');
}

// Saved regions form a stack, and a restore takes the latest one. With nothing saved, the console
// must not call the restore service at all, which the unchanged count in regions proves.
TEST_F(ConsoleTest, RegionsNestAndARestoreWithoutSaveDoesNothing) {
    console.restoreRegion();
    EXPECT_EQ(regions.restores, 0);

    // The A lies under both boxes drawn below, so it can come back only with the outermost region.
    machine.video.at(0xB800)[(5 * 80 + 5) * 2] = 'A';
    console.saveRegion(4, 4, 8, 30);
    console.drawBox(4, 4, 8, 30);
    console.saveRegion(5, 5, 7, 20);
    console.drawBox(5, 5, 7, 20);
    console.saveRegion(6, 6, 6, 10);
    EXPECT_EQ(console.regionDepth(), 3);
    EXPECT_EQ(regions.depth(), 3u);
    // The first two restores undo the third and second saves. Cell (5,5), which was a corner of
    // the inner box, is then interior of the outer box again.
    console.restoreRegion();
    console.restoreRegion();
    EXPECT_EQ(ch(5, 5), ' ') << "the outer box is back";
    EXPECT_EQ(attr(5, 5), 0x17);
    EXPECT_EQ(ch(5, 4), 0xBA);
    console.restoreRegion();
    EXPECT_EQ(ch(5, 5), 'A');
    EXPECT_EQ(regions.unmatchedRestores, 0);
    // This restore is one too many and is dropped, so the count stays at the three that had a
    // matching save.
    console.restoreRegion();
    EXPECT_EQ(regions.restores, 3);
}

// The result is the key's position, counted from 1 over both lists, times two, with 0 for no
// match. Menus use the same order to find their handlers, so the order of the keys in a table
// matters.
TEST_F(ConsoleTest, KeyMatcherGivesTwiceTheIndexOverAsciiThenExtendedKeys) {
    const KeyTable table = {"aA\x0D", "\x48\x50"};
    struct Case {
        KeyCode key;
        uint16_t choice;
    };
    // The low byte of a key code is its character, and the high byte is compared with the second
    // list when the low byte is 0. So 4800h is the fourth key and gives 8, while 48E0h has the
    // same high byte but a nonzero character and matches nothing.
    const Case cases[] = {{0x1E61, 2},  {0x1E41, 4}, {0x1C0D, 6}, {0x4800, 8},
                          {0x5000, 10}, {0x3062, 0}, {0x4B00, 0}, {0x48E0, 0}};
    for (const auto& c : cases) EXPECT_EQ(matchKey(table, c.key), c.choice) << std::hex << c.key;
}

TEST_F(ConsoleTest, ChooseKeyFlushesTypeAheadUnlessToldNotTo) {
    const KeyTable table = {"xy", ""};
    testing::ScriptedKeys keys(machine.keyboard);
    machine.keyboard.setSource(&keys);
    keys.script = {0x1579};
    machine.keyboard.push(0x2D78);
    EXPECT_EQ(console.chooseKey(table), 4) << "the typed-ahead x is discarded";
    keys.script = {0x1579};
    machine.keyboard.push(0x1E61); // not in the table
    machine.keyboard.push(0x2D78);
    // Here the buffered keys count: 1E61h is read and skipped, and x, the first key of the table,
    // gives 2. The scripted y would have given 4.
    EXPECT_EQ(console.chooseKeyWithoutFlush(table), 2);
    // The script object is local to this test and the keyboard lives on in the fixture, so the
    // keyboard must let go of it first.
    machine.keyboard.setSource(nullptr);
}

TEST_F(ConsoleTest, WaitTicksLetsTheClockMoveByThatMany) {
    // The hook moves the virtual clock by one tick whenever the machine idles, and this is what
    // lets the wait come to an end.
    machine.idleHook = [this] { machine.clock.advance(1); };
    uint32_t start = machine.clock.ticks();
    console.waitTicks(30);
    EXPECT_EQ(machine.clock.ticks() - start, 30u);
}

TEST_F(ConsoleTest, MenuStepsWrapAndLettersAcceptAtOnce) {
    using enum MenuAction;
    static constexpr HotLetterItem items[] = {
        {0, {5, 27, "View"}}, {0, {7, 27, "Write"}}, {0, {9, 27, "Print"}}};
    // The handlers stand in the order of the matcher's results: entry 0 is for no match, then come
    // w, Enter, Esc, Up and Down. Esc is the third key, gives 6, and so reaches entry 3. A key
    // added to the menu needs its handler at the same place.
    static constexpr MenuHandler handlers[] = {{None, 0},   {Choose, 1},   {Accept, 0},
                                               {Cancel, 0}, {Previous, 0}, {Next, 0}};
    const MenuDescriptor menu = {3, 25, 11, 56, {}, {}, items, {"w\x0D\x1B", "\x48\x50"}, handlers};
    testing::ScriptedKeys keys(machine.keyboard);
    machine.keyboard.setSource(&keys);
    showMenu(console, menu);
    // The variable is kept between the runs and holds the item's index times two. Up from 0 leads
    // to item 2, so it becomes 4, and Down then wraps it back to 0.
    uint16_t current = 0;
    keys.script = {KEY_UP, KEY_ENTER};
    EXPECT_EQ(runMenu(console, menu, current).item, 2) << "Up from the first wraps to the last";
    keys.script = {KEY_DOWN, KEY_ENTER};
    EXPECT_EQ(runMenu(console, menu, current).item, 0) << "Down from the last wraps to the first";
    // The letter w selects item 1 and accepts it without Enter, which leaves current at 2.
    keys.script = {0x1177};
    MenuChoice letter = runMenu(console, menu, current);
    EXPECT_TRUE(letter.accepted);
    EXPECT_EQ(letter.item, 1);
    EXPECT_EQ(current, 2);
    keys.script = {KEY_ESC};
    EXPECT_FALSE(runMenu(console, menu, current).accepted);
    EXPECT_EQ(attr(7, 27), 0x1F) << "no bar is left on the screen";
    machine.keyboard.setSource(nullptr);
}

// Rows kept from an earlier drawing must be exactly what drawing them again would give: the
// same cells and the cursor where the drawing leaves it, whatever happened in between.
TEST_F(ConsoleTest, RowsDrawnOnceAreWhatDrawingThemAgainGives) {
    int drawings = 0;
    // The drawing reads the interior colour when it runs, so a change of colours alters its result
    // although no cell on the screen has changed yet.
    auto draw = [&] {
        ++drawings;
        console.clearWindow(4, 0, 24, 79, console.colours.interior);
        console.showHelpLine({22, 60, "F    : Next File"});
    };
    auto screen = [&] {
        const uint8_t* cells = machine.video.at(0xB800);
        return std::vector<uint8_t>(cells, cells + 25 * 80 * 2);
    };
    struct Case {
        const char* what;
        std::function<void()> between;
        bool drawnAgain;
    };
    // The rows watched are 4 to 24. Changes above them or to the cursor must not cost a new
    // drawing, while a single changed cell inside them must, even if only its attribute differs.
    const Case cases[] = {
        {"nothing changed", [] {}, false},
        {"the cursor moved", [&] { console.setCursor(2, 3); }, false},
        {"a row above them changed", [&] { console.writeCharacters(1, 0, "file"); }, false},
        {"a character in them changed", [&] { console.writeCharacters(10, 5, "x"); }, true},
        {"an attribute in them changed", [&] { console.clearWindow(24, 0, 24, 0, 0x70); }, true},
        {"the colours changed", [&] { console.colours.interior = 0x1F; }, true},
    };
    RowsImage image;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        console.colours.interior = 0x17;
        console.drawRowsOnce(image, 4, 24, draw);
        c.between();
        // The first call may or may not draw, depending on what the previous case left in the
        // shared image. The count starts here so that it covers the second call alone.
        drawings = 0;
        console.drawRowsOnce(image, 4, 24, draw);
        EXPECT_EQ(drawings, c.drawnAgain ? 1 : 0);
        // The screen and cursor are copied before a plain drawing runs past the image. If the kept
        // rows were right, that drawing changes nothing.
        const auto kept = screen();
        const platform::CursorState keptCursor = machine.video.cursor(0);
        draw();
        EXPECT_EQ(kept, screen());
        EXPECT_EQ(keptCursor.row, machine.video.cursor(0).row);
        EXPECT_EQ(keptCursor.column, machine.video.cursor(0).column);
    }
}

// Counters held while nobody can see the screen come out before anything else touches it
// or the screen is seen, so that every step leaves what drawing them at once leaves.
TEST_F(ConsoleTest, HeldCountersAreDrawnBeforeTheScreenIsTouchedOrSeen) {
    struct Step {
        const char* what;
        std::function<void(Console&, platform::Machine&)> act;
    };
    // Each step would give a different screen if the counters came out too late. The box, for
    // instance, would save the corner without them, and its restore would put back a screen that
    // lacks them.
    const Step steps[] = {
        {"a box over them, restored",
         [](Console& c, platform::Machine&) {
             c.saveRegion(0, 60, 4, 79);
             c.drawBox(0, 60, 4, 79);
             c.restoreRegion();
         }},
        {"the whole screen saved, cleared and restored",
         [](Console& c, platform::Machine&) {
             c.saveScreen();
             c.clearWindow(0, 0, 24, 79, 0x07);
             c.restoreScreen();
         }},
        {"cleared", [](Console& c, platform::Machine&) { clearFindCounters(c, OTHER_COUNTERS); }},
        {"written over",
         [](Console& c, platform::Machine&) {
             c.showRecord({0, 70, "XY"});
         }},
        {"another page chosen", [](Console& c, platform::Machine&) { c.chooseScreenBuffer(3, 1); }},
        {"a wait for a key",
         [](Console& c, platform::Machine& m) {
             // The key is already in the buffer, so readKey has something to return on a machine
             // with no key source.
             m.keyboard.push(0x1C0D);
             c.readKey();
         }},
        {"a wait for the clock", [](Console& c, platform::Machine&) { c.waitTicks(1); }},
        {"a block's end", [](Console& c, platform::Machine&) { c.settleScreen(); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Runs the step on a fresh machine, so that the two runs share nothing but the colours.
        // They differ in the sight setting alone: Always serves as the reference for AtWaits.
        auto run = [&](platform::ScreenSight sight) {
            platform::Machine m{platform::Clock::Kind::Virtual};
            m.idleHook = [&m] { m.clock.advance(1); };
            testing::RegionKeeper keeper{m.video, HARNESS_SAVE_SERVICE, HARNESS_RESTORE_SERVICE};
            Console c{m, keeper};
            c.colours = console.colours;
            c.setRegionServices(HARNESS_SAVE_SERVICE, HARNESS_RESTORE_SERVICE);
            c.chooseScreenBuffer(3, 0);
            m.audience.sight = sight;
            c.showFindCountersWhenSeen({OTHER_COUNTERS, 7, 70});
            // The second update arrives while the first is still held, so the held run must end
            // with the later values.
            c.showFindCountersWhenSeen({OTHER_COUNTERS, 8, 81});
            step.act(c, m);
            // Two pages of 4096 bytes are compared, since the step that chooses page 1 could
            // otherwise leave the counters on the wrong page unnoticed.
            const uint8_t* memory = m.video.at(0xB800);
            return std::vector<uint8_t>(memory, memory + 2 * 4096);
        };
        EXPECT_TRUE(run(platform::ScreenSight::AtWaits) == run(platform::ScreenSight::Always));
    }

    machine.audience.sight = platform::ScreenSight::AtWaits;
    console.showFindCountersWhenSeen({OTHER_COUNTERS, 9, 90});
    // Polling the keyboard does not count as a wait, so the counters stay held. settleScreen then
    // brings them out without any wait.
    EXPECT_FALSE(console.keyWaiting());
    EXPECT_NE(ch(0, 69), 'H') << "a keyboard poll shows nothing: still held";
    console.settleScreen();
    EXPECT_EQ(ch(0, 69), 'H');
    EXPECT_EQ(ch(1, 79), '0');
}

} // namespace
} // namespace retka::module
