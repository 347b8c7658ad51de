// The path rules of the file selection: the drive table, Change Drive, the checks of a
// directory path and a file specification, and the acceptance of a typed path.
#include "module/files/path_rules.h"
#include "tests/harness/frame_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace retka::module {
namespace {

namespace fs = std::filesystem;

TEST(ValidatePath, FirstOffendingCharacterOrTheLength) {
    struct Case {
        const char* path;
        size_t result;
    };
    const Case cases[] = {
        {"C:\\", 3},
        {"C:\\DOCS\\LETTERS\\", 16},
        {"C:\\ABCDEFGH\\", 12},
        {"C:\\ABCDEFGHI\\", 11},    // nine characters: at the ninth
        {"C:\\ABCDEFGHIJKLM\\", 3}, // more than twelve: at its start
        {"C:\\DOCS\\\\", 8},        // an empty name
        {"C:\\A.B.C\\", 6},         // the second dot
        {"C:\\.DIR\\", 11},         // a dot first: start + 8
        {"C:\\ABCDEFGHI.TX\\", 11}, // a name part of nine
        {"C:\\DIR.TOOL\\", 6},      // an extension of five with its dot: at the dot
        {"C:\\DIR.TXT\\", 11},
        {"C:\\D*\\", 4}, // wildcards are no part of a directory name
        {"C:\\DOCS\\X?Z\\", 9},
        {"C:\\D*\\ABCDEFGHI\\", 4},   // the wildcard comes first
        {"C:\\ABCDEFGHI\\D*\\", 11},  // the bad name comes first
        {"C:DOCS\\", 2},              // no backslash after the drive
        {"C:", 2},                    // no directory at all
        {"ABCDEFGHIJ:\\", 0},         // a colon that cannot follow a drive
        {"C:\\DOCS\\ABCDEFGHIJ", 18}, // kept on purpose: a last name without "\" is not checked
    };
    for (const Case& c : cases) {
        EXPECT_EQ(validatePath(c.path), c.result) << c.path;
    }
}

TEST(SplitFileSpec, NameAndExtensionWithItsDot) {
    struct Case {
        const char* specification;
        int result;
        const char* name;
        const char* extension;
    };
    const Case cases[] = {
        {"*.TXT", 0, "*", ".TXT"},
        {"REPORT", 0, "REPORT", ""},
        {"ABCDEFGH.TXT", 0, "ABCDEFGH", ".TXT"},
        {"A?C.*", 0, "A?C", ".*"},
        {"DATA.", 0, "DATA", "."},
        {".TXT", 0, ".TXT", ""}, // a leading dot: the whole is the name
        {"ABCDEFGHI", -1, "", ""},
        {"ABCDEFGHI.TXT", -1, "", ""},
        {"A.TEXT", -1, "", ""},
        {"A.B.C", -1, "", ""},
        {"A.T+T", -1, "", ""},
        {"A.T;", -1, "", ""},
        {"A.\x01", -1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.specification);
        std::string name, extension;
        EXPECT_EQ(splitFileSpec(c.specification, name, extension), c.result);
        if (c.result == 0) {
            EXPECT_EQ(name, c.name);
            EXPECT_EQ(extension, c.extension);
        }
    }
}

DriveSurvey surveyOf(std::initializer_list<DriveEntry> drives,
                     std::initializer_list<const char*> directories) {
    DriveSurvey survey;
    survey.drives = drives;
    int slot = 0;
    for (const char* directory : directories) {
        std::string text = directory;
        std::copy(text.begin(), text.end(), survey.directories[slot++].begin());
    }
    return survey;
}

TEST(DriveTable, LettersWithTheRemovableBitAndRememberedDirectories) {
    const DriveSurvey survey = surveyOf({{'A', DRIVE_REMOVABLE, -1},
                                         {'B', DRIVE_REMOVABLE, -1},
                                         {'C', 0, 0},
                                         {'D', DRIVE_REMOVABLE, -1},
                                         {'E', 0, 1},
                                         {'F', 0, 2},
                                         {'G', 0, 2}},
                                        {"C:\\DOCS", "E:\\", "G:\\WORK"});
    const DriveTable table = buildDriveTable(survey);
    ASSERT_EQ(table.count, 7);
    const uint8_t bytes[] = {'A' | 0x80, 'B' | 0x80, 'C', 'D' | 0x80, 'E', 'F', 'G'};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(table.drives[i], bytes[i]) << i;
    EXPECT_TRUE(table.contains('c'));
    EXPECT_FALSE(table.contains('Q'));

    // F shares its slot with G, which wrote it last: F has no directory of its own.
    struct Step {
        const char* from;
        const char* to;
    };
    const Step steps[] = {
        {"A:\\LETTERS\\", "B:\\"}, {"B:\\", "C:\\DOCS\\"}, {"C:\\DOCS\\X\\", "D:\\"},
        {"D:\\", "E:\\"},          {"E:\\", "F:\\"},       {"F:\\", "G:\\WORK\\"},
        {"G:\\", "A:\\"}, // the last drive wraps to A
        {"q:\\", "A:\\"},
    };
    for (const Step& step : steps) EXPECT_EQ(nextDrive(table, step.from), step.to) << step.from;
}

class AcceptPathTest : public ::testing::Test {
protected:
    AcceptPathTest() {
        fs::create_directories(harness.driveC / "DOCS" / "REPORT");
        std::ofstream(harness.driveC / "DOCS" / "LETTER.TXT") << "text";
    }

