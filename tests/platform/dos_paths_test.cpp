/*
 * Pins down that DOS paths stay inside the directory mapped as C:. The fixture adds plain files
 * and symbolic links, some ending inside the drive and some outside, and the tests then try to
 * read, list, enter, delete, rename and write by way of them. Links that stay inside can be read
 * and listed; links that lead out behave as if they did not exist, and writing is refused through
 * both kinds. Host-side checks afterwards show that targets and links are unchanged.
 */
#include "dos_fixture.h"

#include <gtest/gtest.h>

namespace retka::platform {
namespace {

// C: holds plain files, links that stay inside it and links that lead out of it.
class DosRoot : public DosFixture {
protected:
    // The base SetUp has to run first, since it creates root and outside and maps the drive.
    void SetUp() override {
        DosFixture::SetUp();
        std::ofstream(outside / "secret.txt") << "secret";
        makeFile("inside.txt", "in");
        makeFile("dir/x.txt", "x");
        namespace fs = std::filesystem;
        fs::create_symlink(outside / "secret.txt", root / "LINKOUT.TXT");
        // A relative target counts from the directory that holds the link, so ".." here goes from
        // c up to the scratch directory and then into outside.
        fs::create_symlink("../outside/secret.txt", root / "relative-escape-link.txt");
        fs::create_directory_symlink(outside, root / "OUTDIR");
        fs::create_directory_symlink("../outside", root / "reloutdir");
        fs::create_symlink("inside.txt", root / "INLINK.TXT");
        fs::create_directory_symlink("dir", root / "INDIR");
        // From dir, ".." is the root of the drive itself, so this link stays inside; UPUP below
        // goes one level further, to the scratch directory.
        fs::create_directory_symlink("..", root / "dir" / "UP");
        fs::create_directory_symlink("../..", root / "dir" / "UPUP");
        fs::create_symlink("nowhere", root / "DANGLE.TXT");
    }

