// comPress, Expand, Copy, Delete and Rename on single files: the names, the dates, the
// prompts with their keys, and nothing lost whatever the user answers.
#include "tests/module/menu/utilities/utility_fixture.h"

#include <cmath>
#include <cstdio>

namespace retka::module {
namespace {

// Runs single utilities against real files in the host directory behind drive C: and checks three
// things after each run: the UtilityEnd value, the bytes left on the host and the screens. A run
// gets its whole key script up front, and the screens seen at those keys collect in shots, so
// shots[0] is the first prompt. Messages that appear while no key is awaited are read from video
// memory through idleHook instead. Table-driven tests reuse one drive for all their rows, so each
// round has to rewrite or remove the files it depends on.
constexpr uint32_t BLOCK = 0x100 * 16; // the harness's buffer size

class FileUtilitiesTest : public UtilityTest {};

// --- names and dates ---

struct NamingCase {
    // headerExtension is what the compressed header must store. It is empty for a source without
    // an extension, and that is how README comes back without a trailing dot.
    std::string source, compressed, headerExtension, expanded;
};

TEST_F(FileUtilitiesTest, CompressedNameCarriesTheExtensionAndExpandBringsItBack) {
    const NamingCase cases[] = {
        {"REPORT.DOC", "REPORT.CMP", "DOC", "REPORT.DOC"},
        {"README", "README.CMP", "", "README"},
        {"A.B", "A.CMP", "B", "A.B"},
    };
    makeDirectory("OUT");
    makeDirectory("BACK");
    for (const NamingCase& c : cases) {
        SCOPED_TRACE(c.source);
        // 3 * 4096 + 17 = 12305 bytes, so the data crosses several buffers and ends in a partly
        // filled one.
        const std::string text = textOf(3 * BLOCK + 17);
        write(c.source, text);
        setModified(c.source, 600000000);
        EXPECT_EQ(runOn(MODE_COMPRESS, c.source, {}), UtilityEnd::Done);
        const std::string packed = read("OUT/" + c.compressed);
        ASSERT_GE(packed.size(), HEADER_SIZE);
        // The extension field is three bytes wide and DOC fills it with no terminator, so strnlen
        // stops at 3. B gives length 1 and README gives 0.
        EXPECT_EQ(std::string(packed.c_str() + HEADER_EXTENSION,
                              strnlen(packed.c_str() + HEADER_EXTENSION, 3)),
                  c.headerExtension);
        // The 24-bit length at offset 1 counts the whole compressed file, header included.
        EXPECT_EQ(readLength24(reinterpret_cast<const uint8_t*>(packed.data()) + 1), packed.size());
        // modified() returns seconds halved, because DOS keeps time in 2-second steps. The
        // source's 600000000 must therefore show up as 300000000 on the compressed file.
        EXPECT_EQ(modified(harness.driveC / "OUT" / c.compressed), 600000000 / 2);

        // The expanded file has the compressed file's date and time.
        std::filesystem::rename(harness.driveC / "OUT" / c.compressed,
                                harness.driveC / c.compressed);
        // A date different from the source's 600000000 proves that Expand takes it from the
        // compressed file and not from anything remembered about the original.
        setModified(c.compressed, 700000000);
        EXPECT_EQ(runOn(MODE_EXPAND, c.compressed, {}, "C:\\BACK\\"), UtilityEnd::Done);
        EXPECT_EQ(read("BACK/" + c.expanded), text);
        EXPECT_EQ(modified(harness.driveC / "BACK" / c.expanded), 700000000 / 2);
    }
}

TEST_F(FileUtilitiesTest, CompressionOptimisationReachesTheHeaderAndRowZero) {
    makeDirectory("OUT");
    write("CAPS.TXT", "ALL OF THIS IS IN CAPITALS.\r\n");
    frame().settings.compressionCase = COMPRESSION_UPPER;
    // A conflict prompt holds the screen while row 0 shows the set and the letter.
    write("OUT/CAPS.CMP", "old");
    // Enter accepts the overwrite, so the header read below belongs to the new file and not to the
    // three bytes of "old".
    EXPECT_EQ(runOn(MODE_COMPRESS, "CAPS.TXT", {KEY_ENTER}), UtilityEnd::Done);
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots[0].text(0, 0, 8), "ASCII  U");
    EXPECT_EQ(shots[0].text(1, 32, 12), "CAPS.TXT    ");
    // The cast makes the header byte unsigned before the comparison, since plain char may be
    // signed.
    EXPECT_EQ(static_cast<uint8_t>(read("OUT/CAPS.CMP")[HEADER_CASE_FLAG]), CASE_INVERTED);
}

TEST_F(FileUtilitiesTest, TheResultSaysHowMuchSmallerOrLargerTheFileCameOut) {
    makeDirectory("OUT");
    struct Case {
        std::string name, text, lead;
        bool beep;
    };
    std::string noise;
    // Bytes run from 0x80 to 0xBF in steps of 37 modulo 64: 0x80, 0xA5, 0x8A and so on. As 37 is
    // odd, the first 64 are all different, which leaves the compressor no runs or words to
    // shorten.
    for (int i = 0; i < 100; ++i) noise.push_back(static_cast<char>(0x80 + (i * 37) % 64));
    const Case cases[] = {
        {"TEXT.TXT", textOf(5000), "File compressed by ", false},
        {"NOISE.BIN", noise, "File expanded by ", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.text);
        // This local list hides the fixture's seen() method inside the loop.
        std::vector<std::string> seen;
        // The result line is caught while the program idles, as the script has no key at which a
        // screen could be saved. Text cells are two bytes, character first, so row 12 starts at
        // offset 12 * 80 * 2 = 1920.
        harness.machine.idleHook = [&] {
            const uint8_t* page = harness.machine.video.at(0xB800);
            std::string text;
            for (int col = 0; col < 80; ++col)
                text.push_back(static_cast<char>(page[(12 * 80 + col) * 2]));
            // Idle calls repeat while a message stands, so a row is stored only when it differs
            // from the last one.
            if (seen.empty() || seen.back() != text) seen.push_back(text);
            harness.machine.clock.waitTick();
        };
        // Beeps add up over the rows of the table, so only the increase during this run counts.
        const size_t before = beeps();
        EXPECT_EQ(runOn(MODE_COMPRESS, c.name, {}), UtilityEnd::Done);
        // The hook holds a reference to seen, which dies at the end of this round, so it must be
        // removed before then.
        harness.machine.idleHook = nullptr;
        const std::string stem = c.name.substr(0, c.name.find('.'));
        const double source = static_cast<double>(c.text.size());
        const double target = static_cast<double>(read("OUT/" + stem + ".CMP").size());
        char number[24];
        // The percentage is relative to the source, rounded, stripped of its sign and padded to
        // three places. A source of 5000 and a target of 3000 give " 40"; 100 growing to 130 gives
        // -30 and prints " 30", with the lead text telling the direction.
        std::snprintf(number, sizeof number, "%3ld",
                      std::labs(std::lround((source - target) * 100 / source)));
        ASSERT_FALSE(seen.empty());
        // The message starts at column 5. The length is the lead, three digits and the eight
        // characters of " percent", so 19 + 3 + 8 = 30 for a compressed file.
        EXPECT_EQ(seen[0].substr(5, c.lead.size() + 3 + 8), c.lead + number + " percent");
        EXPECT_EQ(beeps() > before, c.beep);
    }
}

// --- the conflict prompt ---

struct ConflictCase {
    uint8_t mode;
    KeyCode key;
    UtilityEnd end;
    std::string target; // what OUT\ holds afterwards, "" for the compressed text
    // Only Copy can append: new data added behind an existing compressed file would not match the
    // length in its header.
    bool appendOffered;
};

TEST_F(FileUtilitiesTest, ConflictPromptOffersWhatTheUtilityAllows) {
    const std::string text = "source text\r\n";
    const ConflictCase cases[] = {
        {MODE_COPY, KEY_ENTER, UtilityEnd::Done, text, true},
        {MODE_COPY, KEY_CTRL_X, UtilityEnd::Skipped, "old", true},
        {MODE_COPY, KEY_CTRL_A, UtilityEnd::Done, "old" + text, true},
        {MODE_COPY, KEY_ESC, UtilityEnd::Stopped, "old", true},
        {MODE_COMPRESS, KEY_CTRL_X, UtilityEnd::Skipped, "old", false},
        {MODE_COMPRESS, KEY_ENTER, UtilityEnd::Done, "", false},
    };
    makeDirectory("OUT");
    write("NOTE.TXT", text);
    for (const ConflictCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " key " + std::to_string(c.key));
        const std::string target = c.mode == MODE_COPY ? "OUT/NOTE.TXT" : "OUT/NOTE.CMP";
        // The target is reset each round, because the round before may have replaced or extended
        // it.
        write(target, "old");
        // Ctrl-A is not in the compress table: it is ignored and Ctrl-X answers.
        std::vector<KeyCode> keys = {c.key};
        if (!c.appendOffered) keys.insert(keys.begin(), KEY_CTRL_A);
        EXPECT_EQ(runOn(c.mode, "NOTE.TXT", keys), c.end);
        ASSERT_FALSE(shots.empty());
        EXPECT_EQ(shots[0].text(10, 10, 27), "Target file already exists!");
        EXPECT_EQ(shots[0].text(15, 18, 21), "<Ctrl-X> to skip file");
        // Comparing the match with the flag tests both directions: the line must be there for Copy
        // and must be missing for comPress.
        EXPECT_EQ(shots[0].text(16, 18, 27) == "<Ctrl-A> to append new data", c.appendOffered);
        const std::string written = read(target);
        // The compressed bytes are not spelled out in the table. A header length that agrees with
        // the file size shows that a complete file replaced "old".
        if (c.target.empty()) {
            ASSERT_GE(written.size(), HEADER_SIZE);
            EXPECT_EQ(written.size(),
                      readLength24(reinterpret_cast<const uint8_t*>(written.data()) + 1));
        } else {
            EXPECT_EQ(written, c.target);
        }
        EXPECT_EQ(read("NOTE.TXT"), text);
    }
}

