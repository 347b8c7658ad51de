// The OUTPUT, UTILITIES and file-management boxes.
#include "module/menu/output_box.h"
#include "tests/harness/frame_harness.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using testing::HARNESS_HIGHLIGHT;
using testing::HARNESS_INTERIOR;

// Runs one box inside an activation, as the flow does.
class BoxTest : public ::testing::Test {
protected:
    // Installs the box as the activation function of a new harness, feeds it the script and
    // triggers it with call 9. The harness stays in the fixture so that a test can inspect the
    // frame and screen afterwards. The activation lambda refers to the parameter box, so it must
    // not be invoked once run has returned.
    template <typename Run> void run(Run box) {
        FunctionTable table;
        table.activate = [&](Frame& frame) { result = box(frame); };
        harness = std::make_unique<testing::FrameHarness>(testing::HarnessOptions{}, table);
        harness->scripted.script.assign(script.begin(), script.end());
        harness->scripted.beforeEachKey = [&] {
            // Keeps the screen of the first key wait. A test that runs a second box must clear
            // screen first, or it would compare the old picture.
            if (screen.empty()) {
                for (int r = 0; r < 25; ++r) screen.push_back(harness->row(r));
            }
        };
        harness->call(9);
        // A box that leaves before reading the whole script fails here, so each test also proves
        // that its earlier keys did not end the box.
        EXPECT_TRUE(harness->scripted.script.empty());
        EXPECT_EQ(harness->regions.depth(), 0u) << "the box gives its region back";
    }
    std::vector<KeyCode> script;
    std::vector<std::string> screen; // as the user saw it at the first key
    // Has no value when the box was left without choosing a mode, as after Esc.
    std::optional<uint8_t> result;
    // Survives from one run to the next within a test, unlike the harness.
    MenuState menu;
    std::unique_ptr<testing::FrameHarness> harness;
};

TEST_F(BoxTest, OutputBoxShowsItsItemsAndChoosesByLetter) {
    script = {0x1177 /* w */};
    run([&](Frame& f) { return runOutputBox(f, menu); });
    EXPECT_EQ(result, MODE_EXPORT);
    // Write and Print both return MODE_EXPORT and are told apart by this field: 2 for Write here,
    // 4 for Print in the stepping test.
    EXPECT_EQ(menu.export_kind, 2);
    EXPECT_EQ(menu.function_name, "Export Results");
    EXPECT_EQ(harness->frame().state.last_output_mode, MODE_EXPORT);
    EXPECT_EQ(menu.output_choice, 2);

    ASSERT_EQ(screen.size(), 25u);
    EXPECT_EQ(screen[3].substr(36, 8), " OUTPUT ");
    // The two opposite corners place the box on rows 3 to 17 and columns 25 to 56.
    EXPECT_EQ(screen[3].substr(25, 1), "\xC9");
    EXPECT_EQ(screen[17].substr(56, 1), "\xBC");
    // The literals are split after each \xFF because a hex escape takes in every hex digit that
    // follows: in "\xFFeach" the letters e, a and c would become part of the number.
    const std::pair<int, const char*> items[] = {{5, "View\xFF"
                                                     "each\xFF"
                                                     "find\xFF"
                                                     "on\xFF"
                                                     "screen"},
                                                 {7, "Write\xFF"
                                                     "all\xFF"
                                                     "finds\xFF"
                                                     "to\xFF"
                                                     "disk\xFF"
                                                     "file"},
                                                 {9, "Print\xFF"
                                                     "all\xFF"
                                                     "results"},
                                                 {11, "Summarize\xFF"
                                                      "results"},
                                                 {13, "Browse\xFF"
                                                      "without\xFF"
                                                      "searching"}};
    for (const auto& [row, text] : items)
        EXPECT_EQ(screen[row].substr(27, std::string(text).size()), text);
    EXPECT_EQ(screen[15].substr(29, 16), "Esc  : Main Menu");
    EXPECT_EQ(screen[16].substr(29, 21), "Enter: Execute Search");
}