    // DOS_OK with the contents, or the error.
    std::pair<DosError, std::string> readAll(const std::string& dosPath) {
        uint16_t handle = 0;
        DosError error = dos.open(dosPath, OPEN_READ, handle);
        if (error != DOS_OK) return {error, ""};
        uint8_t buffer[64];
        uint16_t done = 0;
        error = dos.read(handle, buffer, sizeof buffer, done);
        // Closed even when the read failed, so that no case leaves a handle open for the next one.
        dos.close(handle);
        return {error, std::string(reinterpret_cast<char*>(buffer), done)};
    }
};

TEST_F(DosRoot, NoPathLeadsOutOfTheDrive) {
    struct Case {
        const char* dosPath;
        DosError error;
        const char* contents;
    };
    // clang-format off
    const Case cases[] = {
        {"C:\\..\\..\\etc\\passwd",               DOS_PATH_NOT_FOUND, ""},
        {"C:\\..\\outside\\secret.txt",           DOS_PATH_NOT_FOUND, ""},
        {"C:\\DIR\\..\\..\\..\\INSIDE.TXT",       DOS_OK,             "in"},  // ".." stops at the root
        {"..\\..\\inside.txt",                    DOS_OK,             "in"},
        {"C:\\LINKOUT.TXT",                       DOS_FILE_NOT_FOUND, ""},    // absolute link
        {"C:\\RELATI~1.TXT",                      DOS_FILE_NOT_FOUND, ""},    // alias of a relative one
        {"C:\\OUTDIR\\SECRET.TXT",                DOS_PATH_NOT_FOUND, ""},
        {"C:\\RELOUT~1\\SECRET.TXT",              DOS_PATH_NOT_FOUND, ""},
        {"C:\\DIR\\UPUP\\OUTSIDE\\SECRET.TXT",    DOS_PATH_NOT_FOUND, ""},
        {"C:\\DANGLE.TXT",                        DOS_FILE_NOT_FOUND, ""},
        {"C:\\DIR\\UP\\INSIDE.TXT",               DOS_OK,             "in"},  // links inside are fine
        {"C:\\INLINK.TXT",                        DOS_OK,             "in"},
        {"C:\\INDIR\\X.TXT",                      DOS_OK,             "x"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dosPath);
        auto [error, contents] = readAll(c.dosPath);
        // The error tells where the path broke: a directory that is missing or leads out gives
        // DOS_PATH_NOT_FOUND, while a last name that cannot be reached gives DOS_FILE_NOT_FOUND.
        // Surplus ".." steps are dropped at the root, so C:\..\outside looks for an OUTSIDE inside
        // the drive and finds none.
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(contents, c.contents);
    }
}

TEST_F(DosRoot, LinksLeadingOutAreNeitherListedNorEntered) {
    std::vector<std::string> names = found("C:\\*.*", ATTR_DIRECTORY);
    const std::vector<std::string> visible = {"INDIR", "INLINK.TXT", "DIR", "INSIDE.TXT"};
    // Order follows the host names, upper case first, so INDIR and INLINK.TXT come before dir and
    // inside.txt. The dangling link is left out as well.
    EXPECT_EQ(names, visible);
    EXPECT_EQ(dos.changeDirectory("C:\\OUTDIR"), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(dos.changeDirectory("C:\\DIR\\UPUP"), DOS_PATH_NOT_FOUND);
    uint8_t attribute = 0;
    EXPECT_EQ(dos.getAttributes("C:\\LINKOUT.TXT", attribute), DOS_FILE_NOT_FOUND);
    // Deleting must not remove the link either; the is_symlink check at the end of the test
    // confirms that it is still there.
    EXPECT_EQ(dos.deleteFile("C:\\LINKOUT.TXT"), DOS_FILE_NOT_FOUND);
    EXPECT_EQ(dos.findFirst("C:\\OUTDIR\\*.*", 0), DOS_PATH_NOT_FOUND);
    EXPECT_FALSE(dos.hostPathOf("C:\\LINKOUT.TXT"));
    EXPECT_FALSE(dos.hostPathOf("C:\\OUTDIR\\SECRET.TXT"));
    // A path can be worked out for a file that does not exist yet: the surplus ".." steps stop at
    // the root and the typed name is used.
    EXPECT_EQ(dos.hostPathOf("C:\\..\\..\\NEW.TXT"), (root / "NEW.TXT").string());
    // For an existing file the host's own spelling comes back, x.txt and not X.TXT.
    EXPECT_EQ(dos.hostPathOf("c:\\dir\\X.TXT"), (root / "dir" / "x.txt").string());
    EXPECT_TRUE(std::filesystem::is_symlink(root / "LINKOUT.TXT"));
}

TEST_F(DosRoot, NoWriteGoesThroughALink) {
    struct Case {
        const char* dosPath;
        std::filesystem::path target;
        const char* contents;
    };
    const Case cases[] = {
        {"C:\\LINKOUT.TXT", outside / "secret.txt", "secret"},
        {"C:\\RELATI~1.TXT", outside / "secret.txt", "secret"},
        {"C:\\INLINK.TXT", root / "inside.txt", "in"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dosPath);
        uint16_t handle = 0;
        // INLINK.TXT is refused too, although its target lies inside the drive: a link as the last
        // name is enough to deny writing.
        EXPECT_EQ(dos.create(c.dosPath, 0, handle), DOS_ACCESS_DENIED);
        EXPECT_EQ(dos.createNew(c.dosPath, 0, handle), DOS_ACCESS_DENIED);
        // Either error is accepted for a link, but opening for reading and writing must then give
        // the same one as opening for writing.
        DosError openForWrite = dos.open(c.dosPath, OPEN_WRITE, handle);
        EXPECT_TRUE(openForWrite == DOS_ACCESS_DENIED || openForWrite == DOS_FILE_NOT_FOUND)
            << openForWrite;
        EXPECT_EQ(dos.open(c.dosPath, OPEN_READ_WRITE, handle), openForWrite);
        // A link is no valid target for a rename either. The source has to survive, as each case
        // uses X.TXT again and its contents are checked after the loop.
        EXPECT_EQ(dos.rename("C:\\DIR\\X.TXT", c.dosPath), DOS_ACCESS_DENIED);
        EXPECT_EQ(contentsOf(c.target), c.contents);
    }
    EXPECT_EQ(contentsOf(root / "dir" / "x.txt"), "x");
    // is_symlink looks at the entry itself, so a link replaced by a plain file would be noticed
    // even if the contents matched.
    for (const char* link : {"LINKOUT.TXT", "relative-escape-link.txt", "INLINK.TXT"})
        EXPECT_TRUE(std::filesystem::is_symlink(root / link)) << link;
}

} // namespace
} // namespace retka::platform