    PathAcceptance accept(const std::string& typed, uint8_t mode = FILESPEC_NONE) {
        return acceptPath(typed, mode, harness.frame());
    }

    testing::FrameHarness harness{{}, tableCallingBody()};
    std::function<void(Frame&)> body;

private:
    FunctionTable tableCallingBody() {
        FunctionTable table;
        table.activate = [this](Frame& frame) { body(frame); };
        return table;
    }
};

TEST_F(AcceptPathTest, DirectoryAndTypedSpecification) {
    struct Case {
        const char* typed;
        const char* path;
        const char* specification;
    };
    const Case cases[] = {
        {"C:\\DOCS", "C:\\DOCS\\", ""},
        {"C:\\DOCS\\", "C:\\DOCS\\", ""},
        {"C:\\DOCS\\REPORT", "C:\\DOCS\\REPORT\\", ""},       // a directory stays in the path
        {"C:\\DOCS\\LETTER.TXT", "C:\\DOCS\\", "LETTER.TXT"}, // a plain file name
        {"C:\\DOCS\\MISSING", "C:\\DOCS\\", "MISSING"},       // no such directory: a name
        {"C:\\DOCS\\*.TXT", "C:\\DOCS\\", "*.TXT"},
        {"C:\\DOCS\\ JUNK", "C:\\DOCS\\", ""}, // the field ends at its first blank
        {"C:\\", "C:\\", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PathAcceptance accepted = accept(c.typed);
        EXPECT_EQ(accepted.outcome, AcceptOutcome::Accepted);
        EXPECT_EQ(accepted.path, c.path);
        EXPECT_EQ(accepted.specification, c.specification);
        EXPECT_EQ(accepted.fileSpecMode, *c.specification ? FILESPEC_TYPED : FILESPEC_NONE);
    }
}

TEST_F(AcceptPathTest, RefusedAtTheOffendingCharacter) {
    struct Case {
        const char* typed;
        int position;
    };
    const Case cases[] = {
        {"C:\\D*\\X.TXT", 4},    // a wildcard in a directory
        {"C:\\ABCDEFGHI\\", 11}, // a directory name of nine characters
        {"C:\\ABCDEFGHI\\X.TXT", 11},
        {"C:\\A.B.C\\", 6},               // a second dot
        {"C:\\DOCS\\TOOLONGNAME.TXT", 8}, // a bad specification: at its first character
        {"C:\\DOCS\\*.TEXT", 8},
        {"C:\\DOCS\\A.B.C", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PathAcceptance refused = accept(c.typed);
        EXPECT_EQ(refused.outcome, AcceptOutcome::Refused);
        EXPECT_EQ(refused.errorPosition, c.position);
    }
}

TEST_F(AcceptPathTest, EveryAcceptanceClearsTheTypedFlagAndKeepsTheProfileFlag) {
    const uint8_t both = FILESPEC_PROFILE_EXTENSION | FILESPEC_TYPED;
    EXPECT_EQ(accept("C:\\DOCS\\", both).fileSpecMode, FILESPEC_PROFILE_EXTENSION);
    EXPECT_EQ(accept("C:\\DOCS\\*.DOC", FILESPEC_PROFILE_EXTENSION).fileSpecMode, both);
    EXPECT_EQ(accept("C:\\DOCS\\*.DOC", FILESPEC_NONE).fileSpecMode, FILESPEC_TYPED);
}

TEST_F(AcceptPathTest, ProbingLeavesTheCurrentDirectoryAsItWas) {
    ASSERT_EQ(harness.machine.dos.changeDirectory("C:\\DOCS"), platform::DOS_OK);
    EXPECT_EQ(accept("C:\\DOCS\\REPORT").path, "C:\\DOCS\\REPORT\\");
    EXPECT_EQ(accept("C:\\DOCS\\NOTHERE").specification, "NOTHERE");
    std::string current;
    harness.machine.dos.currentDirectory(3, current);
    EXPECT_EQ(current, "DOCS");
}

TEST_F(AcceptPathTest, DriveNotReadyAsksAndEscGivesUp) {
    std::string prompt;
    harness.scripted.beforeEachKey = [&] { prompt = harness.row(10, 8, 45); };
    PathAcceptance accepted;
    body = [&](Frame& frame) { accepted = acceptPath("A:\\LETTERS", FILESPEC_NONE, frame); };
    harness.keys({KEY_ESC});
    harness.call(9);
    EXPECT_EQ(prompt, "    Not ready error- Drive A- Please correct.");
    EXPECT_EQ(accepted.outcome, AcceptOutcome::GaveUp);
    EXPECT_EQ(accept("A:\\*.TXT").outcome, AcceptOutcome::Accepted) << "a pattern needs no disk";
}

TEST(AcceptTargetPath, TheWholeTextIsTheDirectory) {
    struct Case {
        const char* typed;
        AcceptOutcome outcome;
        const char* path;
        int position;
    };
    const Case cases[] = {
        {"C:\\NEW\\SUB", AcceptOutcome::Accepted, "C:\\NEW\\SUB\\", 0},
        {"C:\\NEW\\SUB\\", AcceptOutcome::Accepted, "C:\\NEW\\SUB\\", 0},
        {"C:\\NEW\\*.X", AcceptOutcome::Refused, "", 7},
        {"C:\\ABCDEFGHI", AcceptOutcome::Refused, "", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PathAcceptance accepted = acceptTargetPath(c.typed);
        EXPECT_EQ(accepted.outcome, c.outcome);
        EXPECT_EQ(accepted.path, c.path);
        if (c.outcome == AcceptOutcome::Refused) {
            EXPECT_EQ(accepted.errorPosition, c.position);
        }
        EXPECT_FALSE(accepted.hasSpecification());
    }
}

TEST(DriveTable, BuiltFromTheSurveyOfTheMachine) {
    char pattern[] = "/tmp/retka-drives-XXXXXX";
    const fs::path root = mkdtemp(pattern);
    fs::create_directories(root / "WORK");
    platform::Machine machine{platform::Clock::Kind::Virtual};
    machine.dos.mapDrive('C', {root.string(), false});
    machine.dos.changeDirectory("C:\\WORK");
    DriveSurvey survey;
    surveyDrives(machine, survey);
    const DriveTable table = buildDriveTable(survey);
    ASSERT_EQ(table.count, 3) << "A, B and C; D and E do not exist";
    EXPECT_EQ(nextDrive(table, "B:\\"), "C:\\WORK\\");
    EXPECT_EQ(nextDrive(table, "C:\\WORK\\"), "A:\\");
    fs::remove_all(root);
}

} // namespace
} // namespace retka::module
