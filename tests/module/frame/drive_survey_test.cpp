// The drive survey: diskettes first, then every fixed drive with its current directory.
#include "module/frame/drive_survey.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace retka::module {
namespace {

// Gives each test a simulated machine whose drive letters stand on real directories, then checks
// what the survey makes of them. The fixture builds one directory per letter, each holding a WORK
// directory, and map() hands one of them to the machine's DOS under its letter. A test maps drives
// and picks the current one before it calls surveyDrives, because the survey records the state it
// finds at that moment; entries are then looked up by letter.
class DriveSurveyTest : public ::testing::Test {
protected:
    DriveSurveyTest() {
        // The process id keeps test programs running at the same time out of each other's trees.
        root = std::filesystem::temp_directory_path() / ("retka-survey-" + std::to_string(getpid()));
        for (char letter : std::string("CDEFGHK")) {
            std::filesystem::create_directories(root / std::string(1, letter) / "WORK");
        }
    }
    ~DriveSurveyTest() override { std::filesystem::remove_all(root); }
    void map(char letter, bool removable = false) {
        machine.dos.mapDrive(letter, {(root / std::string(1, letter)).string(), removable});
    }
    std::filesystem::path root;
    platform::Machine machine{platform::Clock::Kind::Virtual};
};

TEST_F(DriveSurveyTest, FixedDrivesGetDirectorySlotsAndMissingOnesAreDropped) {
    for (char letter : std::string("CDFGHK")) map(letter);
    map('E', true);
    // Disks count from 0 for A, so 2 is C, the same number currentDrive reports below.
    machine.dos.selectDisk(2);
    machine.dos.changeDirectory("C:\\WORK");
    machine.equipment.printers = 2;
    // A and B are never mapped; this count alone brings them into the survey.
    machine.equipment.disketteDrives = 2;

    DriveSurvey survey;
    surveyEquipment(machine, survey);
    surveyDrives(machine, survey);
    EXPECT_EQ(survey.printers, 2);
    EXPECT_EQ(survey.disketteDrives, 2);
    EXPECT_EQ(survey.dosMajor, 3);
    EXPECT_EQ(survey.currentDrive, 2);

    std::string letters;
    for (const auto& drive : survey.drives) letters += drive.letter;
    EXPECT_EQ(letters, "ABCDEFGHK") << "I and J are not mapped";
    EXPECT_EQ(survey.driveCount, 9) << "the logical drive count less the two missing letters";

    // Slot -1 marks a drive without a stored directory; for those the root is expected.
    struct Expect {
        char letter;
        uint8_t flags;
        int slot;
        const char* directory;
    };
    // C, D, F, G and H fill the five slots; K shares the last one, so H's slot holds K's
    // directory afterwards (kept on purpose: five slots are all there is).
    const Expect expected[] = {{'A', DRIVE_REMOVABLE, -1, "A:\\"}, {'B', DRIVE_REMOVABLE, -1, "B:\\"},
                               {'C', 0, 0, "C:\\WORK"},            {'D', 0, 1, "D:\\"},
                               {'E', DRIVE_REMOVABLE, -1, "E:\\"}, {'F', 0, 2, "F:\\"},
                               {'G', 0, 3, "G:\\"},                {'H', 0, 4, "K:\\"},
                               {'K', 0, 4, "K:\\"}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.letter);
        const DriveEntry* drive = survey.find(e.letter);
        ASSERT_NE(drive, nullptr);
        EXPECT_EQ(drive->flags, e.flags);
        EXPECT_EQ(drive->slot, e.slot);
        EXPECT_EQ(survey.directoryOf(*drive), e.directory);
    }
}

TEST_F(DriveSurveyTest, SurveyIsTakenAfreshAtEveryCall) {
    map('C');
    machine.dos.selectDisk(2);
    DriveSurvey survey;
    surveyDrives(machine, survey);
    EXPECT_EQ(survey.directoryOf(*survey.find('C')), "C:\\");
    // The path is relative, so it depends on C having been selected above.
    machine.dos.changeDirectory("WORK");
    map('D');
    // The same survey object is passed again, so old entries must be replaced: C changes its
    // directory and D appears.
    surveyDrives(machine, survey);
    EXPECT_EQ(survey.directoryOf(*survey.find('C')), "C:\\WORK");
    ASSERT_NE(survey.find('D'), nullptr);
}

} // namespace
} // namespace retka::module
