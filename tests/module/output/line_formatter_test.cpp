// The line formatter and the disk file's layout of its lines: the viewer's rendering, line ends
// told apart by the paragraph test of the file's line codes, pieces of 250, form feeds and
// tabs, and the last LF after a context that ends inside a paragraph.
#include "module/output/export_writer.h"
#include "module/output/output_line_codes.h"
#include "tests/module/output/output_fixture.h"
#include "tests/module/search/file_scan_fixture.h"

namespace retka::module {
namespace {

// A profile without a header or a converter: lines end with LF inside a paragraph and with
// CR LF at its end; control characters shown or hidden as asked.
CurrentProfile softAndHardLines(uint8_t displayControl) {
    CurrentProfile profile;
    profile.programCode = 0x03;
    profile.displayControl = displayControl;
    // Each count states how many codes of the list beside it are in use, so the two have to be
    // changed together: one code for the line end, two for the paragraph end.
    profile.lineEndCount = 1;
    profile.lineEndCodes = {0x0A};
    profile.paragraphEndCount = 2;
    profile.paragraphEndCodes = {0x0D, 0x0A};
    return profile;
}

// The cases of a test share this one scan, so a case opens its file, checks the output and closes
// the file before the next one starts. The line codes are derived anew at each open, because they
// depend on the file's name and profile.
class LineFormatterTest : public FileScanTest {
protected:
    void open(const std::string& text, const CurrentProfile* profile = nullptr,
              const std::string& name = "LINES.TXT") {
        file = text;
        ScanSetup setup = setupFor(name, text);
        setup.reading.profile = profile;
        ASSERT_EQ(scan.start(setup), ScanStart::Ready);
        // This has to follow start, since the scan supplies its conventions once it has been
        // started.
        codes = lineCodesForOutput(name, setup.reading, false, scan.conventions());
    }
    void close() { harness.machine.dos.close(scan.sourceHandle()); }
    // The range includes its last byte, hence size() - 1. The file must not be empty, as the
    // subtraction would wrap around.
    ContextFormatter wholeFile() {
        return ContextFormatter(scan, codes, scan.layout().positionOf(0),
                                scan.layout().positionOf(file.size() - 1));
    }
    // The whole file as the disk target writes it.
    std::string written() {
        // A formatter is used up as its lines are read, so each call makes a new one that starts
        // at the top.
        ContextFormatter lines = wholeFile();
        MemoryExportWriter writer(frame().console);
        EXPECT_EQ(writer.writeContext(lines), OUTCOME_DONE);
        return writer.text;
    }