TEST_F(BoxTest, OutputBoxStepsWrapAndEnterTakesTheHighlightedItem) {
    struct Case {
        std::vector<KeyCode> keys;
        uint8_t mode, kind;
    };
    // From View, Up wraps to Browse, the last item, and two Downs pass Write to reach Print. The
    // capital S chooses at once, without Enter.
    const Case cases[] = {{{KEY_UP, KEY_ENTER}, MODE_BROWSE, 0},
                          {{KEY_DOWN, KEY_DOWN, KEY_ENTER}, MODE_EXPORT, 4},
                          {{0x1F53 /* S */}, MODE_SUMMARIZE, 0},
                          {{KEY_ENTER}, MODE_VIEW, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.size());
        // Without the reset, an export_kind of 4 from the Print case could carry over into the
        // cases that expect 0.
        menu = {};
        screen.clear();
        script = c.keys;
        run([&](Frame& f) { return runOutputBox(f, menu); });
        EXPECT_EQ(result, c.mode);
        EXPECT_EQ(menu.export_kind, c.kind);
    }
}

TEST_F(BoxTest, EscInTheOutputBoxPutsTheBarOnText) {
    // Starts on a value other than 0, so the 0 checked below shows that Esc really moved the bar.
    menu.bar_choice = 6;
    script = {KEY_ESC};
    run([&](Frame& f) { return runOutputBox(f, menu); });
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(menu.bar_choice, 0);
    EXPECT_EQ(harness->frame().state.output_mode, MODE_NONE);
}

TEST_F(BoxTest, UtilitiesBoxHasItsHotLettersWhereTheyAre) {
    std::vector<uint16_t> attributes;
    script = {0x1265 /* e */};
    run([&](Frame& f) {
        auto chosen = runUtilitiesBox(f, menu);
        return chosen;
    });
    EXPECT_EQ(result, MODE_EXPAND);
    // The mode is called expand while the name stored for the function is "Decompress"; the letter
    // e selects both.
    EXPECT_EQ(menu.function_name, "Decompress");
    EXPECT_EQ(screen[4].substr(50, 11), " UTILITIES ");
    EXPECT_EQ(screen[6].substr(51, 8), "comPress");
    EXPECT_EQ(screen[16].substr(48, 14), "Esc  : Options");
}

TEST_F(BoxTest, FileManagementBoxOnACompressedFileOffersExpandAndIgnoresP) {
    // If p were accepted, the box would leave with e still in the script, and the check in run
    // would fail.
    script = {0x1970 /* p: not offered */, 0x1265 /* e */};
    run([&](Frame& f) { return runFileManagementBox(f, true); });
    EXPECT_EQ(result, MODE_EXPAND);
    EXPECT_EQ(screen[7].substr(33, 6), "Expand");
    EXPECT_EQ(screen[5].substr(28, 19), "FILE MGT. UTILITIES");

    screen.clear();
    script = {0x1265 /* e: not offered */, 0x1970 /* p */};
    // The flag decides which of the two labels stands at row 7, column 33, and which letter works;
    // this is the reverse of the case above.
    run([&](Frame& f) { return runFileManagementBox(f, false); });
    EXPECT_EQ(result, MODE_COMPRESS);
    EXPECT_EQ(screen[7].substr(33, 8), "comPress");
}

TEST_F(BoxTest, HighlightCoversTheWholeJoinedItem) {
    std::vector<uint8_t> bar;
    script = {KEY_ENTER};
    FunctionTable table;
    table.activate = [&](Frame& f) { result = runOutputBox(f, menu); };
    // Built here instead of through run, whose hook records characters and not attributes.
    testing::FrameHarness h(testing::HarnessOptions{}, table);
    h.scripted.script = {KEY_ENTER};
    h.scripted.beforeEachKey = [&] {
        // Reads 25 cells, one more than the 24 characters of the first item, so that the end of
        // the bar is seen too: columns 27 to 50 are highlighted and 51 is not.
        for (int c = 27; c < 52; ++c) bar.push_back(h.attribute(5, c));
    };
    h.call(9);
    // A second key wait would add another 25 cells, so this also proves that one Enter was enough.
    ASSERT_EQ(bar.size(), 25u);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(bar[i], HARNESS_HIGHLIGHT) << i;
    EXPECT_EQ(bar[24], HARNESS_INTERIOR);
    EXPECT_EQ(h.attribute(5, 27), 0x07) << "the box's region is given back after the choice";
}

} // namespace
} // namespace retka::module