TEST_F(FileUtilitiesTest, CopyOntoItselfRefusesOverWriteAndKeepsTheOtherChoices) {
    const std::string text = textOf(2 * BLOCK);
    write("SELF.TXT", text);
    // Enter is refused with a notice; the prompt comes back and Ctrl-X skips.
    EXPECT_EQ(runOn(MODE_COPY, "SELF.TXT", {KEY_ENTER, KEY_CTRL_X}, "C:\\"), UtilityEnd::Skipped);
    EXPECT_EQ(read("SELF.TXT"), text);
    // One screen per scripted key: the refusal notice itself takes no key from the script.
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].text(10, 10, 27), "Target file already exists!");
    EXPECT_GE(beeps(), 1u);
    // An alias of the same directory is the same file too.
    harness.machine.dos.mapDrive('D', {harness.driveC.string()});
    // The source is C:\SELF.TXT and the target D:\SELF.TXT, so comparing the path texts would not
    // reveal that they are one file. Opening the target for overwriting would then destroy the
    // source.
    EXPECT_EQ(runOn(MODE_COPY, "SELF.TXT", {KEY_ENTER, KEY_ESC}, "D:\\"), UtilityEnd::Stopped);
    EXPECT_EQ(read("SELF.TXT"), text);
}

TEST_F(FileUtilitiesTest, AnAppendThatFailsKeepsTheFileAndSaysItIsPartial) {
    makeDirectory("OUT");
    write("LONG.TXT", textOf(3 * BLOCK));
    write("OUT/LONG.TXT", "old");
    platform::FileFaults faults;
    // One write succeeds and the next fails, so exactly one block reaches the target.
    faults.failWriteAfter = 1;
    harness.machine.dos.setFileFaults("C:\\OUT\\LONG.TXT", faults);
    std::string warning;
    harness.machine.idleHook = [&] {
        const uint8_t* page = harness.machine.video.at(0xB800);
        // Both message rows are collected from columns 10 to 59. The second line is exactly 50
        // characters long, so a narrower range would cut it off and the search below would fail.
        for (int row : {10, 11})
            for (int col = 10; col < 60; ++col)
                warning.push_back(static_cast<char>(page[(row * 80 + col) * 2]));
        harness.machine.clock.waitTick();
    };
    // Ctrl-A chooses the append; Ctrl-X answers the prompt that the failed write brings up.
    EXPECT_EQ(runOn(MODE_COPY, "LONG.TXT", {KEY_CTRL_A, KEY_CTRL_X}), UtilityEnd::Skipped);
    harness.machine.idleHook = nullptr;
    harness.machine.dos.clearFaults();
    EXPECT_EQ(read("OUT/LONG.TXT").substr(0, 3), "old");
    // 3 old bytes + 4096 appended = 4099. A partial append is kept, unlike a partial new file,
    // because deleting it would also lose the old contents.
    EXPECT_EQ(read("OUT/LONG.TXT").size(), 3 + BLOCK) << "the block written before the fault";
    EXPECT_NE(warning.find("Warning the target file LONG.TXT"), std::string::npos);
    EXPECT_NE(warning.find("is only partially written.  Deletion is suggested."),
              std::string::npos);
}

