/*
 * Runs a table of failing calls against one Dos and compares each result with the expected DOS
 * error. SetUp() lays out the files, directories and drives that the cases rely on. The cases run
 * in order on the same state, so a case must leave files, open handles and the current directory
 * as it found them. The checks after the loop confirm that refused calls changed nothing on the
 * host.
 */
#include "dos_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace retka::platform {
namespace {

// Gives every kind of refusal something to meet: a plain file, a read-only one, a directory with a
// file in it, an empty directory, a current directory and a second drive.
class DosErrors : public DosFixture {
protected:
    void SetUp() override {
        DosFixture::SetUp();
        makeFile("file.txt");
        makeFile("locked.txt");
        // Without write permission on the host the file counts as read-only to Dos, which the
        // open-for-writing and delete cases depend on.
        std::filesystem::permissions(root / "locked.txt", std::filesystem::perms(0444));
        makeFile("full/inside.txt");
        makeDir("empty");
        makeDir("here");
        // HERE is empty, so when its removal is refused the reason can be nothing but its being
        // the current directory.
        ASSERT_EQ(dos.changeDirectory("C:\\HERE"), DOS_OK);
        // The second drive is E: and not D:, because several cases need D:, drive number 4, to
        // stay unmapped.
        dos.mapDrive('E', {(scratch / "outside").string(), false});
    }
};

// Every error a real call can give, each from the call that gives it.
TEST_F(DosErrors, EachCallFailsWithTheErrorDosGives) {
    struct Case {
        const char* what;
        std::function<DosError(Dos&)> call;
        DosError error;
    };
    // These receive the results of the calls. The lambdas hold them by reference, so they have to
    // be declared before the table and outlive it.
    uint16_t handle = 0;
    uint8_t attribute = 0;
    FreeSpace space;
    std::string text;
    // The missing part of a path decides the error. For a file call, a missing last name gives
    // DOS_FILE_NOT_FOUND and a missing directory before it gives DOS_PATH_NOT_FOUND. Changing
    // directory gives DOS_PATH_NOT_FOUND even when just the last name is missing or is a file.
    const Case cases[] = {
        {"open a missing file", [&](Dos& d) { return d.open("C:\\NONE.TXT", OPEN_READ, handle); },
         DOS_FILE_NOT_FOUND},
        {"delete a missing file", [&](Dos& d) { return d.deleteFile("C:\\NONE.TXT"); },
         DOS_FILE_NOT_FOUND},
        {"rename a missing file", [&](Dos& d) { return d.rename("C:\\NONE.TXT", "C:\\B.TXT"); },
         DOS_FILE_NOT_FOUND},
        {"attributes of a missing file",
         [&](Dos& d) { return d.getAttributes("C:\\NONE.TXT", attribute); }, DOS_FILE_NOT_FOUND},
        {"open in a missing directory",
         [&](Dos& d) { return d.open("C:\\NODIR\\FILE.TXT", OPEN_READ, handle); },
         DOS_PATH_NOT_FOUND},
        {"create in a missing directory",
         [&](Dos& d) { return d.create("C:\\NODIR\\FILE.TXT", 0, handle); }, DOS_PATH_NOT_FOUND},
        {"change to a missing directory", [&](Dos& d) { return d.changeDirectory("C:\\NODIR"); },
         DOS_PATH_NOT_FOUND},
        {"change into a file", [&](Dos& d) { return d.changeDirectory("C:\\FILE.TXT"); },
         DOS_PATH_NOT_FOUND},
        {"make in a missing directory", [&](Dos& d) { return d.makeDirectory("C:\\NODIR\\NEW"); },
         DOS_PATH_NOT_FOUND},
        {"create a name with a wildcard", [&](Dos& d) { return d.create("C:\\A*.TXT", 0, handle); },
         DOS_PATH_NOT_FOUND},
        {"too many open files",
         [&](Dos& d) {
             std::vector<uint16_t> open;
             DosError e = DOS_OK;
             // Opens the same file until the handles run out, so the test does not depend on how
             // many there are.
             while ((e = d.open("C:\\FILE.TXT", OPEN_READ, handle)) == DOS_OK)
                 open.push_back(handle);
             // Gives the handles back, since later cases also open and create files and would
             // otherwise fail with this error instead of their own.
             for (uint16_t h : open) d.close(h);
             return e;
         },
         DOS_TOO_MANY_OPEN_FILES},
        {"open a directory", [&](Dos& d) { return d.open("C:\\EMPTY", OPEN_READ, handle); },
         DOS_ACCESS_DENIED},
        {"open read-only for writing",
         [&](Dos& d) { return d.open("C:\\LOCKED.TXT", OPEN_WRITE, handle); }, DOS_ACCESS_DENIED},
        {"delete read-only", [&](Dos& d) { return d.deleteFile("C:\\LOCKED.TXT"); },
         DOS_ACCESS_DENIED},
        {"delete a directory", [&](Dos& d) { return d.deleteFile("C:\\EMPTY"); },
         DOS_ACCESS_DENIED},
        {"make an existing directory", [&](Dos& d) { return d.makeDirectory("C:\\EMPTY"); },
         DOS_ACCESS_DENIED},
        {"make over a file", [&](Dos& d) { return d.makeDirectory("C:\\FILE.TXT"); },
         DOS_ACCESS_DENIED},
        {"remove a full directory", [&](Dos& d) { return d.removeDirectory("C:\\FULL"); },
         DOS_ACCESS_DENIED},
        {"rename onto an existing file",
         [&](Dos& d) { return d.rename("C:\\FILE.TXT", "C:\\locked.txt"); }, DOS_ACCESS_DENIED},
        {"close a handle never opened", [&](Dos& d) { return d.close(12); }, DOS_INVALID_HANDLE},
        {"read a bad handle",
         [&](Dos& d) {
             uint16_t done = 0;
             // The null buffer goes with a length of 0. The handle is what must be refused here.
             return d.read(40, nullptr, 0, done);
         },
         DOS_INVALID_HANDLE},
        {"open on a drive not mapped",
         [&](Dos& d) { return d.open("D:\\X.TXT", OPEN_READ, handle); }, DOS_INVALID_DRIVE},
        {"find on a letter past the last", [&](Dos& d) { return d.findFirst("Z:\\*.*", 0); },
         DOS_INVALID_DRIVE},
        {"free space of a drive not mapped", [&](Dos& d) { return d.freeSpace(4, space); },
         DOS_INVALID_DRIVE},
        {"current directory of a drive not mapped",
         [&](Dos& d) { return d.currentDirectory(4, text); }, DOS_INVALID_DRIVE},
        {"remove the current directory", [&](Dos& d) { return d.removeDirectory("C:\\HERE"); },
         DOS_CURRENT_DIRECTORY},
        {"rename to another drive",
         [&](Dos& d) { return d.rename("C:\\FILE.TXT", "E:\\FILE.TXT"); }, DOS_NOT_SAME_DEVICE},
        {"find nothing", [&](Dos& d) { return d.findFirst("C:\\*.NO", 0); }, DOS_NO_MORE_FILES},
        {"create a new file that exists",
         [&](Dos& d) { return d.createNew("C:\\FILE.TXT", 0, handle); }, DOS_FILE_EXISTS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(dos), c.error);
    }
    // FILE.TXT was the source of two refused renames and the target of a refused makeDirectory(),
    // and must still be there.
    EXPECT_TRUE(std::filesystem::exists(root / "file.txt"));
    EXPECT_TRUE(std::filesystem::exists(root / "full" / "inside.txt"));
    // A rename to another drive must not turn into a copy, so nothing may have appeared under E:.
    EXPECT_FALSE(std::filesystem::exists(outside / "FILE.TXT"));
    // One case alone passes space, the one for the unmapped drive. Besides returning the error,
    // freeSpace() marks the result with 0xFFFF sectors per cluster.
    EXPECT_EQ(space.sectorsPerCluster, 0xFFFF) << "an invalid drive for free space";
}

} // namespace
} // namespace retka::platform
