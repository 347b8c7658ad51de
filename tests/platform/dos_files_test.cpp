/*
 * Exercises DOS file calls against a real host directory: a test puts files under root, acts
 * through dos with DOS paths and handles, and then looks at the host side with contentsOf, exists
 * or stat. Each call returns a DOS error code and hands its result back through a reference
 * argument, so checks usually pair the code with the handle, position or count. A handle carries
 * one file pointer that seeks, reads and writes share, which makes the order of calls within a
 * test part of what it expects. ASSERT guards steps that later ones build on, EXPECT the
 * independent ones.
 */
#include "dos_fixture.h"

#include "platform/clock.h"

#include <gtest/gtest.h>

#include <ctime>
#include <sys/stat.h>

namespace retka::platform {
namespace {

using DosFiles = DosFixture;

// The count delimits the text, since a buffer filled by a read has no terminating zero; a count of
// 0 gives an empty string.
std::string text(const uint8_t* bytes, uint16_t count) {
    return std::string(reinterpret_cast<const char*>(bytes), count);
}

// Opens one file over and over until the table is full. Handles 0 to 4 are taken from the start,
// so of twenty slots 5 to 19 are left, which makes 15.
TEST_F(DosFiles, HandlesStartAtFiveAndTheTableHoldsTwenty) {
    makeFile("one.txt");
    std::vector<uint16_t> handles;
    uint16_t handle = 0;
    while (dos.open("C:\\ONE.TXT", OPEN_READ, handle) == DOS_OK) handles.push_back(handle);
    ASSERT_EQ(handles.size(), 15u);
    EXPECT_EQ(handles.front(), 5);
    EXPECT_EQ(handles.back(), 19);
    // The loop above stops at any error, so this call pins down which one it was.
    EXPECT_EQ(dos.open("C:\\ONE.TXT", OPEN_READ, handle), DOS_TOO_MANY_OPEN_FILES);
    // A full table has to be noticed before the host is touched, or the failed create would leave
    // an empty TWO.TXT behind.
    EXPECT_EQ(dos.create("C:\\TWO.TXT", 0, handle), DOS_TOO_MANY_OPEN_FILES);
    EXPECT_FALSE(std::filesystem::exists(root / "TWO.TXT"));
    EXPECT_EQ(dos.close(7), DOS_OK);
    EXPECT_EQ(dos.open("C:\\ONE.TXT", OPEN_READ, handle), DOS_OK);
    EXPECT_EQ(handle, 7) << "the lowest free handle";
    // Handle 7 was closed and given out again, so the list once more names only open handles and
    // each closes exactly once.
    for (uint16_t h : handles) EXPECT_EQ(dos.close(h), DOS_OK);
    EXPECT_EQ(dos.close(5), DOS_INVALID_HANDLE) << "closed twice";
    EXPECT_EQ(dos.close(20), DOS_INVALID_HANDLE);
}

// The steps run on one handle and depend on their order, because each read moves the pointer.
// After the second step it stands at 11, so -8 from there gives 3; five bytes from 3 are "lo wo".
TEST_F(DosFiles, ReadsWritesAndSeeksLikeDos) {
    uint16_t handle = 0;
    ASSERT_EQ(dos.create("C:\\DATA.BIN", 0, handle), DOS_OK);
    const std::string hello = "hello world";
    uint16_t done = 0;
    ASSERT_EQ(dos.write(handle, reinterpret_cast<const uint8_t*>(hello.data()), 11, done), DOS_OK);
    EXPECT_EQ(done, 11);

    struct Step {
        int32_t offset;
        uint8_t origin;
        uint32_t position;
        const char* readsThen; // five bytes at most
    };
    // clang-format off
    const Step steps[] = {
        {6,  SEEK_FROM_START,   6,  "world"},
        {-5, SEEK_FROM_END,     6,  "world"},
        {-8, SEEK_FROM_CURRENT, 3,  "lo wo"},
        {20, SEEK_FROM_START,   20, ""},      // past the end: nothing to read
    };
    // clang-format on
    for (const Step& s : steps) {
        SCOPED_TRACE("seek " + std::to_string(s.offset) + " from " + std::to_string(s.origin));
        uint32_t position = 0;
        ASSERT_EQ(dos.seek(handle, s.offset, s.origin, position), DOS_OK);
        EXPECT_EQ(position, s.position);
        uint8_t buffer[5];
        ASSERT_EQ(dos.read(handle, buffer, 5, done), DOS_OK);
        EXPECT_EQ(text(buffer, done), s.readsThen);
    }
    uint32_t position = 0;
    // An origin other than the three above is refused. The next seek counts from the start, so it
    // doesn't depend on where the pointer was left.
    EXPECT_EQ(dos.seek(handle, 0, 3, position), DOS_INVALID_FUNCTION);

    // A write of nothing cuts the file where the pointer stands.
    ASSERT_EQ(dos.seek(handle, 5, SEEK_FROM_START, position), DOS_OK);
    ASSERT_EQ(dos.write(handle, nullptr, 0, done), DOS_OK);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(dos.close(handle), DOS_OK);
    EXPECT_EQ(contentsOf(root / "DATA.BIN"), "hello");
}

// The end of a file opened for reading is where the host file ends: straight after the open,
// and after it grew while it was read.
TEST_F(DosFiles, TheEndOfAFileFollowsItsGrowth) {
    makeFile("LOG.TXT", "12345");
    uint16_t handle = 0;
    ASSERT_EQ(dos.open("C:\\LOG.TXT", OPEN_READ, handle), DOS_OK);
    uint32_t position = 0;
    ASSERT_EQ(dos.seek(handle, 0, SEEK_FROM_END, position), DOS_OK);
    EXPECT_EQ(position, 5u);
    ASSERT_EQ(dos.seek(handle, 0, SEEK_FROM_START, position), DOS_OK);
    uint8_t buffer[5];
    uint16_t done = 0;
    ASSERT_EQ(dos.read(handle, buffer, 2, done), DOS_OK);
    // The temporary stream closes at the end of the statement, so its bytes are in the host file
    // before the next seek. The file grows from 5 to 8 bytes while the handle stays open.
    std::ofstream(root / "LOG.TXT", std::ios::binary | std::ios::app) << "678";
    ASSERT_EQ(dos.seek(handle, 0, SEEK_FROM_END, position), DOS_OK);
    EXPECT_EQ(position, 8u);
    // One more byte makes 9, and -1 from the end is 8 again; an end remembered from the last seek
    // would give 7.
    std::ofstream(root / "LOG.TXT", std::ios::binary | std::ios::app) << "9";
    ASSERT_EQ(dos.seek(handle, -1, SEEK_FROM_END, position), DOS_OK);
    EXPECT_EQ(position, 8u); // a second look at the end asks the host again
    EXPECT_EQ(dos.close(handle), DOS_OK);
}

// Kept on purpose: DOS lets the pointer go before the start; reading there gives nothing and
// writing there finds no room.
TEST_F(DosFiles, APointerBeforeTheStartIsKept) {
    makeFile("data.bin", "abc");
    uint16_t handle = 0;
    ASSERT_EQ(dos.open("C:\\DATA.BIN", OPEN_READ_WRITE, handle), DOS_OK);
    uint32_t position = 0;
    ASSERT_EQ(dos.seek(handle, -2, SEEK_FROM_START, position), DOS_OK);
    EXPECT_EQ(position, 0xFFFFFFFEu);
    uint8_t buffer[4] = {};
    // Starts at 9 so that the 0 expected below must have been stored by the read.
    uint16_t done = 9;
    EXPECT_EQ(dos.read(handle, buffer, 4, done), DOS_OK);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(dos.write(handle, buffer, 4, done), DOS_OK);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(dos.write(handle, buffer, 0, done), DOS_OK) << "and cuts nothing";
    // 0xFFFFFFFE + 3 is 0x100000001, which keeps 1 in 32 bits. It also shows that the reads and
    // writes above left the pointer where it was.
    ASSERT_EQ(dos.seek(handle, 3, SEEK_FROM_CURRENT, position), DOS_OK);
    EXPECT_EQ(position, 1u) << "32-bit arithmetic wraps back into the file";
    EXPECT_EQ(dos.close(handle), DOS_OK);
    EXPECT_EQ(contentsOf(root / "data.bin"), "abc");
}

TEST_F(DosFiles, CreateOpenAndAccessModes) {
    makeFile("old.txt", "old contents");
    makeFile("locked.txt", "locked");
    // Host mode 0444 is what makes the file read-only to DOS: opening it for writing or truncating
    // it by create is refused, while opening it for reading works.
    std::filesystem::permissions(root / "locked.txt", std::filesystem::perms(0444));
    makeDir("folder");
    uint16_t handle = 0;

    ASSERT_EQ(dos.create("C:\\OLD.TXT", 0, handle), DOS_OK);
    EXPECT_EQ(dos.close(handle), DOS_OK);
    EXPECT_EQ(contentsOf(root / "old.txt"), "") << "create truncates the existing host file";
    EXPECT_FALSE(std::filesystem::exists(root / "OLD.TXT"));

    EXPECT_EQ(dos.create("C:\\LOCKED.TXT", 0, handle), DOS_ACCESS_DENIED);
    EXPECT_EQ(dos.open("C:\\LOCKED.TXT", OPEN_WRITE, handle), DOS_ACCESS_DENIED);
    EXPECT_EQ(dos.open("C:\\LOCKED.TXT", OPEN_READ_WRITE, handle), DOS_ACCESS_DENIED);
    EXPECT_EQ(contentsOf(root / "locked.txt"), "locked");
    EXPECT_EQ(dos.createNew("C:\\OLD.TXT", 0, handle), DOS_FILE_EXISTS);
    EXPECT_EQ(dos.createNew("C:\\FOLDER", 0, handle), DOS_FILE_EXISTS);
    EXPECT_EQ(dos.create("C:\\FOLDER", 0, handle), DOS_ACCESS_DENIED);
    EXPECT_EQ(dos.open("C:\\FOLDER", OPEN_READ, handle), DOS_ACCESS_DENIED);
    // Mode 3 is none of the three access modes and gets an error of its own, although the file
    // exists and could be opened.
    EXPECT_EQ(dos.open("C:\\OLD.TXT", 3, handle), DOS_INVALID_ACCESS);

    ASSERT_EQ(dos.open("C:\\LOCKED.TXT", OPEN_READ, handle), DOS_OK);
    uint8_t byte = 'x';
    uint16_t done = 0;
    EXPECT_EQ(dos.write(handle, &byte, 1, done), DOS_ACCESS_DENIED);
    EXPECT_EQ(dos.close(handle), DOS_OK);
    ASSERT_EQ(dos.open("C:\\OLD.TXT", OPEN_WRITE, handle), DOS_OK);
    // The refused read must leave byte at 'x', since that byte is written to FRESH.TXT below and
    // looked for in its contents.
    EXPECT_EQ(dos.read(handle, &byte, 1, done), DOS_ACCESS_DENIED);
    EXPECT_EQ(dos.close(handle), DOS_OK);

    // A read-only new file is still written through the handle that made it.
    ASSERT_EQ(dos.createNew("C:\\FRESH.TXT", ATTR_READ_ONLY, handle), DOS_OK);
    EXPECT_EQ(dos.write(handle, &byte, 1, done), DOS_OK);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(dos.close(handle), DOS_OK);
    uint8_t attribute = 0;
    EXPECT_EQ(dos.getAttributes("C:\\FRESH.TXT", attribute), DOS_OK);
    // The archive bit comes on top of the one attribute asked for at creation.
    EXPECT_EQ(attribute, ATTR_ARCHIVE | ATTR_READ_ONLY);
    EXPECT_EQ(contentsOf(root / "FRESH.TXT"), "x");
}

TEST_F(DosFiles, NewFilesTakeTheUmask) {
    // The umask belongs to the whole process, so it is put back before the first ASSERT, which
    // could leave the test early. A new file asks for 0666, and without the bits of 027 that
    // leaves 0640.
    mode_t old = umask(027);
    uint16_t handle = 0;
    DosError error = dos.create("C:\\MASKED.TXT", 0, handle);
    umask(old);
    ASSERT_EQ(error, DOS_OK);
    EXPECT_EQ(dos.close(handle), DOS_OK);
    struct stat status {};
    ASSERT_EQ(stat((root / "MASKED.TXT").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST_F(DosFiles, FileTimesRoundTripAndStayOnTheHost) {
    makeFile("dated.txt", "d");
    // Hours sit from bit 11, minutes from bit 5, and seconds are stored halved, so 15 means 30. An
    // even second survives the round trip; an odd one could not be expressed. In the date, years
    // count from 1980 and 15 is 1995.
    const uint16_t time = 13 << 11 | 45 << 5 | 15; // 13:45:30
    const uint16_t date = 15 << 9 | 6 << 5 | 15;   // 15 June 1995
    uint16_t handle = 0;
    ASSERT_EQ(dos.open("C:\\DATED.TXT", OPEN_READ_WRITE, handle), DOS_OK);
    ASSERT_EQ(dos.setFileTime(handle, time, date), DOS_OK);
    uint8_t byte = 'e';
    uint16_t done = 0;
    EXPECT_EQ(dos.write(handle, &byte, 1, done), DOS_OK) << "a write after it does not undo it";
    EXPECT_EQ(dos.close(handle), DOS_OK);

    struct stat status {};
    ASSERT_EQ(stat((root / "dated.txt").c_str(), &status), 0);
    std::tm local{};
    // DOS times are local times, so the host stamp is broken down in the local zone. tm_year
    // counts from 1900 and tm_mon from 0, hence 95 and 5 for June 1995.
    localtime_r(&status.st_mtime, &local);
    EXPECT_EQ(local.tm_year, 95);
    EXPECT_EQ(local.tm_mon, 5);
    EXPECT_EQ(local.tm_mday, 15);
    EXPECT_EQ(local.tm_hour, 13);
    EXPECT_EQ(local.tm_min, 45);
    EXPECT_EQ(local.tm_sec, 30);

    // A fresh handle has to get the time from the host file, not from anything the first handle
    // remembered.
    ASSERT_EQ(dos.open("C:\\DATED.TXT", OPEN_READ, handle), DOS_OK);
    uint16_t gotTime = 0;
    uint16_t gotDate = 0;
    EXPECT_EQ(dos.getFileTime(handle, gotTime, gotDate), DOS_OK);
    EXPECT_EQ(gotTime, time);
    EXPECT_EQ(gotDate, date);
    EXPECT_EQ(dos.close(handle), DOS_OK);
}

TEST_F(DosFiles, NewAndWrittenFilesTakeTheClocksTime) {
    Clock clock(Clock::Kind::Virtual);
    dos.setClock(&clock);
    uint16_t handle = 0;
    ASSERT_EQ(dos.create("C:\\STAMPED.TXT", 0, handle), DOS_OK);
    uint8_t byte = 's';
    uint16_t done = 0;
    EXPECT_EQ(dos.write(handle, &byte, 1, done), DOS_OK);
    EXPECT_EQ(dos.close(handle), DOS_OK);
    struct stat status {};
    ASSERT_EQ(stat((root / "STAMPED.TXT").c_str(), &status), 0);
    // The clock is read again after the close, so this relies on virtual time staying within the
    // same second since the write.
    EXPECT_EQ(status.st_mtime, std::chrono::system_clock::to_time_t(clock.now()));
}

// Handle 4 and an opened PRN feed the same writer. It takes five characters in all: three go
// through the first handle, so the eight sent through the second stop after two, and the call
// still returns DOS_OK.
TEST_F(DosFiles, ThePrinterIsHandleFourAndPrn) {
    std::string printed;
    bool ready = true;
    dos.setPrinterWriter([&](uint8_t c) {
        if (printed.size() == 5) return false; // runs out of paper
        printed.push_back(static_cast<char>(c));
        return true;
    });
    dos.setPrinterReady([&] { return ready; });
    const std::string line = "abcdefgh";
    uint16_t done = 0;
    EXPECT_EQ(dos.write(HANDLE_STDPRN, reinterpret_cast<const uint8_t*>(line.data()), 3, done),
              DOS_OK);
    EXPECT_EQ(done, 3);
    uint16_t prn = 0;
    ASSERT_EQ(dos.open("PRN", OPEN_WRITE, prn), DOS_OK);
    EXPECT_EQ(dos.write(prn, reinterpret_cast<const uint8_t*>(line.data()), 8, done), DOS_OK);
    EXPECT_EQ(done, 2) << "a printer that stops takes a short write";
    EXPECT_EQ(printed, "abcab");
    uint16_t lpt = 0;
    // The name counts as a device even with a drive, a directory and an extension around it.
    EXPECT_EQ(dos.create("C:\\LPT1.TXT", 0, lpt), DOS_OK);
    EXPECT_FALSE(std::filesystem::exists(root / "LPT1.TXT")) << "a device name is never a file";

    // Starts as neither of the two answers, 0xFF for ready and 0x00 for not ready, so the call
    // must have stored one.
    uint8_t status = 0x55;
    EXPECT_EQ(dos.ioctlOutputStatus(HANDLE_STDPRN, status), DOS_OK);
    EXPECT_EQ(status, 0xFF);
    // The callback is asked at each status call, so the change shows at once, and through the
    // other printer handle too. It stays false for the file check below, which shows that files
    // don't depend on it.
    ready = false;
    EXPECT_EQ(dos.ioctlOutputStatus(prn, status), DOS_OK);
    EXPECT_EQ(status, 0x00);
    uint16_t file = 0;
    ASSERT_EQ(dos.create("C:\\READY.TXT", 0, file), DOS_OK);
    EXPECT_EQ(dos.ioctlOutputStatus(file, status), DOS_OK);
    EXPECT_EQ(status, 0xFF) << "files are always ready";
    // 18 is within the table but not open, unlike 20 in the first test, which lies beyond it.
    EXPECT_EQ(dos.ioctlOutputStatus(18, status), DOS_INVALID_HANDLE);
    for (uint16_t h : {prn, lpt, file}) EXPECT_EQ(dos.close(h), DOS_OK);
}

} // namespace
} // namespace retka::platform
