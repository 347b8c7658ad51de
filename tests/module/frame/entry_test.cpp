// The module entry: function codes against result codes, the suspended function and the
// transfer of text, with a build's actions replaced by functions of the test.
#include "module/frame/frame.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using testing::HARNESS_CALL_BLOCK;
using testing::ModuleHarness;

// Calls a module's frame by numeric code and checks the result code, the call block in the
// harness's segment and the log of actions. The harness loads a TestImage, which passes calls
// straight to its Frame; the frame's table holds lambdas that write to the log, and the activation
// also runs whatever the test has put in function. Such a function can stop in the middle and hand
// a result back, and a later call carries on from that point, in some cases only after a question
// answered from scripted keys. start() has to come before the first call.
constexpr uint16_t TEST_IMAGE_PARAGRAPHS = 0x0800;

// The frame is a public member so that the fixture can look at its state, buffers and profile
// between calls.
class TestImage final : public ModuleImage {
public:
    TestImage(const ModuleLoad& load, FunctionTable table)
        : frame(load, std::move(table), TEST_IMAGE_PARAGRAPHS) {}
    uint16_t call(uint16_t code, uint16_t block) override { return frame.call(code, block); }
    Frame frame;
};

class EntryTest : public ::testing::Test {
protected:
    // Loading and initialising are separate because the memory test needs the value that
    // initialise() returns.
    void start(testing::HarnessOptions options = {}) {
        load(options);
        harness->initialise();
    }
    void load(testing::HarnessOptions options) {
        harness = std::make_unique<ModuleHarness>(
            [this](const ModuleLoad& load) {
                auto image = std::make_unique<TestImage>(load, table());
                // The frame lives inside the heap-allocated image, so this pointer stays good when
                // the unique_ptr is handed over, but no longer than the image itself. Each load()
                // sets it anew.
                frame = &image->frame;
                return image;
            },
            options);
    }
    FunctionTable table() {
        FunctionTable t;
        t.mainBar = [this](Frame&) { log += "bar;"; };
        // The lambda reads function when it runs, not when the table is built, so a test may set
        // it after start(). The log entry comes first and is there even if the function suspends.
        // An empty function is skipped, since calling an empty std::function throws.
        t.activate = [this](Frame& f) {
            log += "activate;";
            if (function) function(f);
        };
        t.utilities = [this](Frame& f) {
            log += "utilities;";
            // This is the result 8 that makes a following code 3 show the bar.
            f.state.result_code = RESULT_OPTIONS;
        };
        t.configuration = [this](Frame& f) {
            log += "configuration;";
            f.state.result_code = RESULT_OPTIONS;
        };
        return t;
    }
    uint16_t call(uint16_t code) { return harness->call(code); }

    std::unique_ptr<ModuleHarness> harness;
    Frame* frame = nullptr;
    std::string log;
    std::function<void(Frame&)> function;
};

TEST_F(EntryTest, CodesLeadToTheirActions) {
    start();
    function = [](Frame& f) { f.state.result_code = RESULT_OPTIONS; };
    struct Case {
        uint16_t code;
        const char* action;
    };
    // Code 3 right after result 8 shows the bar; after anything else it is code 9.
    const Case cases[] = {{9, "activate;"}, {3, "bar;"},   {3, "activate;"}, {4, "bar;"},
                          {8, "bar;"},      {12, "bar;"},  {10, "utilities;"}, {3, "bar;"},
                          {11, "configuration;"}, {1, "activate;"}, {2, "activate;"}};
    // One frame serves all rows, so their order matters. Code 9 leaves result 8, so the first 3
    // shows the bar; the bar leaves no 8, so the second 3 activates. Code 10 leaves 8 again, and
    // the 3 after it shows the bar once more.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code);
        log.clear();
        call(c.code);
        EXPECT_EQ(log, c.action);
    }
}