// --- Delete ---

struct DeleteCase {
    // The two flags are independent: confirm brings the delete question and readOnly the unlock
    // question. With both set, two prompts come in that order and each needs its own key.
    bool readOnly, confirm;
    std::vector<KeyCode> keys;
    UtilityEnd end;
    bool gone;
};

TEST_F(FileUtilitiesTest, DeleteAsksAsConfiguredAndAReadOnlyFileIsUnlockedOnlyWithCtrlY) {
    const DeleteCase cases[] = {
        {false, true, {keyOf('y')}, UtilityEnd::Done, true},
        {false, true, {keyOf('N')}, UtilityEnd::Skipped, false},
        {false, true, {KEY_ESC}, UtilityEnd::Stopped, false},
        {false, false, {}, UtilityEnd::Done, true},
        {true, false, {KEY_CTRL_Y}, UtilityEnd::Done, true},
        {true, false, {keyOf('n')}, UtilityEnd::Skipped, false},
        {true, false, {keyOf('y'), KEY_ESC}, UtilityEnd::Stopped, false}, // y is not Ctrl-Y
        {true, true, {keyOf('Y'), KEY_CTRL_Y}, UtilityEnd::Done, true},
    };
    int n = 0;
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(n++);
        write("GONE.TXT", "text");
        std::filesystem::permissions(harness.driveC / "GONE.TXT",
                                     c.readOnly ? std::filesystem::perms(0444)
                                                : std::filesystem::perms(0644));
        EXPECT_EQ(runOn(MODE_DELETE, "GONE.TXT", c.keys, "", c.confirm), c.end);
        EXPECT_EQ(!exists("GONE.TXT"), c.gone);
        // The unlock question comes last, so it is on the final screen, while the delete question
        // below is looked for on the first.
        if (c.readOnly && !c.keys.empty()) {
            EXPECT_EQ(shots.back().text(12, 10, 48),
                      "Read only file! Unlock?  <ctrl-Y> = yes   N = no");
        }
        if (c.confirm) {
            EXPECT_EQ(shots[0].text(12, 10, 31), "Delete file?  Y = yes    N = no");
        }
        // The row with neither prompt uses no keys and leaves shots empty.
        if (!shots.empty()) {
            EXPECT_EQ(shots[0].text(24, 0, 11), "Esc: Cancel");
        }
        // A file kept by N or Esc may still be read-only, and the next round's write would then
        // fail to open it.
        if (exists("GONE.TXT")) {
            std::filesystem::permissions(harness.driveC / "GONE.TXT", std::filesystem::perms(0644));
            std::filesystem::remove(harness.driveC / "GONE.TXT");
        }
    }
}

