// The names derived from the batch file's name, and the line rule of the copy.
#include "dw3conv/batch_names.h"
#include "dw3conv/kqe_lines.h"

#include <gtest/gtest.h>

namespace retka::dw3conv {
namespace {

// Compares the names taken from a batch path, and the filtered copy of a batch text, with tables
// of expected results. The output name keeps the drive and directory and replaces the file name;
// the base name loses directory and extension and is cut to 12 characters. The filter holds state
// between pieces, so it is fed in order, finished once, and made anew for each run.
TEST(BatchNames, OutputAndBaseNameFollowTheBatchName) {
    struct Case {
        const char* batch;
        const char* output;
        const char* base;
    };
    // The dot in A.B belongs to the directory, so START has no extension to lose. Of the 16
    // letters A to P the base name keeps A to L.
    const Case cases[] = {
        {"C:\\DW3\\DW3.BAT", "C:\\DW3\\DWG.BAT", "DW3"},
        {"MYDW.BAT", "DWG.BAT", "MYDW"},
        {"B:DW3.BAT", "B:DWG.BAT", "DW3"},
        {"C:\\A.B\\START", "C:\\A.B\\DWG.BAT", "START"},
        {"D:\\X\\LONGNAMEXYZ", "D:\\X\\DWG.BAT", "LONGNAMEXYZ"},
        {"D:\\X\\ABCDEFGHIJKLMNOP", "D:\\X\\DWG.BAT", "ABCDEFGHIJKL"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outputNameOf(c.batch), c.output) << c.batch;
        EXPECT_EQ(baseNameOf(c.batch), c.base) << c.batch;
    }
}

TEST(BatchNames, OnlyADriveLetterAOrBAsksForTheDiskette) {
    EXPECT_EQ(disketteDriveOf("A:\\DW3.BAT"), 'A');
    EXPECT_EQ(disketteDriveOf("b:dw3.bat"), 'B');
    EXPECT_EQ(disketteDriveOf("BATCH.BAT"), std::nullopt) << "a file on the current drive";
    EXPECT_EQ(disketteDriveOf("C:\\DW3.BAT"), std::nullopt);
}

TEST(KqeLines, ALineWithTheCommandGoesWholeAndTheRestStaysByteForByte) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    const std::string longKept(300, 'a');
    std::string longDropped(300, 'a');
    // Offset 199 is column 200, so the command comes long after the line's start, which must be
    // dropped with it.
    longDropped.replace(199, 3, "KQE");
    // XKKQE contains the command only from its second K on: a search that fails after the first K
    // has to try again there.
    const Case cases[] = {
        {"the command lines", "KQE /X\r\ncall kqe\r\nXKKQE\r\n", ""},
        {"other letter cases stay", "Kqe\r\nkQE\r\n", "Kqe\r\nkQE\r\n"},
        {"line ends kept as they were", "A\r\nB\nC", "A\r\nB\nC"},
        {"a last line without line end is dropped too", "A\r\nKQE", "A\r\n"},
        {"a long line with KQE at column 200 goes whole", "A\r\n" + longDropped + "\r\nB\r\n",
         "A\r\nB\r\n"},
        {"a long line without it stays whole", longKept + "\r\n", longKept + "\r\n"},
        {"empty lines stay", "\r\n\r\n", "\r\n\r\n"},
        {"an empty file", "", ""},
    };
    for (const Case& c : cases) {
        // Fed in pieces of every size, so that a line and the command can be cut anywhere.
        for (size_t piece : {size_t{1}, size_t{2}, size_t{119}, size_t{4096}}) {
            KqeLineFilter filter;
            std::string out;
            for (size_t at = 0; at < c.in.size(); at += piece)
                filter.feed(std::string_view(c.in).substr(at, piece), out);
            // A last line without a line end can be judged only here, since until then more bytes
            // could still complete the command in it.
            filter.finish(out);
            EXPECT_EQ(out, c.out) << c.what << ", pieces of " << piece;
        }
    }
}

} // namespace
} // namespace retka::dw3conv