    std::string file;
    FileScan scan{frame()};
    LineCodes codes;
};

TEST_F(LineFormatterTest, LineEndsAreWrittenByWhetherTheyEndAParagraph) {
    // The cases hold a pointer to this profile, so it has to outlive them.
    const CurrentProfile shown = softAndHardLines(CONTROL_SHOWN);
    struct Case {
        const char* what;
        std::string file;
        const CurrentProfile* profile;
        std::string written;
    };
    // Without a profile LF, CR LF, LF CR and a lone CR each count as one line end, and all are
    // written as CR LF. With the profile a lone LF is written as CR, while CR LF stays. The
    // dropping of leading blanks depends on the same test: " \t two" follows a lone LF and loses
    // them, "   three" follows CR LF and keeps them.
    const Case cases[] = {
        {"plain text: every line end ends a paragraph", "a\nb\r\nc\n\rd\re\n\n", nullptr,
         "a\r\nb\r\nc\r\nd\r\ne\r\n\r\n"},
        {"a text that stops without a line end ends with one", "last words", nullptr,
         "last words\r\n"},
        {"inside a paragraph CR alone, at its end CR LF", "soft\nline\r\nhard\r\n", &shown,
         "soft\rline\r\nhard\r\n"},
        {"a context that ends inside a paragraph gets a last LF", "soft\nstill soft\n", &shown,
         "soft\rstill soft\r\n"},
        {"blanks and tabs after a line end inside a paragraph are dropped",
         "one\n  \t two\r\n   three\r\n", &shown, "one\rtwo\r\n   three\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.file, c.profile);
        EXPECT_EQ(visible(written()), visible(c.written));
        // Frees the file's handle before the next case starts the same scan again.
        close();
    }
}

TEST_F(LineFormatterTest, BytesAreRenderedByTheViewersRulesAndFormFeedsBecomeBlanks) {
    const CurrentProfile shown = softAndHardLines(CONTROL_SHOWN);
    const CurrentProfile hidden = softAndHardLines(CONTROL_HIDDEN);
    struct Case {
        const char* what;
        std::string file;
        const CurrentProfile* profile;
        std::string written;
    };
    // The first text needs its length of 13, because a string built from the literal alone would
    // end at the 00h. The literals are split after \x01 and similar escapes because a following
    // letter such as c would be read as another hex digit. A form feed becomes a blank under both
    // settings.
    const Case cases[] = {
        {"shown: tabs and control codes kept, 00h and FFh blanks",
         std::string("a\tb\x01"
                     "c\0d\xFF"
                     "e\fz\r\n",
                     13),
         &shown,
         std::string("a\tb\x01"
                     "c d e z\r\n")},
        {"hidden: a tab is a blank, control codes and bytes above 7Fh vanish",
         std::string("a\tb\x01"
                     "c\x85"
                     "d\fz\r\n"),
         &hidden, "a bcd z\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.file, c.profile);
        EXPECT_EQ(visible(written()), visible(c.written));
        close();
    }
}

TEST_F(LineFormatterTest, ALongLineComesInPiecesOfTheWidthAskedFor) {
    // The end tells a piece cut off by the width, Continues, from one that finishes its paragraph.
    struct Piece {
        size_t length;
        PieceEnd end;
    };
    struct Case {
        const char* what;
        std::string file;
        std::vector<Piece> pieces;
    };
    const std::string hiddenBytes = "\x01\x02";
    // 600 is 250 + 250 + 100, and just the last piece carries the paragraph end. In the second
    // case the formatter has to look past the two hidden bytes before it can tell that the line is
    // over. Otherwise the full piece would be marked Continues and an empty one would follow.
    const Case cases[] = {
        {"600 characters: 250, 250 and 100",
         std::string(600, 'x') + "\r\n",
         {{250, PieceEnd::Continues}, {250, PieceEnd::Continues}, {100, PieceEnd::Paragraph}}},
        {"exactly 250 characters, then bytes not shown: one piece",
         std::string(250, 'x') + hiddenBytes + "\r\nnext\r\n",
         {{250, PieceEnd::Paragraph}, {4, PieceEnd::Paragraph}}},
        {"an empty line is an empty piece",
         "a\r\n\r\nb\r\n",
         {{1, PieceEnd::Paragraph}, {0, PieceEnd::Paragraph}, {1, PieceEnd::Paragraph}}},
    };
    const CurrentProfile hidden = softAndHardLines(CONTROL_HIDDEN);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.file, &hidden);
        ContextFormatter lines = wholeFile();
        std::string text;
        PieceEnd end = PieceEnd::Continues;
        for (const Piece& piece : c.pieces) {
            // text is passed in again without being cleared, and next replaces its contents: the
            // second piece of 600 measures 250, not 500.
            ASSERT_TRUE(lines.next(text, DISK_LINE_WIDTH, end));
            EXPECT_EQ(text.size(), piece.length);
            EXPECT_EQ(end, piece.end);
        }
        EXPECT_FALSE(lines.next(text, DISK_LINE_WIDTH, end)) << "nothing after the last line";
        close();
    }
}

TEST_F(LineFormatterTest, TheParagraphTestFollowsTheProfileOnlyWhereItApplies) {
    CurrentProfile profile = softAndHardLines(CONTROL_SHOWN);
    struct Case {
        const char* name;
        const CurrentProfile* profile;
        bool usesProfile;
    };
    // An export file is never read by the profile.
    const Case cases[] = {
        {"LINES.TXT", &profile, true},
        {"LINES.QVD", &profile, false},
        {"LINES.TXT", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The name reaches both the scan's setup and the line codes, so the extension alone can
        // decide whether the profile applies.
        open("soft\nhard\r\n", c.profile, c.name);
        EXPECT_EQ(codes.usesProfile, c.usesProfile);
        // The file has one lone LF and one CR LF. The LF is written as CR if the profile is used
        // and as CR LF if it is not, so the output confirms what the flag says.
        EXPECT_EQ(visible(written()),
                  visible(c.usesProfile ? "soft\rhard\r\n" : "soft\r\nhard\r\n"));
        close();
    }
}

} // namespace
} // namespace retka::module
