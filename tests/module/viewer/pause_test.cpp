// P in the viewer when the resident program allows pausing: the run is parked inside the
// file, the module returns, and at the next activation Y goes on at the same find with the
// same counters (the file opened again), while N throws the run away with its scratch file.
#include "tests/module/viewer/viewer_fixture.h"

namespace retka::module {
namespace {

constexpr const char* SCRATCH = "C:\\RETKA##.%%%";

// A pause makes the activation return while the body is still parked inside reviewFile(), so what
// the body reports is kept in members that a later activation can still fill in.
class PausingViewerTest : public ViewerTest {
protected:
    explicit PausingViewerTest(uint16_t paragraphs = 4) : ViewerTest(paragraphs, 1) {}

    // The View function on one file inside the first call; `finished` once it returned.
    uint16_t startReview(const std::string& text, std::initializer_list<KeyCode> keys) {
        harness.keys(keys);
        // The text is captured by value because the body may go on in a later activation, after
        // startReview() and its arguments are gone.
        return inActivation([this, text] {
            ScanSetup setup = setupFor("PAUSED.TXT", text);
            FileScan scan(frame());
            ASSERT_EQ(scan.start(setup), ScanStart::Ready);
            Matcher matcher;
            ViewingHooks hooks;
            // Puts a title on row 0 at column 32, which gives the tests something to look for when
            // the run's rows are drawn again after a pause.
            hooks.drawRunScreen = [](Frame& f) { f.console.showRecord({0, 32, "View Find"}); };
            result = reviewFile(frame(), scan, matcher, requestFor("target"), hooks);
            finished = true;
            // The handle is taken from the scan, not from the setup: a pause closes the file and
            // the resumed run opens it again.
            harness.machine.dos.close(scan.sourceHandle());
        });
    }
    // The file counts as present when DOS can report its attributes; their value is not used.
    bool scratchExists() {
        uint8_t attribute = 0;
        return harness.machine.dos.getAttributes(SCRATCH, attribute) == platform::DOS_OK;
    }

