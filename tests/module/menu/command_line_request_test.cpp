// The command-line request at initialisation: initial values in every start-up mode, the
// search that waits for the first activation only without an interrupted program, the path
// handled like a typed one, and the output file of a batch run.
#include "module/files/path_rules.h"
#include "module/frame/blocks.h"
#include "module/frame/console.h"
#include "module/menu/command_line_request.h"
#include "module/menu/startup_selection.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

#include <set>

#include <filesystem>
#include <fstream>

namespace retka::module {
namespace {

namespace fs = std::filesystem;
using testing::ModuleHarness;

// The screen tests look for this text at row 12, column 5, so a change to the module's wording or
// to its place on the screen has to be made here too.
const std::string INVALID_PATH = "Invalid path specification on command line";
// Cases that expect no message read just as many cells and compare them with blanks, so both
// checks cover the same stretch of the row.
const int INVALID_LENGTH = static_cast<int>(INVALID_PATH.size());

// A module image with nothing in it but a Frame and the function table a test hands over. It lets
// the fixture run the command-line step at initialisation without the rest of the build.
class TestImage final : public ModuleImage {
public:
    TestImage(const ModuleLoad& load, FunctionTable table)
        : frame(load, std::move(table), 0x0800) {}
    uint16_t call(uint16_t code, uint16_t block) override { return frame.call(code, block); }
    // Public so that the fixture can take its address and look at the state after a call.
    Frame frame;
};

// Each test goes through the same order: load() makes a new machine and module, the test puts
// files on drive C:, and initialise() sets the tail and runs the request. The results are then
// read from frame and flow. A loop over cases calls load() or start() again for each case, so no
// case sees the files, tones or state of the one before.
class CommandLineRequestTest : public ::testing::Test {
protected:
    // The machine and the module, not yet initialised: the test fills drive C: first.
    void load(uint8_t startupMode = 0) {
        testing::HarnessOptions options;
        options.startupMode = startupMode;
        harness = std::make_unique<ModuleHarness>(
            [this](const ModuleLoad& load) {
                FunctionTable table;
                // The hook works on the fixture's own flow, which is how the tests see what the
                // request left behind. It captures the fixture by pointer, so the reset of flow at
                // the end of load() is seen by it as well.
                table.initialised = [this](Frame& f) { takeCommandLineRequest(f, flow); };
                auto image = std::make_unique<TestImage>(load, table);
                // The address is taken before ownership passes to the caller. Moving the
                // unique_ptr does not move the image, so the pointer stays good for as long as
                // that image lives.
                frame = &image->frame;
                return image;
            },
            options);
        flow = {}; // a module loaded anew keeps nothing of the last one
    }
    // The tail has to be in the segment before initialisation, because the hook reads it during
    // that call.
    void initialise(const std::string& tail) {
        harness->segment.setCommandTail(tail);
        harness->initialise();
    }
    // For tests that need no files or directories. Any other test calls load() and initialise()
    // itself and sets up the drive between the two.
    void start(const std::string& tail, uint8_t startupMode = 0) {
        load(startupMode);
        initialise(tail);
    }
    // The default content is not empty for a reason: files of zero length are left out of the file
    // table, so a file meant to be selected needs at least one byte. Missing parent directories
    // are made on the way, as for DOCS/SUB/C.TXT.
    void makeFile(const std::string& name, const std::string& content = "text\r\n") {
        fs::path path = harness->driveC / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }
    // Read in binary so that CR LF pairs compare byte for byte. A file that does not exist reads
    // as an empty string, so existence has to be checked separately.
    std::string fileContent(const std::string& name) const {
        std::ifstream in(harness->driveC / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Gives the field at its full width, fill characters included. A shorter text must therefore
    // be compared with padded().
    std::string field0() const {
        const EntryField& field = flow.text.entry.fields[0];
        return {field.begin(), field.end()};
    }
    // True for any tone since the machine was made, not just the latest.
    bool beeped() const { return !harness->machine.speaker.tones().empty(); }

    std::unique_ptr<ModuleHarness> harness;
    // Borrowed, not owned: it points into the image made by the latest load() and is replaced with
    // it.
    Frame* frame = nullptr;
    FlowState flow;
};

// The text must not be longer than the field, or the unsigned subtraction wraps to a huge count.
// With fields of twenty characters, "garden" gets 14 marks after its 6 letters.
std::string padded(const std::string& text) {
    return text + std::string(FIELD_LENGTH - text.size(), static_cast<char>(EMPTY_MARK));
}

TEST_F(CommandLineRequestTest, OnlyOptionsNeverRunASearchAtStartUp) {
    // The last tail also names a path, which shows that a path without a quoted text does not
    // start a search either.
    for (const char* tail : {"", " /VW /EA /FA /C3 /A", " /VW /O OUT.QVD", " /VS C:\\"}) {
        SCOPED_TRACE(tail);
        start(tail);
        EXPECT_EQ(frame->state.startup_mode, 0);
        EXPECT_EQ(frame->state.batch_run, 0);
        EXPECT_EQ(frame->state.output_handle, HANDLE_NONE);
        EXPECT_FALSE(fs::exists(harness->driveC / "OUT.QVD")) << "/O waits for a search text";
        EXPECT_TRUE(flow.text.entry.groupEmpty(0));
    }
}

TEST_F(CommandLineRequestTest, QuotedTextBecomesTheStartUpSearchWithoutAnInterruptedProgram) {
    // With the doubled quotes made single, the text is: say "hi" to everyone in the room. Its
    // first twenty characters end exactly after "everyone", so this one tail tests both the quotes
    // and the cut, and field0() needs no padding.
    start(" \"say \"\"hi\"\" to everyone in the room\"");
    EXPECT_EQ(frame->state.startup_mode, STARTUP_REQUEST);
    EXPECT_EQ(field0(), "say \"hi\" to everyone") << "one quote for two, twenty kept";
    EXPECT_EQ(frame->state.output_mode, MODE_VIEW) << "without /V: view each find";
    EXPECT_EQ(flow.commandLine.outputMode, MODE_VIEW);
    const SearchRequest& request = flow.text.request;
    // Fatal, because the next check indexes the first word.
    ASSERT_EQ(request.wordCount, 1);
    EXPECT_EQ(request.words[0].view(), "say \"hi\" to everyone") << "compiled at once";
    EXPECT_EQ(frame->state.batch_run, 0) << "no /O";
}

TEST_F(CommandLineRequestTest, ExactnessFromTheCommandLineIsCompiledWithTheText) {
    struct Case {
        const char* tail;
        Exactness exactness;
        const char* word;
    };
    // The option stands after the text in one case and before it in another. "Garden" keeps its
    // capital with /eJ although the text came first, so the text is compiled after the whole tail
    // has been read.
    const Case cases[] = {{" \"Garden\"", Exactness::U, "garden"},
                          {" \"Garden\" /eJ", Exactness::J, "Garden"},
                          {" /EA \"Garden\"", Exactness::A, "garden"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        start(c.tail);
        EXPECT_EQ(flow.text.entry.exactness, c.exactness);
        EXPECT_EQ(flow.text.request.words[0].view(), c.word);
    }
}

// The same command line with and without an interrupted program: the resident module keeps
// the text in the field and ignores /O, and every option still sets its initial value.
TEST_F(CommandLineRequestTest, ResidentModuleTakesTheInitialValuesButRunsNothing) {
    // The mode before initialisation, the mode expected after it, and whether the output file is
    // opened.
    struct Case {
        uint8_t startupMode;
        uint8_t startupAfter;
        bool batch;
    };
    // Mode 0 turns into STARTUP_REQUEST, while 1 and 3 must come through unchanged.
    const Case cases[] = {{0, STARTUP_REQUEST, true}, {1, 1, false}, {3, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "startup_mode " << int{c.startupMode});
        load(c.startupMode);
        // DOCS has to exist before initialisation: a last name that is no directory would be taken
        // as a file specification, and the source path would stay at the root.
        fs::create_directories(harness->driveC / "DOCS");
        initialise(" \"garden\" /vw /EJ /FW /C07 /A /O OUT.QVD C:\\DOCS");

        EXPECT_EQ(frame->state.startup_mode, c.startupAfter);
        EXPECT_EQ(field0(), padded("garden")) << "the text waits in the field";
        EXPECT_EQ(flow.text.entry.exactness, Exactness::J);
        EXPECT_EQ(frame->settings.filterMode, 2);
        EXPECT_EQ(frame->state.last_output_mode, MODE_EXPORT);
        EXPECT_EQ(flow.menu.export_kind, 2);
        // The choice counts from one, while the parsed option counts its items from zero: /VW is
        // item 1 there and choice 2 here.
        EXPECT_EQ(flow.menu.output_choice, 2) << "the OUTPUT box highlights its second item";
        EXPECT_EQ(flow.menu.function_name, "Export Results");
        EXPECT_EQ(flow.commandLine.range.kind, RangeKind::Lines);
        EXPECT_EQ(flow.commandLine.range.digits, "07");
        EXPECT_TRUE(flow.commandLine.allSubdirectories);
        EXPECT_EQ(frame->sourcePath, "C:\\DOCS\\");

        EXPECT_EQ(frame->state.batch_run, c.batch ? 1 : 0);
        // The file is made during initialisation, before any search has run, so its presence alone
        // tells whether /O was acted on.
        EXPECT_EQ(fs::exists(harness->driveC / "OUT.QVD"), c.batch);
        EXPECT_EQ(frame->state.export_target, c.batch ? TARGET_DISK_FILE : TARGET_NONE);
        EXPECT_EQ(frame->state.output_handle != HANDLE_NONE, c.batch);
        // The name is emptied when there is no batch run, even though the tail gave one.
        EXPECT_EQ(flow.commandLine.outputFile, c.batch ? "OUT.QVD" : "");
    }
}

TEST_F(CommandLineRequestTest, PathIsHandledLikeATypedOne) {
    struct Case {
        const char* typed;
        const char* path;
        const char* specification; // empty: none typed
    };
    // C:'s current directory is \DOCS.
    const Case cases[] = {
        {"C:\\DOCS", "C:\\DOCS\\", ""},
        {"c:\\docs\\sub", "C:\\DOCS\\SUB\\", ""}, // upper-cased
        {"SUB", "C:\\DOCS\\SUB\\", ""},           // below the current directory
        {"C:SUB", "C:\\DOCS\\SUB\\", ""},
        {"C:", "C:\\DOCS\\", ""},
        {"\\", "C:\\", ""}, // the current drive's root
        {"C:\\DOCS\\*.TXT", "C:\\DOCS\\", "*.TXT"},
        {"REPORT.TXT", "C:\\DOCS\\", "REPORT.TXT"}, // not a directory: a file specification
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        load();
        fs::create_directories(harness->driveC / "DOCS" / "SUB");
        makeFile("DOCS/REPORT.TXT");
        harness->machine.dos.changeDirectory("C:\\DOCS");
        initialise(std::string(" /VS ") + c.typed);

        EXPECT_EQ(frame->sourcePath, c.path);
        // The mode holds flag bits, so the one for a typed specification is masked out and the
        // others are ignored.
        const bool typedSpecification = (frame->pathStep.fileSpecMode & FILESPEC_TYPED) != 0;
        EXPECT_EQ(typedSpecification, *c.specification != '\0');
        if (typedSpecification) {
            EXPECT_EQ(frame->pathStep.typedSpecification, c.specification);
        }
        EXPECT_EQ(harness->row(12, 5, INVALID_LENGTH), std::string(INVALID_LENGTH, ' '))
            << "no message";
        EXPECT_FALSE(beeped());
    }
}

TEST_F(CommandLineRequestTest, PathIsCutAtSixtyFourCharactersCurrentDirectoryIncluded) {
    load();
    // None of the directories below DOCS is made, and the path is still accepted: the leading
    // names are checked for their form, not looked up on the disk.
    fs::create_directories(harness->driveC / "DOCS");
    harness->machine.dos.changeDirectory("C:\\DOCS");
    // "C:\DOCS\SUB\" and six names of eight: 65 characters, cut inside the last name.
    initialise(" SUB\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH");
    const std::string combined =
        "C:\\DOCS\\SUB\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\";
    EXPECT_EQ(frame->sourcePath, combined);
    // The directory part is 12 + 5 * 9 = 57 characters, which leaves 64 - 57 = 7 for the last
    // name. ABCDEFGH loses its H and, being no directory, becomes the specification ABCDEFG.
    EXPECT_EQ(frame->pathStep.typedSpecification,
              std::string("ABCDEFGH").substr(0, 64 - combined.size()));
}

TEST_F(CommandLineRequestTest, PathThatDoesNotParseIsShownWithABeepAndIgnored) {
    const char* invalid[] = {
        "Q:\\DOCS",              // no such drive in the table
        "1:\\DOCS",              // not a drive letter
        "C:\\ABCDEFGHIJ\\X.TXT", // a directory name of ten
        "C:\\D*\\X.TXT",         // a wildcard in a directory name
        "C:\\DOCS\\A.B.C",       // a specification with two dots
    };
    for (const char* typed : invalid) {
        SCOPED_TRACE(typed);
        load();
        fs::create_directories(harness->driveC / "DOCS");
        // Taken before initialisation, because the pause that follows the message happens inside
        // that call.
        const uint32_t before = harness->machine.clock.ticks();
        initialise(std::string(" ") + typed);

        EXPECT_EQ(harness->row(12, 5, INVALID_LENGTH), INVALID_PATH);
        // The cells on either side must be blank, so the message stands clear of whatever else is
        // on the row.
        EXPECT_EQ(harness->row(12, 4, 1), " ");
        EXPECT_EQ(harness->row(12, 5 + INVALID_LENGTH, 1), " ");
        ASSERT_FALSE(harness->machine.speaker.tones().empty());
        EXPECT_EQ(harness->machine.speaker.tones()[0].passes, FULL_BEEP_PASSES);
        EXPECT_GE(harness->machine.clock.ticks() - before, 30u) << "a pause of 30 ticks";
        EXPECT_EQ(frame->sourcePath, "C:\\") << "the default path stays";
        EXPECT_EQ(frame->pathStep.fileSpecMode & FILESPEC_TYPED, 0);
    }
}

TEST_F(CommandLineRequestTest, OutputFileAppendedToOrCreated) {
    struct Case {
        const char* tail;
        const char* existing; // null: no such file before
        bool batch;
        const char* after; // the file after "new" was written through the handle
    };
    const Case cases[] = {
        {" \"w\" /VW /O OUT.QVD /+", "old\r\n", true, "old\r\nnew"}, // appended at its end
        {" \"w\" /VW /+ /O OUT.QVD", nullptr, true, "new"},          // missing: created
        {" \"w\" /VW /O OUT.QVD", "old\r\n", true, "new"},           // made anew
        {" \"w\" /VW /OOUT.QVD", nullptr, true, "new"},
        {" \"w\" /VP /O OUT.QVD", nullptr, false, nullptr}, // printing: no file
        {" \"w\" /VS /O OUT.QVD", nullptr, false, nullptr},
        {" \"w\" /VW /O NOWHERE\\OUT.QVD", nullptr, false, nullptr}, // cannot be opened
        {" \"w\" /VW /O NOWHERE\\OUT.QVD /+", nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        load();
        if (c.existing) makeFile("OUT.QVD", c.existing);
        initialise(c.tail);

        EXPECT_EQ(frame->state.startup_mode, STARTUP_REQUEST) << "the search runs all the same";
        EXPECT_EQ(frame->state.batch_run, c.batch ? 1 : 0);
        EXPECT_EQ(frame->state.export_target, c.batch ? TARGET_DISK_FILE : TARGET_NONE);
        if (!c.batch) {
            EXPECT_EQ(frame->state.output_handle, HANDLE_NONE);
            EXPECT_FALSE(fs::exists(harness->driveC / "OUT.QVD"));
            // Without a batch run there is no handle to write through, so the rest of the case
            // does not apply.
            continue;
        }
        ASSERT_NE(frame->state.output_handle, HANDLE_NONE);
        uint16_t written = 0;
        // Writing through the handle shows where the open left its position. With /+ the three
        // bytes land after "old" and its line end; without it the old content is gone and "new" is
        // the whole file.
        harness->machine.dos.write(frame->state.output_handle,
                                   reinterpret_cast<const uint8_t*>("new"), 3, written);
        // Closed first, because the content is then read from the host's file and not through the
        // handle.
        harness->machine.dos.close(frame->state.output_handle);
        EXPECT_EQ(fileContent("OUT.QVD"), c.after);
    }
}

TEST_F(CommandLineRequestTest, OutputFileThatRefusesToOpenLeavesNoBatchRun) {
    load();
    makeFile("LOCKED.QVD", "old");
    // The file exists but cannot be opened. Unlike a missing file with /+, it must not be created
    // anew, which would destroy its content; the last check here proves that the old bytes are
    // still there.
    harness->machine.dos.setFileFaults("C:\\LOCKED.QVD", {.openFails = true});
    initialise(" \"w\" /VW /O LOCKED.QVD /+");
    EXPECT_EQ(frame->state.batch_run, 0);
    EXPECT_EQ(frame->state.output_handle, HANDLE_NONE);
    EXPECT_EQ(frame->state.export_target, TARGET_NONE);
    EXPECT_EQ(fileContent("LOCKED.QVD"), "old");
}

TEST_F(CommandLineRequestTest, StartUpSelectionTakesEveryFileOfThePathOnce) {
    struct Case {
        const char* tail;
        PathScope scope;
        uint8_t outputMode, exportKind;
        const char* functionName;
    };
    const Case cases[] = {
        {" \"w\" C:\\DOCS", PathScope::AllFilesCurrentDirectory, MODE_VIEW, 0, "View Find"},
        {" \"w\" /A /VS C:\\DOCS", PathScope::AllFilesAllSubdirectories, MODE_SUMMARIZE, 0,
         "Summarize"},
        {" \"w\" /VP C:\\DOCS", PathScope::AllFilesCurrentDirectory, MODE_EXPORT, 4,
         "Export Results"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tail);
        load();
        makeFile("DOCS/A.TXT");
        makeFile("DOCS/B.DOC");
        makeFile("DOCS/PROGRAM.EXE");   // not a text file
        makeFile("DOCS/EMPTY.TXT", ""); // zero length
        // Two of the five files count. This one lies in a subdirectory and stays out of the count
        // even with /A, since the table holds the files of one directory and just notes that
        // subdirectories are wanted.
        makeFile("DOCS/SUB/C.TXT");
        initialise(c.tail);
        // Cleared so that the later check on output_mode proves that the selection sets it again
        // from the stored command line.
        frame->state.output_mode = MODE_NONE; // as the main bar leaves it

        StartupRun run = selectStartupFiles(*frame, flow);
        EXPECT_EQ(frame->state.startup_mode, 0) << "the request runs once";
        EXPECT_TRUE(run.filesChosen);
        EXPECT_EQ(run.scope, c.scope);
        EXPECT_EQ(run.path, "C:\\DOCS\\");
        EXPECT_EQ(run.outputMode, c.outputMode);
        EXPECT_EQ(run.exportKind, c.exportKind);
        // The run points at the request inside flow and holds no copy, so flow must stay in place
        // and unchanged while the run is used.
        EXPECT_EQ(run.request, &flow.text.request);
        EXPECT_FALSE(run.batch);
        EXPECT_EQ(frame->state.output_mode, c.outputMode);
        EXPECT_EQ(flow.menu.function_name, c.functionName);

        const FileTable& table = flow.selection.table;
        std::string names;
        // The semicolon closes each name, so a search for "A.TXT;" cannot match a name that merely
        // goes on after those letters.
        for (const DirectoryEntry& entry : table.entries) names += entry.name() + ";";
        EXPECT_EQ(names.find("PROGRAM.EXE"), std::string::npos);
        EXPECT_EQ(names.find("EMPTY.TXT"), std::string::npos);
        EXPECT_NE(names.find("A.TXT;"), std::string::npos);
        EXPECT_NE(names.find("B.DOC;"), std::string::npos);
        EXPECT_EQ(table.selectedCount, 2);
        EXPECT_EQ(frame->state.selected_count, 2);
        EXPECT_EQ(frame->state.selection_state, SELECTION_VALID);
        EXPECT_EQ(table.allSubdirectories, c.scope == PathScope::AllFilesAllSubdirectories);
    }
}

TEST_F(CommandLineRequestTest, StartUpSelectionReportsABatchRun) {
    load();
    makeFile("A.TXT");
    // The output file is made in C:\, the very directory that is searched.
    initialise(" \"w\" /VW /O OUT.QVD");
    StartupRun run = selectStartupFiles(*frame, flow);
    EXPECT_TRUE(run.batch);
    EXPECT_EQ(run.outputMode, MODE_EXPORT);
    EXPECT_EQ(run.exportKind, 2);
    EXPECT_EQ(run.path, "C:\\") << "no path on the command line: the default one";
    EXPECT_EQ(flow.selection.table.selectedCount, 1) << "OUT.QVD is empty and not listed";
}

// No list is shown, so more files than the table holds are taken table-full after
// table-full, each file once, without a question.
TEST_F(CommandLineRequestTest, StartUpSelectionTakesTheDirectoryTableFullAfterTableFull) {
    load(); // the table holds 100 entries
    // Numbering from 1000 to 1249 keeps every name five characters long and distinct.
    for (int i = 0; i < 250; ++i) makeFile("DOCS/F" + std::to_string(1000 + i) + ".TXT");
    initialise(" \"w\" C:\\DOCS");
    StartupRun run = selectStartupFiles(*frame, flow);
    EXPECT_TRUE(run.filesChosen);
    EXPECT_FALSE(beeped()) << "nothing to say";
    std::set<std::string> names;
    std::vector<uint16_t> counts;
    // The first table is already filled by selectStartupFiles, so it is recorded before the next
    // is asked for. Each further call refills the same table, which is why its names are copied
    // out first.
    for (;;) {
        const FileTable& table = flow.selection.table;
        counts.push_back(table.selectedCount);
        for (const auto& entry : table.entries) names.insert(entry.name());
        // The loop ends when no continuation is set or when it returns false.
        if (!flow.nextTableFull || !flow.nextTableFull()) break;
    }
    EXPECT_EQ(counts, (std::vector<uint16_t>{100, 100, 50}));
    // The counts add up to 250 and the set drops duplicates, so 250 different names mean that no
    // file was missed or taken twice.
    EXPECT_EQ(names.size(), 250u);
}

// The build's own image reads the command tail at code 0.
TEST(CommandLineRequestInTheBuild, InitialisationReadsTheCommandTail) {
    // Made without the fixture's image factory, so this checks that the build itself has the
    // command-line step connected. The drive that does not exist gives a message on the screen as
    // visible proof.
    testing::ModuleHarness harness;
    harness.segment.setCommandTail(" /VS Q:\\NOWHERE");
    harness.initialise();
    EXPECT_EQ(harness.row(12, 5, INVALID_LENGTH), INVALID_PATH);
}

} // namespace
} // namespace retka::module