TEST_F(FileUtilitiesTest, DeletingALinkRemovesTheLinkOnly) {
    write("REAL.TXT", "kept");
    std::filesystem::create_symlink(harness.driveC / "REAL.TXT", harness.driveC / "LINK.TXT");
    // The mode is set on the real file. With no keys in the script, the run also shows that a link
    // to a read-only file brings no unlock question.
    std::filesystem::permissions(harness.driveC / "REAL.TXT", std::filesystem::perms(0444));
    EXPECT_EQ(runOn(MODE_DELETE, "LINK.TXT", {}, "", false), UtilityEnd::Done);
    // is_symlink looks at the link itself, where an ordinary existence check would follow it to
    // the file behind.
    EXPECT_FALSE(std::filesystem::is_symlink(harness.driveC / "LINK.TXT"));
    EXPECT_EQ(read("REAL.TXT"), "kept");
    EXPECT_EQ(std::filesystem::status(harness.driveC / "REAL.TXT").permissions(),
              std::filesystem::perms(0444))
        << "the file behind it is not unlocked";
}

// --- Rename ---

TEST_F(FileUtilitiesTest, RenameOntoATakenNameReportsItAndAsksForAnotherName) {
    write("FIRST.TXT", "first");
    write("TAKEN.TXT", "taken");
    // The first Enter submits the taken name, the second answers the failure message, and the next
    // name is then typed at the fresh question. Names are typed in lower case and arrive on disk
    // in upper case.
    const UtilityEnd end =
        runOn(MODE_RENAME, "FIRST.TXT",
              sequence({typing("taken.txt", {KEY_ENTER, KEY_ENTER}), typing("new", {KEY_ENTER})}));
    EXPECT_EQ(end, UtilityEnd::Done);
    EXPECT_EQ(read("TAKEN.TXT"), "taken");
    EXPECT_EQ(read("NEW"), "first");
    EXPECT_FALSE(exists("FIRST.TXT"));
    // seen() searches the screens of all keys, as the message and the name form need not be on the
    // same one.
    EXPECT_TRUE(seen(10, 10, "Unable to rename file.  Check disk."));
    EXPECT_TRUE(seen(13, 15, "Current file name: FIRST.TXT"));
    EXPECT_TRUE(seen(15, 15, "New file name    : "));
    EXPECT_TRUE(seen(18, 15, "CTRL-X: Skip this file"));
}

