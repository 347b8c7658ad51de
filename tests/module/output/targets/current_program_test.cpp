// The current program target: lines of at most 80 characters, a carriage return alone at a
// paragraph end, a blank at a line end inside a paragraph, longer lines in pieces of 80, tabs
// kept; and the text handed out in chunks through the call block, result 1 while more
// follows, then the final 2 or 15.
#include "module/output/targets/current_program_writer.h"
#include "tests/module/output/output_fixture.h"
#include "tests/module/output/targets/target_fixture.h"

namespace retka::module {
namespace {

using testing::HARNESS_CALL_BLOCK;
using Line = LinesOf::Line;

constexpr uint16_t CHUNK_ROOM = testing::HARNESS_CAPACITY - TRANSFER_SLACK - CALL_TEXT;

class CurrentProgramTest : public TargetTest {
protected:
    // The chunk the last call handed out, as the count word at +0 says.
    std::string chunk() const {
        const uint16_t count = harness.segment.word(HARNESS_CALL_BLOCK + CALL_CAPACITY);
        const auto* text = &harness.segment.bytes[HARNESS_CALL_BLOCK + CALL_TEXT];
        return {reinterpret_cast<const char*>(text), count};
    }

    // Writes the lines as context to the current program and returns what it received.
    std::string transferred(std::vector<Line> lines, const std::string& piece = {}) {
        bool finished = false;
        const uint16_t result = run({}, [&] {
            CurrentProgramWriter writer(frame());
            writer.finalCode = RESULT_LAST_RETURN;
            if (!piece.empty()) writer.writePiece(piece, 0);
            LinesOf context(std::move(lines));
            EXPECT_EQ(writer.writeContext(context), OUTCOME_DONE);
            writer.finish();
            finished = true;
        });
        EXPECT_EQ(result, RESULT_LAST_RETURN);
        const std::string text = chunk();
        EXPECT_EQ(harness.call(FN_ACTIVATE), RESULT_DONE) << "15: resumed without a question";
        EXPECT_TRUE(finished);
        return text;
    }
};

TEST_F(CurrentProgramTest, LinesAsTheInterruptedProgramTypesThem) {
    using enum PieceEnd;
    const std::string a80(80, 'a'), b80(80, 'b');
    struct Case {
        const char* what;
        std::vector<Line> lines;
        std::string typed;
    };
    // clang-format off
    const Case cases[] = {
        {"paragraph end: CR alone",      {{"Hello world", Paragraph}},                    "Hello world\r"},
        {"soft end: one blank",          {{"first part", InParagraph}, {"second", Paragraph}}, "first part second\r"},
        {"soft end after a blank",       {{"ends in blank ", InParagraph}, {"next", Paragraph}}, "ends in blank next\r"},
        {"long line in pieces of 80",    {{a80 + b80 + "ccc", Paragraph}},                a80 + b80 + "ccc\r"},
        {"80 characters, soft end",      {{a80, InParagraph}, {"x", Paragraph}},          a80 + " x\r"},
        {"tab kept, form feed a blank",  {{"a\tb\fc", Paragraph}},                        "a\tb c\r"},
        {"empty paragraph",              {{"", Paragraph}, {"after", Paragraph}},         "\rafter\r"},
        {"text ends inside a paragraph", {{"last", InParagraph}},                         "last "},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(visible(transferred(c.lines)), visible(c.typed));
    }
}

TEST_F(CurrentProgramTest, PiecesLoseTheirLineFeeds) {
    const std::string typed =
        transferred({{"context", PieceEnd::Paragraph}}, "EXPORT File\r\n \r\nLINE:     12\r\n");
    EXPECT_EQ(visible(typed), visible("EXPORT File\r \rLINE:     12\rcontext\r"));
}

TEST_F(CurrentProgramTest, TextBeyondTheLimitGoesInChunks) {
    // 40 lines of 79 characters and a CR: 3200 bytes, more than one block's room.
    std::vector<Line> lines;
    std::string expected;
    for (int i = 0; i < 40; ++i) {
        std::string text(79, static_cast<char>('A' + i % 26));
        lines.push_back({text, PieceEnd::Paragraph});
        expected += text + "\r";
    }
    ASSERT_GT(expected.size(), CHUNK_ROOM);
    ASSERT_LT(expected.size(), 2u * CHUNK_ROOM);
    for (uint16_t finalCode : {RESULT_LAST_TEXT, RESULT_LAST_RETURN}) {
        SCOPED_TRACE(finalCode);
        bool goneOn = false;
        EXPECT_EQ(run({},
                      [&] {
                          CurrentProgramWriter writer(frame());
                          writer.finalCode = finalCode;
                          LinesOf context(lines);
                          writer.writeContext(context);
                          writer.finish();
                          goneOn = true;
                      }),
                  RESULT_MORE_TEXT);
        EXPECT_EQ(chunk(), expected.substr(0, CHUNK_ROOM));
        EXPECT_EQ(harness.call(FN_CONTINUE_TRANSFER), finalCode);
        EXPECT_EQ(chunk(), expected.substr(CHUNK_ROOM));
        EXPECT_FALSE(goneOn) << "the function waits in its last chunk";
        EXPECT_TRUE(frame().functionSuspended());
        // 2 asks whether to resume; 15 resumes at once.
        if (finalCode == RESULT_LAST_TEXT) harness.scripted.script.push_back(testing::keyOf('y'));
        EXPECT_EQ(harness.call(FN_ACTIVATE), RESULT_DONE);
        EXPECT_TRUE(goneOn);
        EXPECT_TRUE(harness.scripted.script.empty());
    }
}

TEST_F(CurrentProgramTest, NothingWrittenHandsNothingOut) {
    EXPECT_EQ(run({},
                  [&] {
                      CurrentProgramWriter writer(frame());
                      writer.finish();
                  }),
              RESULT_DONE);
    EXPECT_FALSE(frame().functionSuspended());
}

} // namespace
} // namespace retka::module