TEST_F(EntryTest, SelectionIsAskedAgainExceptBackFromTheOptionsMenu) {
    start();
    function = [](Frame& f) { f.state.result_code = RESULT_OPTIONS; };
    call(9);
    // Set by hand, as the test's function selects nothing; the calls below either keep this value
    // or reset it.
    frame->state.selection_state = SELECTION_VALID;
    call(3);
    EXPECT_EQ(frame->state.selection_state, SELECTION_VALID) << "code 3 after 8 keeps it";
    call(11);
    EXPECT_EQ(frame->state.selection_state, SELECTION_VALID) << "code 11 keeps it";
    // Code 11 has just left result 8 again, so it is code 4 itself that resets the selection, not
    // a missing 8.
    call(4);
    EXPECT_EQ(frame->state.selection_state, SELECTION_ASK_PATH);
}

TEST_F(EntryTest, PausedFunctionResumesExactlyWhereItStoppedAfterTheQuestion) {
    start();
    int calls = 0;
    function = [&](Frame& f) {
        // Worked out once, before the pause: 10 on the first run. A restart instead of a resume
        // would log "before;" again and then "after 20;".
        int local = ++calls * 10;
        log += "before;";
        // Control goes back to the caller of call() here, with this result; the next line runs
        // only when a later call resumes the function.
        f.suspendFunction(RESULT_DONE);
        log += "after " + std::to_string(local) + ";";
    };
    EXPECT_EQ(call(9), RESULT_DONE);
    EXPECT_EQ(log, "activate;before;");
    EXPECT_EQ(frame->state.source_handle, HANDLE_SUSPENDED);

    std::string question, answer;
    // The question is gone from the screen once the call returns, so it has to be read while the
    // key is awaited. Its 32 characters fill columns 24 to 55, and the Y in column 57 is already
    // there before any key is taken.
    harness->scripted.beforeEachKey = [&] {
        question = harness->row(6, 24, 32);
        answer = harness->row(6, 57, 1);
    };
    harness->keys({0x1559}); // Y
    log.clear();
    EXPECT_EQ(call(9), RESULT_DONE);
    EXPECT_EQ(question, "Resume Previous Function (Y/N)?:");
    EXPECT_EQ(answer, "Y");
    EXPECT_EQ(log, "after 10;") << "the function's own locals survived the pause";
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(frame->functionSuspended());
    EXPECT_EQ(harness->regions.depth(), 0u) << "the question's region is given back";
}

TEST_F(EntryTest, QuestionIgnoresOtherKeysAndEnterMeansYes) {
    start();
    function = [&](Frame& f) {
        f.suspendFunction(RESULT_DONE);
        log += "resumed;";
    };
    call(9);
    // The first two keys must leave the question standing and the third, Enter, answers it; the
    // empty script at the end proves that all three were read.
    harness->keys({0x1E61, KEY_ESC, 0x1C0D});
    log.clear();
    call(9);
    EXPECT_EQ(log, "resumed;");
    EXPECT_TRUE(harness->scripted.script.empty());
}

TEST_F(EntryTest, ResultFifteenResumesAtOnceAndCodesOneAndTwoActAsNine) {
    for (uint16_t next : {9, 1, 2}) {
        SCOPED_TRACE(next);
        log.clear();
        // Each pass builds a new harness and frame, so no suspended function is carried over from
        // the pass before.
        start();
        function = [&](Frame& f) {
            f.beginTransfer();
            f.transferText("text\r");
            f.endTransfer(RESULT_LAST_RETURN);
            log += "resumed;";
        };
        EXPECT_EQ(call(9), RESULT_LAST_RETURN);
        // The first word of the call block is the length of the text: four letters and the
        // carriage return make 5.
        EXPECT_EQ(harness->segment.word(HARNESS_CALL_BLOCK), 5);
        EXPECT_EQ(call(next), RESULT_DONE) << "no question: the script is empty";
        EXPECT_EQ(log, "activate;resumed;");
        EXPECT_EQ(frame->state.export_target, TARGET_CURRENT_PROGRAM);
    }
}

