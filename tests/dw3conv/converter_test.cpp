// The converter's dialogue on a machine with scripted keys: what it writes on the screen and
// what it leaves on the disk.
#include "dw3conv/converter.h"
#include "tests/console/console_machine.h"

#include <gtest/gtest.h>

namespace retka::testing {
namespace {

// Runs the whole converter against files in a temporary directory that serves as drive C:, then
// checks the messages on the screen and the bytes left on the disk. Each test writes its files and
// queues its keys before run(), which returns only when the dialogue is over. If the keys run out
// first, the input end acts as Esc, so several tests check ranOut() to show that the dialogue took
// the path they meant.
const std::string BATCH = "ECHO OFF\r\nKQE /X\r\nDW3\r\ncall kqe\r\nKqe\r\nXKKQE\r\nLAST";
// KQE /X, call kqe and XKKQE are gone. Kqe stays because its mixed case does not match, and LAST
// still has no line end.
const std::string CONVERTED = "ECHO OFF\r\nDW3\r\nKqe\r\nLAST";

struct Dw3Run : ConsoleMachine {
    void run() { dw3conv::Dw3Converter(machine).run(); }
    // The row that holds the text, or -1.
    int rowOf(const std::string& text) const {
        // Rows are searched one by one from the top, so text that wraps onto the next row is not
        // found.
        for (int r = 0; r < platform::Video::ROWS; ++r)
            if (row(r).find(text) != std::string::npos) return r;
        return -1;
    }
    bool shows(const std::string& text) const { return rowOf(text) >= 0; }
};

TEST(Dw3Converter, FixedDiskWithEnterConvertsTheDefault) {
    Dw3Run m;
    m.writeFile("DW3.BAT", BATCH);
    m.type("f");
    m.key(SCRIPT_ENTER);
    m.run();
    EXPECT_FALSE(m.ranOut()) << m.screen();
    EXPECT_EQ(m.readFile("DWG.BAT"), CONVERTED);
    EXPECT_EQ(m.readFile("DW3.BAT"), BATCH);
    const int except = m.rowOf("EXCEPT TYPE DWG INSTEAD OF");
    // Stops the test on -1, which row() would turn into an index before the screen's first cell.
    ASSERT_GE(except, 0) << m.screen();
    EXPECT_EQ(m.row(except).substr(0, 47), "                EXCEPT TYPE DWG INSTEAD OF DW3 ");
    EXPECT_TRUE(m.shows("            -- Conversion complete --")) << m.screen();
}

TEST(Dw3Converter, TheFieldStandsInReverseVideoBelowTheExample) {
    Dw3Run m;
    // The letter alone answers the question, without Enter, so the x that follows is already typed
    // into the field.
    m.type("f");
    m.type("x");
    m.run(); // the script ends inside the field: the program halts
    const int example = m.rowOf("(for example, C:\\DW3\\DW3.BAT) ");
    ASSERT_GE(example, 0) << m.screen();
    const int field = example + 2;
    EXPECT_EQ(m.row(field).substr(12, 2), "x ");
    EXPECT_EQ(m.attribute(field, 11), 0x07);
    EXPECT_EQ(m.attribute(field, 12), 0x70);
    // The field is 50 wide: columns 12 to 61.
    EXPECT_EQ(m.attribute(field, 61), 0x70);
    EXPECT_EQ(m.attribute(field, 62), 0x07);
    EXPECT_TRUE(m.shows("Escape pressed -- Program halted without change to DW3.BAT"));
}

TEST(Dw3Converter, DwgBatItselfIsRefusedAndAskedForAgain) {
    Dw3Run m;
    m.writeFile("DWG.BAT", BATCH);
    m.writeFile("DW3.BAT", BATCH);
    m.type("f");
    // Lower case must be recognised as the same file. The refusal leads back to the name field,
    // which takes the second name.
    m.type("dwg.bat");
    m.key(SCRIPT_ENTER);
    m.type("dw3.bat");
    m.key(SCRIPT_ENTER);
    m.run();
    EXPECT_TRUE(m.shows("            SORRY, DWG.BAT ")) << m.screen();
    EXPECT_TRUE(m.shows("is the file QVDW3 writes")) << m.screen();
    EXPECT_EQ(m.readFile("DWG.BAT"), CONVERTED) << "converted from DW3.BAT only";
    EXPECT_TRUE(m.shows("INSTEAD OF DW3")) << m.screen();
}

TEST(Dw3Converter, AnUnmappedDisketteDriveIsNotFound) {
    Dw3Run m;
    m.type("d");
    m.key(SCRIPT_ENTER); // the default A:\DW3.BAT
    m.key(SCRIPT_ENTER); // the diskette is in
    // Answers what follows the message that the file was not found; without it the script would
    // run out.
    m.key(SCRIPT_ESC);
    m.run();
    EXPECT_FALSE(m.ranOut()) << m.screen();
    EXPECT_TRUE(m.shows("Place the DW3 Vol. 1 diskette in drive A and ")) << m.screen();
    EXPECT_TRUE(m.shows("            SORRY, A:\\DW3.BAT could not be found ")) << m.screen();
    EXPECT_TRUE(m.shows("Program halted without change to DW3.BAT")) << m.screen();
}

TEST(Dw3Converter, AFailedWriteLeavesTheOldDwgBatAndNoTemporaryFile) {
    Dw3Run m;
    m.writeFile("DW3.BAT", BATCH);
    m.writeFile("DWG.BAT", "old");
    platform::DiskFaults full;
    // The converted text has 24 bytes, so it cannot fit into 4.
    full.freeBytesLimit = 4;
    m.machine.dos.setDiskFaults('C', full);
    m.type("f");
    m.key(SCRIPT_ENTER);
    m.run();
    EXPECT_TRUE(m.shows("**** error writing output file")) << m.screen();
    EXPECT_FALSE(m.shows("Conversion complete"));
    // The old content can survive a failed write only if the new text does not go straight into
    // DWG.BAT.
    EXPECT_EQ(m.readFile("DWG.BAT"), "old");
    EXPECT_FALSE(m.exists("DWG0.$$$"));
}

TEST(Dw3Converter, AReadOnlyDwgBatCannotBeOpenedAsOutput) {
    Dw3Run m;
    m.writeFile("DW3.BAT", BATCH);
    m.writeFile("DWG.BAT", "old");
    // Replaces the whole mode, so nobody has write permission. The directory stays writable, so
    // the fixture can still delete the file.
    std::filesystem::permissions(m.root / "DWG.BAT", std::filesystem::perms::owner_read);
    m.type("f");
    m.key(SCRIPT_ENTER);
    m.run();
    EXPECT_TRUE(m.shows("            **** error opening output file ")) << m.screen();
    EXPECT_EQ(m.readFile("DWG.BAT"), "old");
    EXPECT_FALSE(m.exists("DWG0.$$$"));
}

TEST(Dw3Converter, ATemporaryNameInUseIsLeftAlone) {
    Dw3Run m;
    m.writeFile("DW3.BAT", BATCH);
    m.writeFile("DWG0.$$$", "mine");
    m.type("f");
    m.key(SCRIPT_ENTER);
    m.run();
    EXPECT_EQ(m.readFile("DWG.BAT"), CONVERTED);
    // The conversion has to succeed without overwriting or deleting a file that it did not make.
    EXPECT_EQ(m.readFile("DWG0.$$$"), "mine");
}

TEST(Dw3Converter, AnotherLetterAsksAgainAndEscChangesNothing) {
    Dw3Run m;
    m.writeFile("DW3.BAT", BATCH);
    m.type("x");
    m.key(SCRIPT_ESC);
    m.run();
    EXPECT_FALSE(m.ranOut());
    int questions = 0;
    for (int r = 0; r < platform::Video::ROWS; ++r)
        if (m.row(r).find("Do you keep your DisplayWrite programs on ") != std::string::npos)
            ++questions;
    // The x brings the question up a second time and the first one stays on the screen, so two
    // rows hold it.
    EXPECT_EQ(questions, 2) << m.screen();
    EXPECT_TRUE(m.shows("            Escape pressed -- Program halted without change to DW3.BAT"));
    EXPECT_FALSE(m.exists("DWG.BAT"));
}

} // namespace
} // namespace retka::testing