TEST_F(FileUtilitiesTest, RenameSkipsWithCtrlXAndStopsWithEsc) {
    write("STAYS.TXT", "x");
    EXPECT_EQ(runOn(MODE_RENAME, "STAYS.TXT", {KEY_CTRL_X}), UtilityEnd::Skipped);
    EXPECT_EQ(runOn(MODE_RENAME, "STAYS.TXT", {KEY_ESC}), UtilityEnd::Stopped);
    EXPECT_EQ(read("STAYS.TXT"), "x");
}

// --- faults at every block ---

struct FaultCase {
    uint8_t mode;
    // True puts the fault on the source file, false on the target.
    bool readFault;
};

TEST_F(FileUtilitiesTest, AFaultAtAnyBlockLosesNothingAndLeavesNoTarget) {
    const FaultCase cases[] = {
        {MODE_COPY, true},      {MODE_COPY, false},  {MODE_COMPRESS, true},
        {MODE_COMPRESS, false}, {MODE_EXPAND, true}, {MODE_EXPAND, false},
    };
    makeDirectory("OUT");
    const std::string text = textOf(5 * BLOCK + 100, 7);
    write("BIG.TXT", text);
    // The Expand rows need valid compressed input, so the test makes its own and stops here if
    // that fails.
    ASSERT_EQ(runOn(MODE_COMPRESS, "BIG.TXT", {}), UtilityEnd::Done);
    const std::string packed = read("OUT/BIG.CMP");
    // A leftover OUT\BIG.CMP would bring up the conflict prompt in the comPress rows and use up
    // their only key.
    std::filesystem::remove(harness.driveC / "OUT/BIG.CMP");
    write("BIG.CMP", packed);
    for (const FaultCase& c : cases) {
        const std::string source = c.mode == MODE_EXPAND ? "BIG.CMP" : "BIG.TXT";
        const std::string target = c.mode == MODE_COMPRESS ? "OUT\\BIG.CMP" : "OUT\\BIG.TXT";
        const std::string original = read(source);
        // Rounded up so that the partial last block counts: 20580 bytes give (20580 + 4095) / 4096
        // = 6 blocks, and the fault is tried at 0 to 5.
        const size_t blocks = (original.size() + BLOCK - 1) / BLOCK;
        for (int at = 0; at < static_cast<int>(blocks); ++at) {
            SCOPED_TRACE(std::to_string(c.mode) + (c.readFault ? " read " : " write ") +
                         std::to_string(at));
            platform::FileFaults faults;
            (c.readFault ? faults.failReadAfter : faults.failWriteAfter) = at;
            harness.machine.dos.setFileFaults(c.readFault ? "C:\\" + source : "C:\\" + target,
                                              faults);
            // Neither outcome accepted below is Stopped, so a body that did not run would fail the
            // test.
            UtilityEnd end = UtilityEnd::Stopped;
            runReading({KEY_CTRL_X}, [&] {
                frame().state.output_mode = c.mode;
                const UtilityFile file = fileIn("C:\\", source);
                end = c.mode == MODE_COPY     ? copyFile(frame(), file)
                      : c.mode == MODE_EXPAND ? expandFile(frame(), file)
                                              : compressFile(frame(), file);
            });
            harness.machine.dos.clearFaults();
            EXPECT_EQ(read(source), original);
            // An empty script means that Ctrl-X was consumed, and so that an error prompt
            // appeared.
            if (harness.scripted.script.empty()) {
                // The prompt came and Ctrl-X skipped the file: nothing of it is left.
                EXPECT_EQ(end, UtilityEnd::Skipped);
                EXPECT_FALSE(exists(target.substr(0, 3) + "/" + target.substr(4)));
                EXPECT_TRUE(seen(10, 10,
                                 c.readFault ? "Unable to read source file.  Check disk."
                                             : "Unable to write target file.  Check disk."));
            } else {
                // Fewer code blocks than source blocks: the file went through whole.
                EXPECT_FALSE(c.readFault);
                EXPECT_EQ(end, UtilityEnd::Done);
                harness.scripted.script.clear();
            }
            // A completed target would cause a conflict prompt in the next round. Removing a file
            // that is not there does no harm.
            std::filesystem::remove(harness.driveC / "OUT" / target.substr(4));
        }
    }
}