TEST_F(EntryTest, DecliningDiscardsTheFunctionAndIsNotAskedAgain) {
    start();
    bool discarded = false;
    int runs = 0;
    function = [&](Frame& f) {
        // The declined call activates the function a second time; returning here keeps it from
        // suspending again, which would bring a question in the third call.
        if (++runs > 1) return;
        f.state.selected_count = 3;
        // The second argument runs when the suspended function is thrown away. The count set above
        // is not zero, so the check for 0 below shows that declining resets it.
        f.suspendFunction(RESULT_DONE, [&] { discarded = true; });
        log += "resumed;";
    };
    call(9);
    harness->keys({0x316E}); // n
    log.clear();
    call(9);
    EXPECT_TRUE(discarded);
    EXPECT_EQ(frame->state.selected_count, 0);
    EXPECT_FALSE(frame->functionSuspended());
    EXPECT_EQ(log, "activate;") << "declined: the activation goes on as a new one";
    log.clear();
    call(9);
    EXPECT_EQ(log, "activate;") << "no second question: the script is empty";
}

TEST_F(EntryTest, TransferThatExactlyReachesTheLimitStopsThereWithResultOne) {
    start();
    // The text starts CALL_TEXT bytes into the block and must stop TRANSFER_SLACK bytes short of
    // the capacity; what remains is the longest chunk one call can hand out.
    const uint16_t room = testing::HARNESS_CAPACITY - TRANSFER_SLACK - CALL_TEXT;
    const std::string full(room, 'a');
    function = [&](Frame& f) {
        f.beginTransfer();
        // This fills the room to the last byte, so the call ends here with RESULT_MORE_TEXT and
        // "xyz" has to wait for the next one.
        f.transferText(full);
        f.transferText("xyz");
        f.endTransfer(RESULT_LAST_TEXT);
        log += "after transfer;";
    };
    auto text = [&](uint16_t length) {
        return std::string(reinterpret_cast<const char*>(
                               &harness->segment.bytes[HARNESS_CALL_BLOCK + CALL_TEXT]),
                           length);
    };
    EXPECT_EQ(call(9), RESULT_MORE_TEXT);
    EXPECT_EQ(harness->segment.word(HARNESS_CALL_BLOCK), room);
    EXPECT_EQ(text(room), full);
    EXPECT_EQ(harness->segment.byte(HARNESS_CALL_BLOCK + CALL_TEXT + room), 0)
        << "nothing is written past the limit";

    // Code 1 fetches the next chunk without a question. The chunk is written from the start of the
    // text area again, with its own length of 3.
    EXPECT_EQ(call(1), RESULT_LAST_TEXT);
    EXPECT_EQ(harness->segment.word(HARNESS_CALL_BLOCK), 3);
    EXPECT_EQ(text(3), "xyz");
    // The function now stands inside endTransfer and has not yet reached its last line.
    EXPECT_TRUE(frame->functionSuspended());

    harness->keys({0x1579}); // y: result 2 asks
    EXPECT_EQ(call(9), RESULT_DONE);
    EXPECT_EQ(log, "activate;after transfer;");
}

TEST_F(EntryTest, TransferEndingAtTheLimitHandsOutAnEmptyLastChunk) {
    start();
    const uint16_t room = testing::HARNESS_CAPACITY - TRANSFER_SLACK - CALL_TEXT;
    function = [&](Frame& f) {
        f.beginTransfer();
        // The pause comes as soon as the room is full, before the function can say that nothing
        // follows. The end therefore needs a call of its own, with length 0.
        f.transferText(std::string(room, 'b'));
        f.endTransfer(RESULT_LAST_TEXT);
    };
    EXPECT_EQ(call(9), RESULT_MORE_TEXT);
    EXPECT_EQ(harness->segment.word(HARNESS_CALL_BLOCK), room);
    EXPECT_EQ(call(2), RESULT_LAST_TEXT);
    EXPECT_EQ(harness->segment.word(HARNESS_CALL_BLOCK), 0);
}

