// The function flow through the full build, screen by screen: what each main bar item leads
// through, what the flow remembers, the summary and the REPEAT dialog.
#include "module/frame/blocks.h"
#include "module/frame/console.h"
#include "module/frame/keys.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

#include <fstream>

namespace retka::module {
namespace {

using testing::keyOf;

constexpr KeyCode KEY_ALT_F = 0x2100, KEY_ALT_A = 0x1E00, KEY_F8 = 0x4200, KEY_ALT_V = 0x2F00,
                  KEY_F6 = 0x4000, KEY_ALT_L = 0x2600;

class FlowTest : public ::testing::Test {
protected:
    FlowTest() {
        const std::pair<const char*, const char*> files[] = {
            {"ALPHA.TXT", "a cat sat on the mat\r\n"},
            {"BRAVO.TXT", "nothing here\r\n"},
            {"CHARLIE.TXT", "the cat and the dog\r\n"},
            {"DELTA.TXT", "dogs only\r\n"},
            {"ECHO.TXT", "birds\r\n"},
        };
        for (const auto& [name, text] : files) std::ofstream(harness.driveC / name) << text;
        harness.initialise();
        harness.scripted.beforeEachKey = [this] {
            std::vector<std::string> rows;
            for (int r = 0; r < 25; ++r) rows.push_back(harness.row(r));
            screens.push_back(rows);
            barColumns.push_back(highlightOnBar());
        };
    }
    int highlightOnBar() const {
        for (int c = 0; c < 80; ++c) {
            if (harness.attribute(1, c) == testing::HARNESS_HIGHLIGHT) return c;
        }
        return -1;
    }
    // Which screen the user saw before each key, by a text that only that screen has.
    std::vector<std::string> steps() const {
        std::vector<std::string> names;
        for (const auto& rows : screens) {
            auto has = [&](const char* text) {
                for (const auto& row : rows) {
                    if (row.find(text) != std::string::npos) return true;
                }
                return false;
            };
            if (has("ENTER TEXT TO GO FOR"))
                names.push_back("text");
            else if (has("ENTER OR EDIT DRIVE\\PATH NAME"))
                names.push_back("path");
            else if (has("Select Source Files"))
                names.push_back("list");
            else if (has(" OUTPUT "))
                names.push_back("output");
            else if (has(" REPEAT "))
                names.push_back("repeat");
            else if (has("SUMMARY"))
                names.push_back("summary");
            else if (has("Esc  : Stop/Summary") || has("Top/Bottom of File"))
                names.push_back("viewer");
            else if (has(" Retka Main Menu "))
                names.push_back("bar");
            else
                names.push_back("?");
        }
        return names;
    }
    void clear() {
        screens.clear();
        barColumns.clear();
    }
    testing::ModuleHarness harness;
    std::vector<std::vector<std::string>> screens;
    std::vector<int> barColumns;
};

TEST_F(FlowTest, RetkaItRightAfterStartUpLeadsThroughSelectionOutputAndText) {
    harness.keys({keyOf('r'), KEY_ENTER, keyOf('a'), KEY_ENTER, keyOf('v'), KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_EQ(steps(),
              (std::vector<std::string>{"bar", "path", "list", "list", "output", "text", "bar"}));
    EXPECT_TRUE(harness.scripted.script.empty());
}

TEST_F(FlowTest, EscInTheOutputBoxPutsTheBarOnText) {
    harness.keys({KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, keyOf('r'), KEY_ENTER, keyOf('a'), KEY_ENTER,
                  KEY_ESC, keyOf('q')});
    harness.call(4);
    ASSERT_EQ(steps().back(), "bar");
    EXPECT_EQ(steps()[steps().size() - 2], "output");
    EXPECT_EQ(barColumns.back(), 3) << "Text?";
}

TEST_F(FlowTest, BrowseThenTextClearsTheModeSoTheOutputBoxComesBeforeTheRun) {
    // Browse every file: the viewer for each, Esc stops, the summary, Esc to the bar.
    harness.keys({keyOf('r'), KEY_ENTER, keyOf('a'), KEY_ENTER, keyOf('b'), KEY_ESC, KEY_ESC});
    // Retka It again: browse is remembered and asks for text next time; entering text clears
    // the browse mode, so the OUTPUT box follows.
    harness.keys({keyOf('r')});
    harness.type("cat");
    harness.keys({KEY_ALT_F, KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    const std::vector<std::string> expected = {"bar",    "path",    "list",   "list", "output",
                                               "viewer", "summary", "bar",    "text", "text",
                                               "text",   "text",    "output", "bar"};
    EXPECT_EQ(steps(), expected);
}

TEST_F(FlowTest, RepeatAfterBrowseHasNoItemCAndCDoesNothing) {
    harness.keys({keyOf('r'), KEY_ENTER, keyOf('a'), KEY_ENTER, keyOf('b'), KEY_ESC, keyOf('r'),
                  keyOf('c'), KEY_ESC /* as Esc on the summary */, keyOf('q')});
    harness.call(4);
    auto names = steps();
    auto repeat = std::find(names.begin(), names.end(), "repeat");
    ASSERT_NE(repeat, names.end());
    const auto& rows = screens[repeat - names.begin()];
    EXPECT_EQ(rows[10].substr(22, 17), "A. Pick new files");
    EXPECT_EQ(rows[12].substr(22, 20), "B. Repeat same files");
    EXPECT_EQ(rows[14].substr(22, 2), "  ") << "no item C";
    EXPECT_EQ(rows[8].substr(31, 8), " REPEAT ");
    EXPECT_EQ(*(repeat + 1), "repeat") << "C did nothing";
    EXPECT_TRUE(harness.scripted.script.empty()) << ::testing::PrintToString(names);
}

TEST_F(FlowTest, ChangeTextWithFilesWithFindsKeepsExactlyThoseFiles) {
    harness.keys({keyOf('t')});
    harness.type("cat");
    harness.keys({KEY_ALT_F, KEY_ENTER, keyOf('a'), KEY_ENTER, keyOf('s')});
    // The summary of five files, two with finds; R, then item C.
    harness.keys({keyOf('r'), keyOf('c')});
    harness.keys({KEY_ALT_F, KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    auto names = steps();
    std::vector<size_t> summaries;
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == "summary") summaries.push_back(i);
    }
    ASSERT_GE(summaries.size(), 2u);
    const auto& first = screens[summaries.front()];
    EXPECT_EQ(first[4].substr(0, 22), " ALPHA    TXT        1");
    EXPECT_EQ(first[5].substr(0, 22), " BRAVO    TXT        0");
    EXPECT_EQ(first[8].substr(0, 22), " ECHO     TXT        0");
    EXPECT_EQ(first[21].substr(62, 18), "Total Finds:     2");
    const auto& second = screens[summaries.back()];
    EXPECT_EQ(second[4].substr(0, 22), " ALPHA    TXT        1");
    EXPECT_EQ(second[5].substr(0, 22), " CHARLIE  TXT        1");
    EXPECT_EQ(second[6].substr(0, 13), std::string(13, ' ')) << "only the two with finds";
    EXPECT_TRUE(harness.scripted.script.empty()) << ::testing::PrintToString(names);
}

} // namespace
} // namespace retka::module

namespace retka::module {
namespace {

TEST(StartupRun, CommandLineTextRunsAtTheFirstActivationWithoutAQuestion) {
    testing::ModuleHarness harness;
    std::ofstream(harness.driveC / "ONE.TXT") << "a cat\r\n";
    std::ofstream(harness.driveC / "TWO.TXT") << "no\r\n";
    harness.segment.setCommandTail(" /VS \"cat\"");
    harness.initialise();
    std::vector<std::string> firstRows;
    harness.scripted.beforeEachKey = [&] {
        firstRows.push_back(harness.row(1, 32, 7) + "|" + harness.row(4, 0, 22) + "|" +
                            harness.row(5, 0, 22));
    };
    harness.keys({KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(9), RESULT_DONE);
    ASSERT_EQ(firstRows.size(), 2u);
    EXPECT_EQ(firstRows[0], "SUMMARY| ONE      TXT        1| TWO      TXT        0")
        << "the summarize run over the directory, at once";
    EXPECT_TRUE(harness.scripted.script.empty());

    // The request ran once: the next activation is a normal one.
    std::string title;
    harness.scripted.beforeEachKey = [&] {
        if (title.empty()) title = harness.row(3, 21, 22);
    };
    harness.keys({KEY_ESC, keyOf('q')});
    harness.call(9);
    EXPECT_EQ(title, " ENTER TEXT TO GO FOR ");
}

} // namespace
} // namespace retka::module

namespace retka::module {
namespace {

TEST_F(FlowTest, WriteAllFindsToDiskFileWritesTheHeaderAndARecordPerFind) {
    harness.keys({keyOf('t')});
    harness.type("cat");
    harness.keys({KEY_ALT_F, KEY_ENTER, keyOf('a'), KEY_ENTER, keyOf('w'),
                  KEY_ENTER /* TEXT OUTPUT */, KEY_ENTER /* target path */});
    harness.type("FINDS");
    harness.keys({KEY_ENTER, KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty());
    auto names = steps();
    auto summary = std::find(names.begin(), names.end(), "summary");
    ASSERT_NE(summary, names.end());
    const auto& rows = screens[summary - names.begin()];
    EXPECT_EQ(rows[0].substr(32, 14), "Export Results");
    EXPECT_EQ(rows[23].substr(58, 21), "B: Browse Output File");

    std::ifstream in(harness.driveC / "FINDS.QVD", std::ios::binary);
    ASSERT_TRUE(in) << "the export file is on drive C:";
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("EXPORT File for the Following Search Text\r\n", 0), 0u);
    EXPECT_NE(text.find("FILE: C:\\ALPHA.TXT\r\nLINE:      1\r\na cat sat on the mat"),
              std::string::npos);
    EXPECT_NE(text.find("FILE: C:\\CHARLIE.TXT\r\n"), std::string::npos);
    EXPECT_EQ(text.find("BRAVO"), std::string::npos) << "only files with finds";
    // Not viewed, each of the two finds only clicks.
    std::vector<uint32_t> tones;
    for (const auto& tone : harness.machine.speaker.tones()) tones.push_back(tone.passes);
    EXPECT_EQ(tones, (std::vector<uint32_t>{CLICK_PASSES, CLICK_PASSES}));
}

// With every subdirectory and no file marked in the start directory, finds made below it
// lead to the summary and its S, not to "No successful finds.".
TEST_F(FlowTest, FindsOnlyInSubdirectoriesEndWithTheSummary) {
    std::filesystem::create_directories(harness.driveC / "SUB");
    std::ofstream(harness.driveC / "SUB" / "KITTEN.TXT") << "one cat\r\n";
    harness.keys({keyOf('t')});
    harness.type("cat");
    harness.keys({KEY_ALT_F, KEY_ENTER /* path */, KEY_ALT_A, KEY_ENTER, keyOf('s'),
                  keyOf('s') /* the subdirectory files */, KEY_ESC, KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty());
    auto names = steps();
    auto summary = std::find(names.begin(), names.end(), "summary");
    ASSERT_NE(summary, names.end()) << ::testing::PrintToString(names);
    const auto& rows = screens[summary - names.begin()];
    EXPECT_EQ(rows[1].substr(32, 7), "SUMMARY");
    EXPECT_EQ(rows[23].substr(0, 33), "S: Show files from Subdirectories");
    EXPECT_EQ(rows[12].find("No successful finds."), std::string::npos);
    const auto& listed = screens[summary - names.begin() + 1];
    EXPECT_EQ(listed[4].substr(3, 7), "C:\\SUB\\");
    EXPECT_EQ(listed[5].substr(6, 18), "KITTEN.TXT       1");
}

// In the target drive\path dialog, Alt-V and F6 show the files already in the target
// directory, to look at only; the dialog comes back after the list.
TEST_F(FlowTest, AltVAndF6InTheTargetDialogShowTheTargetDirectory) {
    std::filesystem::create_directories(harness.driveC / "OUT");
    std::ofstream(harness.driveC / "OUT" / "OLD.QVD") << "old export\r\n";
    std::ofstream(harness.driveC / "OUT" / "EMPTY.QVD");
    harness.keys({keyOf('t')});
    harness.type("cat");
    harness.keys({KEY_ALT_F, KEY_ENTER, keyOf('a'), KEY_ENTER, keyOf('v'), keyOf('e'), keyOf('d')});
    harness.keys({KEY_END});
    harness.type("OUT");
    // The dialog cancelled, the find again: Esc to the summary, Esc to the main bar.
    harness.keys({KEY_ALT_V, KEY_ESC, KEY_F6, KEY_ENTER, KEY_ESC, KEY_ESC, KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty()) << ::testing::PrintToString(steps());
    std::vector<size_t> lists;
    for (size_t i = 0; i < screens.size(); ++i) {
        if (screens[i][1].find("Confirm Target Directory") != std::string::npos) lists.push_back(i);
    }
    ASSERT_EQ(lists.size(), 2u) << "Alt-V and F6";
    for (size_t shown : lists) {
        SCOPED_TRACE(shown);
        const auto& rows = screens[shown];
        EXPECT_EQ(rows[1].substr(24, 24), "Confirm Target Directory");
        EXPECT_EQ(rows[2].substr(0, 13), "Path: C:\\OUT\\");
        EXPECT_EQ(rows[4].substr(1, 21), "EMPTY    QVD        0") << "zero-length files too";
        EXPECT_EQ(rows[5].substr(1, 12), "OLD      QVD");
        EXPECT_EQ(rows[23].substr(63, 16), "Esc  : Cancel   ");
        const auto& after = screens[shown + 1];
        EXPECT_NE(after[10].find(" ENTER OR EDIT TARGET DRIVE\\PATH "), std::string::npos)
            << "the dialog again";
    }
    EXPECT_FALSE(std::filesystem::exists(harness.driveC / "OUT" / "FINDS.QVD"));
}

// B in the file list browses as the Browse function: a passage marked with E goes to an
// export file, and the list then offers to browse that file.
TEST_F(FlowTest, BrowseFromTheFileListExportsAPassageAndOffersItsFile) {
    harness.keys({keyOf('t')});
    harness.type("cat");
    harness.keys({KEY_ALT_F, KEY_ENTER, keyOf('b')});
    // In ALPHA: E, Disk File, the path, the name, the block "a cat", Esc back to the list.
    harness.keys({keyOf('e'), keyOf('d'), KEY_ENTER});
    harness.type("SCRATCH");
    harness.keys({KEY_ENTER, keyOf('e'), KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, keyOf('e'),
                  KEY_ESC, keyOf('y'), KEY_ESC, KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty()) << ::testing::PrintToString(steps());
    std::ifstream in(harness.driveC / "SCRATCH.QVD", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "EXPORT File for the Following Search Text\r\n \r\n   cat\r\n"
                    "|-------------------\r\na cat\r\n");
    auto asked = std::find_if(screens.begin(), screens.end(), [](const auto& rows) {
        return rows[12].substr(10, 27) == "Browse scratch file (Y/N)? ";
    });
    ASSERT_NE(asked, screens.end()) << "the question on the list";
    EXPECT_EQ((*asked)[12].substr(37, 1), "Y");
    EXPECT_NE((*asked)[1].find("Select Source Files"), std::string::npos);
    const auto& browsed = *(asked + 1);
    EXPECT_EQ(browsed[4].substr(0, 41), "EXPORT File for the Following Search Text")
        << "Y browsed it";
    EXPECT_EQ(browsed[8].substr(0, 5), "a cat");
    EXPECT_NE((*(asked + 2))[1].find("Select Source Files"), std::string::npos) << "the list again";
}

// Alt-L with a typed file specification: Locate Files walks the directory and every one below
// it without text or OUTPUT box, and shows the files found at once.
TEST_F(FlowTest, LocateFilesListsTheMatchingFilesOfEveryDirectory) {
    std::filesystem::create_directories(harness.driveC / "SUB" / "DEEP");
    std::ofstream(harness.driveC / "SUB" / "NOTE.DOC") << "not a match\r\n";
    std::ofstream(harness.driveC / "SUB" / "DEEP" / "KITTEN.TXT") << "one cat\r\n";
    std::vector<uint8_t> boxAttributes;
    harness.keys({keyOf('d'), KEY_END});
    harness.type("*.TXT");
    harness.keys({KEY_ALT_L, KEY_ESC, keyOf('q')});
    harness.scripted.beforeEachKey = [&] {
        std::vector<std::string> rows;
        for (int r = 0; r < 25; ++r) rows.push_back(harness.row(r));
        screens.push_back(rows);
        if (rows[22].find("Esc: Exit") != std::string::npos) {
            boxAttributes = {harness.attribute(3, 0), harness.attribute(4, 3),
                             harness.attribute(22, 3)};
        }
    };
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty()) << ::testing::PrintToString(steps());
    ASSERT_GE(screens.size(), 3u);
    const auto& rows = screens[screens.size() - 2]; // before Esc
    struct Line {
        int row, column;
        const char* text;
    };
    const Line lines[] = {
        {0, 32, "Locate Files"},
        {1, 32, "SUMMARY"},
        {4, 3, "C:\\"},
        {5, 6, "ALPHA.TXT"},
        {9, 6, "ECHO.TXT"},
        {10, 3, "C:\\SUB\\DEEP\\"},
        {11, 6, "KITTEN.TXT     "},
        {22, 3, "Esc: Exit"},
        {22, 60, "    6"},
        {22, 66, "Files"},
        {23, 3, "Arrows, PgUp, PgDn"},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.text);
        EXPECT_EQ(rows[line.row].substr(line.column, std::string(line.text).size()), line.text);
    }
    EXPECT_EQ(rows[12].substr(1, 70), std::string(70, ' ')) << "no directory without a file";
    EXPECT_EQ(rows[21].substr(0, 40).find("File Skipped"), std::string::npos);
    // The list's box: border, interior, and the key name of its help line.
    EXPECT_EQ(boxAttributes,
              (std::vector<uint8_t>{testing::HARNESS_BORDER, testing::HARNESS_INTERIOR,
                                    testing::HARNESS_INTERIOR ^ 0x08}));
    for (const auto& name : steps()) {
        EXPECT_NE(name, "text");
        EXPECT_NE(name, "output");
    }
    EXPECT_EQ(steps().back(), "bar") << "Esc leaves the function";
}

// The walk lists every file: more than the file table holds is no reason to stop and say so.
TEST_F(FlowTest, LocateFilesListsMoreFilesThanTheTableHolds) {
    for (int i = 0; i < 101; ++i) {
        std::ofstream(harness.driveC / ("F" + std::to_string(1000 + i) + ".TXT")) << "x\r\n";
    }
    harness.keys({keyOf('d'), KEY_END});
    harness.type("*.TXT");
    harness.keys({KEY_ALT_L, KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty());
    ASSERT_GE(screens.size(), 2u);
    const auto& rows = screens[screens.size() - 2];
    EXPECT_EQ(rows[22].substr(60, 11), "  106 Files") << "the five samples and the 101";
    for (const auto& shown : screens) {
        EXPECT_EQ(shown[12].find("Entries Exceed"), std::string::npos);
    }
}

// "View?" with nothing chosen: the OUTPUT box first, then the text and the files.
TEST_F(FlowTest, ViewShowsTheOutputBoxBeforeTheMissingSteps) {
    harness.keys({keyOf('v'), keyOf('s')});
    harness.type("cat");
    harness.keys({KEY_ALT_F, KEY_ENTER, keyOf('a'), KEY_ENTER, KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty());
    EXPECT_EQ(steps(), (std::vector<std::string>{"bar", "output", "text", "text", "text", "text",
                                                 "path", "list", "list", "summary", "bar"}));
    EXPECT_EQ(screens[9][0].substr(32, 9), "Summarize");
}

// The EXPORT box opened from a find and cancelled leaves the run header as it was, the
// file's name included.
TEST_F(FlowTest, TheRunHeaderKeepsTheFileNameAfterTheExportBox) {
    harness.keys({keyOf('t')});
    harness.type("cat");
    harness.keys({KEY_ALT_F, KEY_ENTER, keyOf('a'), KEY_ENTER, keyOf('v')});
    // At ALPHA's find, and at CHARLIE's: the box opened with E, then with F8, and cancelled.
    harness.keys({keyOf('e'), KEY_ESC, KEY_ENTER, KEY_F8, KEY_ESC, KEY_ESC, KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty());
    ASSERT_EQ(screens.size(), 17u);
    struct Seen {
        size_t screen;
        const char* name;
    };
    // Screens 9 and 12 show the finds before the box, 11 and 14 after it.
    const Seen seen[] = {
        {9, "ALPHA.TXT   "}, {11, "ALPHA.TXT   "}, {12, "CHARLIE.TXT "}, {14, "CHARLIE.TXT "}};
    for (const Seen& s : seen) {
        SCOPED_TRACE(s.screen);
        EXPECT_EQ(screens[s.screen][1].substr(32, 12), s.name);
        EXPECT_EQ(screens[s.screen][0].substr(32, 9), "View Find");
    }
}

// A Write run offers its export file for browsing only when the file holds a find: the
// summary's row 23 from column 58, and whether B browsed the file.
class WriteRunOfferTest : public FlowTest {
protected:
    void writeRun(const char* text, std::initializer_list<KeyCode> onSummary) {
        harness.keys({keyOf('t')});
        harness.type(text);
        harness.keys({KEY_ALT_F, KEY_ENTER, keyOf('a'), KEY_ENTER, keyOf('w'),
                      KEY_ENTER /* TEXT OUTPUT */, KEY_ENTER /* target path */});
        harness.type("FINDS");
        harness.keys({KEY_ENTER});
        harness.keys(onSummary);
        harness.keys({keyOf('q')});
        EXPECT_EQ(harness.call(4), RESULT_DONE);
        EXPECT_TRUE(harness.scripted.script.empty());
        auto names = steps();
        auto summary = std::find(names.begin(), names.end(), "summary");
        ASSERT_NE(summary, names.end());
        offer = screens[summary - names.begin()][23].substr(58, 21);
        browsed = std::any_of(screens.begin(), screens.end(), [](const auto& shown) {
            return shown[4].rfind("EXPORT File", 0) == 0;
        });
    }
    std::string offer;
    bool browsed = false;
};

TEST_F(WriteRunOfferTest, AfterFindsWereWritten) {
    writeRun("cat", {keyOf('b'), KEY_ESC, KEY_ESC});
    EXPECT_EQ(offer, "B: Browse Output File");
    EXPECT_TRUE(browsed);
}

TEST_F(WriteRunOfferTest, NotForAHeaderAlone) {
    writeRun("zzz", {keyOf('b'), KEY_ESC});
    EXPECT_EQ(offer, std::string(21, ' '));
    EXPECT_FALSE(browsed) << "B does nothing";
    std::ifstream in(harness.driveC / "FINDS.QVD", std::ios::binary);
    EXPECT_TRUE(in) << "the header was written all the same";
}

// A View that exported a marked block offers the file on its summary as well.
TEST_F(FlowTest, ViewThatExportedABlockBrowsesItsFile) {
    harness.keys({keyOf('t')});
    harness.type("cat");
    harness.keys({KEY_ALT_F, KEY_ENTER, keyOf('a'), KEY_ENTER, keyOf('v')});
    // At the find: E, Disk File, the path, the name, the block "a cat", Esc to the summary.
    harness.keys({keyOf('e'), keyOf('d'), KEY_ENTER});
    harness.type("MARKED");
    harness.keys({KEY_ENTER, keyOf('e'), KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, keyOf('e'),
                  KEY_ESC, keyOf('b'), KEY_ESC, KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty());
    std::ifstream in(harness.driveC / "MARKED.QVD", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "EXPORT File for the Following Search Text\r\n \r\n   cat\r\n"
                    "|-------------------\r\na cat\r\n");
    auto browsed = std::find_if(screens.begin(), screens.end(), [](const auto& rows) {
        return rows[4].rfind("EXPORT File", 0) == 0;
    });
    ASSERT_NE(browsed, screens.end()) << "B browsed the file";
    EXPECT_NE((browsed - 1)->at(23).find("B: Browse Output File"), std::string::npos);
    EXPECT_EQ(browsed->at(8).substr(0, 5), "a cat");
}

TEST_F(FlowTest, BrowseOutputFileShowsTheExportFileJustWritten) {
    harness.keys({keyOf('t')});
    harness.type("dog");
    harness.keys({KEY_ALT_F, KEY_ENTER, keyOf('a'), KEY_ENTER, keyOf('w'),
                  KEY_ENTER /* TEXT OUTPUT */, KEY_ENTER /* target path */});
    harness.type("FINDS");
    harness.keys({KEY_ENTER, keyOf('b'), KEY_ESC, KEY_ESC, keyOf('q')});
    EXPECT_EQ(harness.call(4), RESULT_DONE);
    EXPECT_TRUE(harness.scripted.script.empty());
    // The viewer keeps the summary's rows 0-3 above the file.
    auto browsed = std::find_if(screens.begin(), screens.end(), [](const auto& rows) {
        return rows[4].rfind("EXPORT File", 0) == 0;
    });
    ASSERT_NE(browsed, screens.end());
    EXPECT_NE((browsed - 1)->at(23).find("B: Browse Output File"), std::string::npos)
        << "B on the summary";
    EXPECT_NE((browsed + 1)->at(21).find("Total Finds:"), std::string::npos)
        << "Esc goes back to it";
    const auto& rows = *browsed;
    // The file as plain text, from its first line.
    EXPECT_EQ(rows[4].substr(0, 41), "EXPORT File for the Following Search Text");
    EXPECT_EQ(rows[6].substr(0, 6), "   dog");
    EXPECT_EQ(rows[7].substr(0, 20), "|-------------------");
    EXPECT_EQ(rows[8].substr(0, 20), "FILE: C:\\CHARLIE.TXT");
}

} // namespace
} // namespace retka::module
