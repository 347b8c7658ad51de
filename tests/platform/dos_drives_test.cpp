/*
 * Checks how Dos handles drives, directories, file attributes, the volume label and its handler
 * slots. The plain tests build a bare Dos and map drives themselves, while the DosDirectories
 * tests use the fixture, where C: lies over the host directory root. Those tests change files
 * through DOS names and then look at the host side, or the other way round. Drive numbers come in
 * two forms: selectDisk() and currentDrive() count A: as 0, while the calls that accept a default
 * drive use 0 for it and 1 for A:.
 */
#include "dos_fixture.h"

#include <gtest/gtest.h>

namespace retka::platform {
namespace {

TEST(DosDrives, CIsCurrentOnceMappedAndFiveDrivesAtLeast) {
    Dos dos;
    // selectDisk() returns the number of drives and no error, so a caller has to read
    // currentDrive() afterwards to learn whether the selection worked.
    EXPECT_EQ(dos.selectDisk(dos.currentDrive()), 5) << "A: and B: alone, LASTDRIVE=E";
    dos.mapDrive('C', {"/", false});
    EXPECT_EQ(dos.currentDrive(), 2);
    dos.mapDrive('G', {"/", false});
    // G: is the seventh letter, so mapping it raises the count from 5 to 7 although D:, E: and F:
    // have nothing mapped.
    EXPECT_EQ(dos.selectDisk(6), 7);
    EXPECT_EQ(dos.currentDrive(), 6);
    EXPECT_EQ(dos.selectDisk(4), 7) << "E: is not mapped";
    EXPECT_EQ(dos.currentDrive(), 6);
    EXPECT_EQ(dos.selectDisk(0), 7) << "A: exists without a disk";
    EXPECT_EQ(dos.currentDrive(), 0);
    dos.mapDrive('C', {"/", false});
    EXPECT_EQ(dos.currentDrive(), 0) << "a selected disk stays selected";
    EXPECT_EQ(dos.version(), 0x1E03);
}

TEST(DosDrives, RemovableAsMappedAndInvalidPastThat) {
    Dos dos;
    dos.mapDrive('C', {"/", false});
    dos.mapDrive('E', {"/", true});
    // Number 4 is D:, a gap between the mapped C: and E:, and it is refused just like 26 and 27.
    // Numbers 1 and 2 are valid without any mapping.
    struct Case {
        uint8_t number; // 0 = default, 1 = A
        DosError error;
        bool fixed;
    };
    // clang-format off
    const Case cases[] = {
        {0, DOS_OK, true}, {1, DOS_OK, false}, {2, DOS_OK, false}, {3, DOS_OK, true},
        {4, DOS_INVALID_DRIVE, false}, {5, DOS_OK, false}, {26, DOS_INVALID_DRIVE, false},
        {27, DOS_INVALID_DRIVE, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE("drive number " + std::to_string(c.number));
        // Starts as the opposite of the expected answer, so a call that returns DOS_OK without
        // setting it fails the check.
        bool fixed = !c.fixed;
        EXPECT_EQ(dos.ioctlRemovable(c.number, fixed), c.error);
        if (c.error == DOS_OK) {
            EXPECT_EQ(fixed, c.fixed);
        }
    }
}

using DosDirectories = DosFixture;

TEST_F(DosDirectories, EachDriveKeepsItsCurrentDirectory) {
    makeFile("docs/long-directory-name/in.txt", "deep");
    std::filesystem::create_directories(outside / "other");
    dos.mapDrive('D', {outside.string(), false});
    // The long host name is reached by its short form, the first six characters and ~1. Forward
    // slashes, lower case and a trailing slash are accepted as well.
    ASSERT_EQ(dos.changeDirectory("c:/docs/long-d~1/"), DOS_OK);
    ASSERT_EQ(dos.changeDirectory("D:OTHER"), DOS_OK);
    EXPECT_EQ(dos.currentDrive(), 2) << "changing D:'s directory does not select D:";
    std::string dir;
    EXPECT_EQ(dos.currentDirectory(0, dir), DOS_OK);
    // The directory comes back in upper case, without the drive letter or a leading backslash, so
    // the root is an empty string.
    EXPECT_EQ(dir, "DOCS\\LONG-D~1");
    EXPECT_EQ(dos.currentDirectory(4, dir), DOS_OK);
    EXPECT_EQ(dir, "OTHER");

    uint16_t handle = 0;
    EXPECT_EQ(dos.open("IN.TXT", OPEN_READ, handle), DOS_OK);
    EXPECT_EQ(dos.close(handle), DOS_OK);
    EXPECT_EQ(dos.open("C:IN.TXT", OPEN_READ, handle), DOS_OK);
    EXPECT_EQ(dos.close(handle), DOS_OK);
    // Leaves the current directory and enters it again, so both dot entries must be resolved
    // before the file is looked up.
    EXPECT_EQ(dos.open("..\\LONG-D~1\\.\\IN.TXT", OPEN_READ, handle), DOS_OK);
    EXPECT_EQ(dos.close(handle), DOS_OK);
    EXPECT_EQ(dos.hostPathOf("IN.TXT"),
              (root / "docs" / "long-directory-name" / "in.txt").string());

    // This directory also holds in.txt. Being the current directory is therefore reported ahead of
    // not being empty, which would give DOS_ACCESS_DENIED.
    EXPECT_EQ(dos.removeDirectory("C:\\DOCS\\LONG-D~1"), DOS_CURRENT_DIRECTORY);
    ASSERT_EQ(dos.changeDirectory(".."), DOS_OK);
    EXPECT_EQ(dos.currentDirectory(3, dir), DOS_OK);
    EXPECT_EQ(dir, "DOCS");
    ASSERT_EQ(dos.changeDirectory("\\"), DOS_OK);
    EXPECT_EQ(dos.currentDirectory(0, dir), DOS_OK);
    EXPECT_EQ(dir, "");
}

TEST_F(DosDirectories, MakeRemoveRenameAndDelete) {
    makeFile("a.txt", "a");
    ASSERT_EQ(dos.makeDirectory("C:\\NEWDIR"), DOS_OK);
    EXPECT_TRUE(std::filesystem::is_directory(root / "NEWDIR"));
    EXPECT_EQ(dos.rename("C:\\A.TXT", "C:\\NEWDIR\\B.TXT"), DOS_OK) << "moving within the drive";
    EXPECT_EQ(contentsOf(root / "NEWDIR" / "B.TXT"), "a");
    EXPECT_EQ(dos.removeDirectory("C:\\NEWDIR"), DOS_ACCESS_DENIED) << "not empty";
    EXPECT_EQ(dos.deleteFile("newdir\\b.txt"), DOS_OK);
    EXPECT_EQ(dos.removeDirectory("C:\\NEWDIR"), DOS_OK);
    EXPECT_FALSE(std::filesystem::exists(root / "NEWDIR"));
    EXPECT_EQ(dos.removeDirectory("C:\\NEWDIR"), DOS_PATH_NOT_FOUND);
}

TEST_F(DosDirectories, ReadOnlyIsTheWritePermission) {
    makeFile("doc.txt");
    std::filesystem::permissions(root / "doc.txt", std::filesystem::perms(0644));
    // Setting the read-only bit takes away the host write permission, 0644 to 0444. The archive
    // bit does not show in the permissions.
    ASSERT_EQ(dos.setAttributes("C:\\DOC.TXT", ATTR_READ_ONLY | ATTR_ARCHIVE), DOS_OK);
    EXPECT_EQ(std::filesystem::status(root / "doc.txt").permissions(),
              std::filesystem::perms(0444));
    uint8_t attribute = 0;
    EXPECT_EQ(dos.getAttributes("C:\\DOC.TXT", attribute), DOS_OK);
    EXPECT_EQ(attribute, ATTR_READ_ONLY | ATTR_ARCHIVE);
    EXPECT_EQ(dos.deleteFile("C:\\DOC.TXT"), DOS_ACCESS_DENIED);
    // The way the user unlocks a file: the attribute AND FEh.
    ASSERT_EQ(dos.setAttributes("C:\\DOC.TXT", attribute & 0xFE), DOS_OK);
    // Clearing the bit gives write permission back to the owner alone: 0644, not 0666.
    EXPECT_EQ(std::filesystem::status(root / "doc.txt").permissions(),
              std::filesystem::perms(0644));
    EXPECT_EQ(dos.getAttributes("C:\\DOC.TXT", attribute), DOS_OK);
    EXPECT_EQ(attribute, ATTR_ARCHIVE);
    EXPECT_EQ(dos.setAttributes("C:\\DOC.TXT", ATTR_VOLUME), DOS_ACCESS_DENIED);
    EXPECT_EQ(dos.deleteFile("C:\\DOC.TXT"), DOS_OK);
}

TEST_F(DosDirectories, TheVolumeLabelComesFromTheHiddenFile) {
    std::string label = "?";
    EXPECT_EQ(dos.volumeLabel(0, label), DOS_NO_MORE_FILES);
    std::ofstream(root / ".volume") << "work\r\n";
    EXPECT_EQ(dos.volumeLabel(3, label), DOS_OK);
    // The text is put in upper case, loses its line ending and is padded with spaces to 11
    // characters, the length of a DOS 8+3 name without its dot.
    EXPECT_EQ(label, "WORK       ");
    uint16_t handle = 0;
    EXPECT_NE(dos.open("C:\\.VOLUME", OPEN_READ, handle), DOS_OK) << "dot-files cannot be opened";
    std::filesystem::remove(root / ".volume");
    std::filesystem::create_symlink(outside / "secret", root / ".volume");
    // Writing the target makes the link lead to a readable file, so the refusal below is due to
    // the link itself and not to a missing target.
    std::ofstream(outside / "secret") << "leaked";
    EXPECT_EQ(dos.volumeLabel(3, label), DOS_NO_MORE_FILES) << "never read through a link";
}

TEST(DosMachine, MultitaskerAndVectorSlots) {
    Dos dos;
    // 0xFF is the answer when no multitasker is present, and the shadow buffer call then hands
    // back the address it was given. Setting a shadow address changes both answers.
    EXPECT_EQ(dos.desqviewCheck(), 0xFF);
    EXPECT_EQ(dos.desqviewShadowBuffer({0xB800, 0}).segment, 0xB800);
    dos.setDesqviewShadow(FarAddress{0x9000, 0x0020});
    EXPECT_NE(dos.desqviewCheck(), 0xFF);
    EXPECT_EQ(dos.desqviewShadowBuffer({0xB800, 0}).segment, 0x9000);
    EXPECT_EQ(dos.desqviewShadowBuffer({0xB800, 0}).offset, 0x0020);

    int breaks = 0;
    dos.raiseCtrlBreak(); // no handler: nothing happens
    dos.setCtrlBreakVector([&] { ++breaks; });
    dos.raiseCtrlBreak();
    // Calls the stored handler directly. With the one raised above this makes 2; the raise before
    // a handler was set adds nothing.
    dos.ctrlBreakVector()();
    EXPECT_EQ(breaks, 2);
    int biosBreaks = 0;
    dos.setBiosBreakVector([&] { ++biosBreaks; });
    dos.biosBreakVector()();
    EXPECT_EQ(biosBreaks, 1);
    EXPECT_EQ(breaks, 2) << "INT 1Bh is a slot of its own";
}

} // namespace
} // namespace retka::platform