    ReviewResult result;
    // Set after reviewFile() returns, so it stays false both while the run is parked and when the
    // run is thrown away.
    bool finished = false;
};

// Line numbers count from 1. The word stands at column 2 of a find's line, after "a ", which is
// where the tests expect the mark.
std::string findsOnLines(std::initializer_list<int> lines, int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        const bool find = std::find(lines.begin(), lines.end(), i) != lines.end();
        text += (find ? "a target on line " : "plain line ") + std::to_string(i) + "\r\n";
    }
    return text;
}

TEST_F(PausingViewerTest, YesGoesOnAtTheSameFindWithTheSameCounters) {
    const uint16_t paused = startReview(findsOnLines({3, 15, 28}, 40), {KEY_ENTER, keyOf('p')});
    EXPECT_EQ(paused, RESULT_DONE);
    EXPECT_TRUE(frame().functionSuspended());
    EXPECT_FALSE(finished);
    EXPECT_EQ(frame().state.source_handle, HANDLE_SUSPENDED) << "the file is closed while paused";
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(snapshots[1].rows[23].substr(32, 19), "P: Pause from Retka");
    // A copy, because the list is cleared before the run is resumed.
    const Snapshot beforePause = snapshots[1];

    snapshots.clear();
    harness.keys({keyOf('y'), KEY_ENTER, KEY_ESC});
    // Called directly and not through inActivation(), which would replace the stored body while
    // the parked one still has to finish.
    harness.call(FN_ACTIVATE);
    EXPECT_TRUE(finished);
    EXPECT_EQ(result.end, ViewingEnd::Stop);
    EXPECT_EQ(result.hitCount, 3u);
    ASSERT_EQ(snapshots.size(), 3u);
    bool asked = false;
    for (const std::string& row : snapshots[0].rows) {
        asked = asked || row.find("Resume Previous Function (Y/N)?:") != std::string::npos;
    }
    EXPECT_TRUE(asked);
    const Snapshot& resumed = snapshots[1];
    EXPECT_EQ(resumed.rows[0].substr(32, 9), "View Find") << "the run's rows drawn again";
    EXPECT_EQ(resumed.rows[0].substr(54, 11), "Hit :     2");
    EXPECT_EQ(resumed.rows[1].substr(54, 11), "Line:    15");
    EXPECT_EQ(resumed.page(), beforePause.page());
    EXPECT_EQ(markedCells(resumed), markedCells(beforePause));
    // The text area starts at row 4, so row 6 is the third row of the page.
    EXPECT_EQ(markedCells(resumed), (std::vector<std::pair<int, int>>{{6, 2}}));
    EXPECT_EQ(snapshots[2].rows[0].substr(54, 11), "Hit :     3") << "the search went on";
    EXPECT_EQ(snapshots[2].rows[1].substr(54, 11), "Line:    28");
}

TEST_F(PausingViewerTest, BrowsingPausedGoesOnAtTheSamePage) {
    const std::string text = numberedLines(80);
    harness.keys({KEY_PGDN, KEY_PGDN, keyOf('P')});
    // Starts as a value that Esc does not give, so the Stop expected below must come from the
    // resumed browseFile().
    ViewingEnd end = ViewingEnd::EndOfFile;
    // Capturing by reference works here because the text and the end belong to the test itself and
    // outlive both activations.
    inActivation([&] {
        ScanSetup setup = setupFor("BROWSE.TXT", text);
        FileScan scan(frame());
        ASSERT_EQ(scan.start(setup), ScanStart::Ready);
        end = browseFile(frame(), scan);
        harness.machine.dos.close(scan.sourceHandle());
    });
    EXPECT_TRUE(frame().functionSuspended());
    snapshots.clear();
    harness.keys({keyOf('Y'), KEY_DOWN, KEY_ESC});
    harness.call(FN_ACTIVATE);
    EXPECT_EQ(end, ViewingEnd::Stop);
    ASSERT_EQ(snapshots.size(), 3u);
    const std::vector<std::string> rows = displayRows(text);
    // Two pages of 17 rows put index 34 on top; Down after the pause then makes it 35.
    EXPECT_EQ(snapshots[1].page(), pageAt(rows, 34));
    EXPECT_EQ(snapshots[2].page(), pageAt(rows, 35)) << "read again through the reopened file";
}

class PausingLargeFileTest : public PausingViewerTest {
protected:
    PausingLargeFileTest() : PausingViewerTest(1) {} // blocks of 15 bytes
};

TEST_F(PausingLargeFileTest, NoThrowsThePausedRunAwayAndDeletesTheKeptScratchFile) {
    const std::string text = findsOnLines({3}, 300);
    // The scratch file appears above 250 blocks. These 300 lines make 4698 bytes, or 314 blocks of
    // 15, and a text cut below the limit would leave nothing to check.
    ASSERT_GT(text.size(), 251u * 15);
    startReview(text, {keyOf('P')});
    EXPECT_TRUE(frame().functionSuspended());
    EXPECT_TRUE(scratchExists()) << "closed and kept while paused";

    harness.keys({keyOf('n')});
    harness.call(FN_ACTIVATE);
    EXPECT_FALSE(frame().functionSuspended());
    // The flag is set by the statement after reviewFile(), so false shows that the body was not
    // carried on to its normal end.
    EXPECT_FALSE(finished) << "never went on";
    EXPECT_FALSE(scratchExists());
}

TEST_F(PausingLargeFileTest, YesReopensTheScratchFileAndPagesBackToTheTop) {
    const std::string text = findsOnLines({3}, 300);
    // Pausing on the last page makes Home after the resume go back over the whole file, through
    // blocks recorded before the pause.
    startReview(text, {KEY_END, keyOf('P')});
    snapshots.clear();
    harness.keys({keyOf('Y'), KEY_HOME, KEY_ESC});
    harness.call(FN_ACTIVATE);
    EXPECT_TRUE(finished);
    ASSERT_EQ(snapshots.size(), 3u);
    const std::vector<std::string> rows = displayRows(text);
    // The 300 lines take one row each, so the last page starts at index 283.
    EXPECT_EQ(snapshots[1].page(), pageAt(rows, rows.size() - 17));
    EXPECT_EQ(snapshots[2].page(), pageAt(rows, 0));
    EXPECT_FALSE(scratchExists()) << "deleted when the file is done with";
}

} // namespace
} // namespace retka::module