TEST_F(EntryTest, MemoryRequirementFollowsBufferAndFileCounts) {
    struct Case {
        uint16_t paragraphs, files;
    };
    const Case cases[] = {{0x100, 100}, {1250, 500}, {125, 300}, {3750, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "B " << c.paragraphs << " N " << c.files);
        testing::HarnessOptions options;
        options.bufferParagraphs = c.paragraphs;
        options.maxFiles = c.files;
        load(options);
        uint32_t workArea = 0x2712 + 44u * c.files;
        // The division drops the remainder and the 1 moves on to the next paragraph. For 100 files
        // the work area is 10002 + 4400 = 14402 bytes, which gives 900 + 1 paragraphs, and with
        // the image's 2048 the first buffer starts at 2949.
        uint32_t buffer1 = TEST_IMAGE_PARAGRAPHS + workArea / 16 + 1; // from the code segment
        // The first buffer takes one paragraph more than the others, and one more is added at the
        // end: for 0x100 paragraphs 2950 + 768 + 1 = 3719.
        uint32_t expected = (buffer1 + 1) + 3u * c.paragraphs + 1;
        EXPECT_EQ(harness->initialise(), expected);
        EXPECT_EQ(frame->memory.buffers[1] - frame->memory.buffers[0], c.paragraphs + 1);
        EXPECT_EQ(frame->memory.buffers[2] - frame->memory.buffers[1], c.paragraphs);
        EXPECT_EQ(frame->buffers[2].size(), 16u * c.paragraphs);
        EXPECT_EQ(frame->buffers[0].size(), 16u * c.paragraphs + 1) << "room for the end sentinel";
        EXPECT_EQ(frame->workArea.size(), workArea);
    }
}

TEST_F(EntryTest, CtrlBreakIsAbsorbedDuringACallOnly) {
    start();
    int outside = 0;
    // Set after start(), so the frame has to put its own handler in at the call and not once at
    // initialisation.
    harness->machine.dos.setCtrlBreakVector([&] { ++outside; });
    function = [](Frame& f) { f.dos().raiseCtrlBreak(); };
    call(9);
    EXPECT_EQ(frame->ctrlBreaksAbsorbed, 1);
    EXPECT_EQ(outside, 0);
    harness->machine.dos.raiseCtrlBreak();
    EXPECT_EQ(outside, 1) << "the caller's vector is back after the call";
}

TEST_F(EntryTest, ProfileIsReadAtEveryCall) {
    start();
    call(4);
    EXPECT_STREQ(frame->profile.name.data(), "ASCII (editor)");
    EXPECT_EQ(frame->profile.lineEndCount, 2);
    EXPECT_EQ(frame->profile.extension, "");
    // The extension stands in bytes 39 to 41 of the profile slot. It is changed in the segment
    // itself, so only a frame that reads the slot again can notice it.
    harness->segment.bytes[testing::HARNESS_PROFILE_SLOT + 39] = 'D';
    harness->segment.bytes[testing::HARNESS_PROFILE_SLOT + 40] = 'O';
    harness->segment.bytes[testing::HARNESS_PROFILE_SLOT + 41] = 'C';
    call(4);
    EXPECT_EQ(frame->profile.extension, "DOC");
}

TEST_F(EntryTest, NewExtensionInModeTwoAsksForThePathAgain) {
    testing::HarnessOptions options;
    options.filterMode = 2;
    start(options);
    function = [](Frame& f) { f.state.result_code = RESULT_OPTIONS; };
    call(9);
    frame->state.selection_state = SELECTION_VALID;
    call(3);
    EXPECT_EQ(frame->state.selection_state, SELECTION_VALID);
    harness->segment.bytes[testing::HARNESS_PROFILE_SLOT + 39] = 'W';
    harness->segment.bytes[testing::HARNESS_PROFILE_SLOT + 40] = 'P';
    call(9);
    frame->state.selection_state = SELECTION_VALID;
    // Only the first letter changes, from WP to XP. Code 3 after result 8 would otherwise keep the
    // selection, as it did above.
    harness->segment.bytes[testing::HARNESS_PROFILE_SLOT + 39] = 'X';
    call(3);
    EXPECT_EQ(frame->state.selection_state, SELECTION_ASK_PATH);
}

} // namespace
} // namespace retka::module