// --- a full target disk ---

class UtilityFullDiskTest : public UtilityTest {
protected:
    void SetUp() override {
        std::filesystem::create_directories(diskA);
        write("LONG.TXT", textOf(4 * BLOCK, 3));
    }
    void TearDown() override { std::filesystem::remove_all(diskA); }
    std::string onA(const std::string& name) const {
        std::ifstream in(diskA / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The base class is constructed first, so harness is ready here. The directory lies beside
    // drive C: and not inside it, which is why TearDown removes it separately.
    std::filesystem::path diskA =
        harness.driveC.parent_path() / (harness.driveC.filename().string() + "-A");
};

TEST_F(UtilityFullDiskTest, RemovableTargetContinuesOnANewDiskFromTheStart) {
    harness.machine.dos.mapDrive('A', {diskA.string(), true});
    // The limit is 4096 + 10 = 4106 bytes against a file of 16384, so the disk fills up during the
    // second block.
    harness.machine.dos.setDiskFaults('A', {false, false, BLOCK + 10});
    // The new disk goes in while the prompt asks for it.
    atEachKey = [this] {
        const std::string insert = "Insert a new disk.  Press any key when ready.";
        // The screen is saved before its key is handed over, so the fault is lifted while the
        // prompt still waits and the copy then finds room.
        if (shots.back().text(12, 13, static_cast<int>(insert.size())) == insert) {
            harness.machine.dos.clearFaults();
        }
    };
    EXPECT_EQ(runOn(MODE_COPY, "LONG.TXT", {KEY_ENTER, keyOf(' ')}, "A:\\"), UtilityEnd::Done);
    EXPECT_TRUE(seen(10, 10, "Target file not written.  Possible full disk."));
    EXPECT_TRUE(seen(14, 18, "<Enter> to continue on a new disk"));
    EXPECT_EQ(onA("LONG.TXT"), read("LONG.TXT"));
}

TEST_F(UtilityFullDiskTest, FixedTargetOffersOnlySkipAndStopAndLeavesNoPartialFile) {
    makeDirectory("OUT");
    harness.machine.dos.setDiskFaults('C', {false, false, 2 * BLOCK + 5});
    // Enter is not on offer for a fixed disk, so it must be passed over and Ctrl-X must give the
    // answer. The limit of 8197 bytes lets two blocks through, so there is a partial file to
    // remove.
    EXPECT_EQ(runOn(MODE_COPY, "LONG.TXT", {KEY_ENTER, KEY_CTRL_X}), UtilityEnd::Skipped);
    harness.machine.dos.clearFaults();
    EXPECT_TRUE(seen(12, 12, "Press <Ctrl-X> to skip file"));
    EXPECT_FALSE(seen(14, 18, "<Enter> to continue on a new disk"));
    EXPECT_FALSE(exists("OUT/LONG.TXT"));
}

} // namespace
} // namespace retka::module
