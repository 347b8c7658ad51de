/*
 * Sets faults on drives and files and checks how they reach the caller. A disk fault calls the
 * critical error handler, whose answer decides whether the call is repeated, returns the fault's
 * own error or fails with DOS_FAIL_ON_INT24. A full disk takes another path: the write succeeds
 * with a short count and no handler is called. The fixture's raised list collects the critical
 * errors, so tests clear it or count from the start. The remaining tests cover free space figures,
 * the record of the last failed file call and files too large for 32-bit sizes.
 */
#include "platform/dos_space.h"

#include "dos_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace retka::platform {
namespace {

// D: is a second drive over its own directory, for faults that C: should not see.
class DosFaults : public DosFixture {
protected:
    // Both handles are opened before any fault is set, because opening on a drive that is not
    // ready would itself fail, and the read and write cases need handles that already work.
    void SetUp() override {
        DosFixture::SetUp();
        std::filesystem::create_directories(outside / "docs");
        std::ofstream(outside / "docs" / "old.txt") << "old";
        dos.mapDrive('D', {outside.string(), false});
        ASSERT_EQ(dos.create("D:\\OPEN.TXT", 0, writer), DOS_OK);
        ASSERT_EQ(dos.open("D:\\DOCS\\OLD.TXT", OPEN_READ, reader), DOS_OK);
    }
    // The handles are closed first, while the fixture is still up.
    void TearDown() override {
        dos.close(writer);
        dos.close(reader);
        DosFixture::TearDown();
    }

    // Handle on D:\OPEN.TXT, created empty; the write cases use it.
    uint16_t writer = 0;
    // Handle on D:\DOCS\OLD.TXT, which holds the three bytes "old".
    uint16_t reader = 0;
};

TEST_F(DosFaults, DiskFaultsReachTheCriticalErrorHandler) {
    struct Case {
        const char* what;
        DiskFaults faults;
        std::function<DosError(Dos&)> call;
        // Kind of access reported to the handler. Bit 0 is set for a write. In this table reading
        // and writing file data give 0x06 and 0x07, and the calls on names, directories and free
        // space give 0x02 or 0x03.
        uint8_t ah;
        uint8_t code;
        // Result of the call when the handler answers CRIT_IGNORE. The other answers tried below
        // all give DOS_FAIL_ON_INT24, whatever the fault.
        DosError ignored;
    };
    // The fields are, in order, drive not ready, write-protected, and a limit on free bytes, where
    // nullopt sets no limit.
    const DiskFaults notReady{true, false, std::nullopt};
    const DiskFaults protectedDisk{false, true, std::nullopt};
    uint16_t handle = 0;
    uint8_t byte = 'b';
    uint16_t done = 0;
    FreeSpace space;
    std::string label;
    // clang-format off
    const Case cases[] = {
        {"open",            notReady,      [&](Dos& d) { return d.open("D:\\DOCS\\OLD.TXT", OPEN_READ, handle); }, 0x02, CRIT_NOT_READY, DOS_NOT_READY},
        {"find first",      notReady,      [&](Dos& d) { return d.findFirst("D:\\*.*", 0); },                   0x02, CRIT_NOT_READY, DOS_NOT_READY},
        {"change dir",      notReady,      [&](Dos& d) { return d.changeDirectory("D:\\DOCS"); },              0x02, CRIT_NOT_READY, DOS_NOT_READY},
        {"free space",      notReady,      [&](Dos& d) { return d.freeSpace(4, space); },                      0x02, CRIT_NOT_READY, DOS_NOT_READY},
        {"volume label",    notReady,      [&](Dos& d) { return d.volumeLabel(4, label); },                    0x02, CRIT_NOT_READY, DOS_NOT_READY},
        {"read",            notReady,      [&](Dos& d) { return d.read(reader, &byte, 1, done); },             0x06, CRIT_NOT_READY, DOS_NOT_READY},
        {"write",           notReady,      [&](Dos& d) { return d.write(writer, &byte, 1, done); },            0x07, CRIT_NOT_READY, DOS_NOT_READY},
        {"create",          protectedDisk, [&](Dos& d) { return d.create("D:\\NEW.TXT", 0, handle); },         0x03, CRIT_WRITE_PROTECT, DOS_WRITE_PROTECT},
        {"write",           protectedDisk, [&](Dos& d) { return d.write(writer, &byte, 1, done); },            0x07, CRIT_WRITE_PROTECT, DOS_WRITE_PROTECT},
        {"delete",          protectedDisk, [&](Dos& d) { return d.deleteFile("D:\\DOCS\\OLD.TXT"); },          0x03, CRIT_WRITE_PROTECT, DOS_WRITE_PROTECT},
        {"rename",          protectedDisk, [&](Dos& d) { return d.rename("D:\\DOCS\\OLD.TXT", "D:\\N.TXT"); }, 0x03, CRIT_WRITE_PROTECT, DOS_WRITE_PROTECT},
        {"make dir",        protectedDisk, [&](Dos& d) { return d.makeDirectory("D:\\NEWDIR"); },             0x03, CRIT_WRITE_PROTECT, DOS_WRITE_PROTECT},
        {"remove dir",      protectedDisk, [&](Dos& d) { return d.removeDirectory("D:\\DOCS"); },             0x03, CRIT_WRITE_PROTECT, DOS_WRITE_PROTECT},
        {"set attributes",  protectedDisk, [&](Dos& d) { return d.setAttributes("D:\\DOCS\\OLD.TXT", 1); },    0x03, CRIT_WRITE_PROTECT, DOS_WRITE_PROTECT},
        {"set file time",   protectedDisk, [&](Dos& d) { return d.setFileTime(writer, 0, 0x21); },            0x03, CRIT_WRITE_PROTECT, DOS_WRITE_PROTECT},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dos.setDiskFaults('D', c.faults);
        // Emptied for each case, so that a size of 1 below proves the handler was called once for
        // one failed call.
        raised.clear();
        answerCriticalErrors(CRIT_IGNORE);
        EXPECT_EQ(c.call(dos), c.ignored);
        ASSERT_EQ(raised.size(), 1u);
        // The handler gets D: as 3, counting from A: as 0, while freeSpace() and volumeLabel() in
        // the table take D: as 4.
        EXPECT_EQ(raised[0].drive, 3);
        EXPECT_EQ(raised[0].ah, c.ah);
        EXPECT_EQ(raised[0].errorCode, c.code);

        answerCriticalErrors(CRIT_FAIL);
        EXPECT_EQ(c.call(dos), DOS_FAIL_ON_INT24);
        answerCriticalErrors(CRIT_ABORT);
        EXPECT_EQ(c.call(dos), DOS_FAIL_ON_INT24) << "no process to end: as FAIL";
        // Removes the handler altogether. The next pass of the loop installs one again through
        // answerCriticalErrors().
        dos.setCriticalErrorVector(nullptr);
        EXPECT_EQ(c.call(dos), DOS_FAIL_ON_INT24) << "no handler: as FAIL";
    }
    // Each change was tried four times, with ignore, fail, abort and no handler. None of these
    // answers may let a delete, rename or create through on a protected disk.
    EXPECT_EQ(contentsOf(outside / "docs" / "old.txt"), "old");
    EXPECT_FALSE(std::filesystem::exists(outside / "NEW.TXT"));
    EXPECT_FALSE(std::filesystem::exists(outside / "NEWDIR"));
}

TEST_F(DosFaults, RetryRepeatsTheCallAndSucceedsOnceTheFaultIsGone) {
    dos.setDiskFaults('D', {true, false, std::nullopt});
    // The first call leaves the fault in place, so the retry fails again. The second clears it
    // before answering, and the next retry succeeds, which makes 2 errors for a single open().
    dos.setCriticalErrorVector([this](const CriticalError& error) {
        raised.push_back(error);
        if (raised.size() == 2) dos.clearFaults(); // the user closed the drive door
        return CRIT_RETRY;
    });
    uint16_t handle = 0;
    EXPECT_EQ(dos.open("D:\\DOCS\\OLD.TXT", OPEN_READ, handle), DOS_OK);
    EXPECT_EQ(raised.size(), 2u);
    EXPECT_EQ(dos.close(handle), DOS_OK);
}

TEST_F(DosFaults, EmptyDiskettesAreNotReadyButStillDrives) {
    answerCriticalErrors(CRIT_IGNORE);
    uint16_t handle = 0;
    EXPECT_EQ(dos.open("A:\\FILE.TXT", OPEN_READ, handle), DOS_NOT_READY);
    EXPECT_EQ(dos.findFirst("B:\\*.*", 0), DOS_NOT_READY);
    FreeSpace space;
    // Drive 1 is A: for this call, yet the critical error names it as 0, as raised[2] shows below.
    EXPECT_EQ(dos.freeSpace(1, space), DOS_NOT_READY);
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[0].drive, 0);
    EXPECT_EQ(raised[0].errorCode, CRIT_NOT_READY);
    EXPECT_EQ(raised[1].drive, 1);
    EXPECT_EQ(raised[2].drive, 0);
    // Bit 7 of ah is clear when the error comes from a disk drive.
    for (const CriticalError& error : raised) EXPECT_EQ(error.ah & 0x80, 0) << "a disk error";

    // What DOS answers without the disk: no critical error.
    bool fixed = true;
    // Whether a drive is removable and what its current directory is do not depend on a disk being
    // in it. The variables start with wrong values, so an answer that was not filled in would
    // show.
    EXPECT_EQ(dos.ioctlRemovable(1, fixed), DOS_OK);
    EXPECT_FALSE(fixed);
    std::string dir = "?";
    EXPECT_EQ(dos.currentDirectory(2, dir), DOS_OK);
    EXPECT_EQ(dir, "");
    EXPECT_EQ(raised.size(), 3u);

    // A disk put in the drive.
    dos.mapDrive('A', {outside.string(), true});
    // Mapping the letter is enough to make the drive ready: the same path below outside now opens
    // through A:.
    EXPECT_EQ(dos.open("A:\\DOCS\\OLD.TXT", OPEN_READ, handle), DOS_OK);
    EXPECT_EQ(dos.close(handle), DOS_OK);
}

TEST_F(DosFaults, FileFaultsFailTheNthReadOrWrite) {
    // The fields are the first read that fails, the first write that fails, both counted from 0
    // with -1 for none, and whether opening is refused. The path is matched without regard to
    // case, and the fault applies to the handle that SetUp() already opened.
    dos.setFileFaults("d:\\docs\\old.txt", {1, -1, false});
    dos.setFileFaults("D:\\OPEN.TXT", {-1, 0, false});
    answerCriticalErrors(CRIT_IGNORE);
    uint8_t buffer[4] = {};
    uint16_t done = 0;
    EXPECT_EQ(dos.read(reader, buffer, 1, done), DOS_OK) << "read 0 is before the fault";
    EXPECT_EQ(dos.read(reader, buffer, 1, done), DOS_READ_FAULT);
    EXPECT_EQ(dos.read(reader, buffer, 1, done), DOS_READ_FAULT) << "and every later one";
    // The write fault is set at 0, so the very first write fails.
    EXPECT_EQ(dos.write(writer, buffer, 1, done), DOS_WRITE_FAULT);
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[0].ah, 0x06);
    EXPECT_EQ(raised[0].errorCode, CRIT_READ_FAULT);
    // Entries 0 and 1 are the two failed reads, so the write is entry 2.
    EXPECT_EQ(raised[2].ah, 0x07);
    EXPECT_EQ(raised[2].errorCode, CRIT_WRITE_FAULT);
    EXPECT_EQ(raised[2].drive, 3);

    dos.setCriticalErrorVector([this](const CriticalError&) {
        // Clears the fault before asking for the retry, so the same write then goes through and
        // done holds its full length.
        dos.clearFaults();
        return CRIT_RETRY;
    });
    EXPECT_EQ(dos.write(writer, reinterpret_cast<const uint8_t*>("ok"), 2, done), DOS_OK);
    EXPECT_EQ(done, 2);

    dos.setFileFaults("D:\\DOCS\\OLD.TXT", {-1, -1, true});
    uint16_t handle = 0;
    EXPECT_EQ(dos.open("D:\\DOCS\\OLD.TXT", OPEN_READ, handle), DOS_ACCESS_DENIED);
    // The file does not exist yet: a fault can be set on a path in advance, and the refused
    // create() must not leave an empty file behind.
    dos.setFileFaults("D:\\NEVER.TXT", {-1, -1, true});
    EXPECT_EQ(dos.create("D:\\NEVER.TXT", 0, handle), DOS_ACCESS_DENIED);
    EXPECT_FALSE(std::filesystem::exists(outside / "NEVER.TXT"));
}

TEST_F(DosFaults, AFullDiskGivesShortWritesWithoutAnError) {
    // Ten bytes are free. The first write takes 6, the second asks for 6 and gets 4, the third
    // gets 0. All return DOS_OK, so a caller notices a full disk only by comparing done with the
    // length it asked for.
    dos.setDiskFaults('D', {false, false, uint64_t{10}});
    const uint8_t bytes[8] = {'1', '2', '3', '4', '5', '6', '7', '8'};
    uint16_t done = 0;
    EXPECT_EQ(dos.write(writer, bytes, 6, done), DOS_OK);
    EXPECT_EQ(done, 6);
    EXPECT_EQ(dos.write(writer, bytes, 6, done), DOS_OK);
    EXPECT_EQ(done, 4);
    EXPECT_EQ(dos.write(writer, bytes, 1, done), DOS_OK);
    EXPECT_EQ(done, 0);
    FreeSpace space;
    EXPECT_EQ(dos.freeSpace(4, space), DOS_OK);
    EXPECT_EQ(space.availableClusters, 0);
    EXPECT_EQ(contentsOf(outside / "OPEN.TXT"), "1234561234");

    dos.setDiskFaults('D', {false, false, uint64_t{40000}});
    EXPECT_EQ(dos.freeSpace(4, space), DOS_OK);
    uint64_t freeBytes =
        uint64_t{space.availableClusters} * space.sectorsPerCluster * space.bytesPerSector;
    EXPECT_LE(freeBytes, 40000u);
    // The limit is rounded down to whole clusters, so less than one cluster may be lost. With
    // clusters of 32768 bytes, 40000 is reported as one cluster, and 32768 is above 40000 - 32768
    // = 7232. The cluster size is taken from the answer and not assumed.
    EXPECT_GT(freeBytes, 40000u - uint64_t{space.sectorsPerCluster} * space.bytesPerSector);
    // Running out of space is not a critical error, so the handler was not called at any point.
    EXPECT_TRUE(raised.empty());
}

// The cluster and sector counts are 16-bit, so sectors per cluster double until the total fits in
// 65535 clusters. The largest size here is 64, and beyond that the counts are held at 65535.
TEST(DosFreeSpace, FitsTheDiskInSixteenBitFields) {
    struct Case {
        uint64_t total;
        uint64_t available;
        FreeSpace expected; // sectors per cluster, available, bytes per sector, total
    };
    // 100 MB is 204800 sectors: 2 per cluster would still give 102400 clusters, so 4 are used,
    // giving 51200. 32 MB is 65536 sectors, one too many for single-sector clusters, while 512
    // bytes less just fits. Free space is rounded down: 1000 bytes are one cluster of 512 but none
    // of 1024.
    constexpr uint64_t MB = 1024 * 1024;
    // clang-format off
    const Case cases[] = {
        {10 * MB,                   4 * MB,     {1,  8192,   512, 20480}},
        {100 * MB,                  100 * MB,   {4,  51200,  512, 51200}},
        {32 * MB - 512,             1000,       {1,  1,      512, 65535}},
        {32 * MB,                   1000,       {2,  0,      512, 32768}},
        {10ull * 1024 * 1024 * MB,  5000 * MB,  {64, 65535,  512, 65535}},  // shows as 2 GB
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.total) + " bytes, " + std::to_string(c.available) + " free");
        FreeSpace got = freeSpaceFor(c.total, c.available);
        EXPECT_EQ(got.sectorsPerCluster, c.expected.sectorsPerCluster);
        EXPECT_EQ(got.availableClusters, c.expected.availableClusters);
        EXPECT_EQ(got.bytesPerSector, c.expected.bytesPerSector);
        EXPECT_EQ(got.totalClusters, c.expected.totalClusters);
    }
}

// What a host without a screen says when a run ends: the file and the reason of the last
// file service that failed; a success clears it.
TEST_F(DosFaults, LastFileFailureNamesTheFileAndWhy) {
    uint16_t handle = 0;
    EXPECT_EQ(dos.create("C:\\NODIR\\OUT.QVD", 0, handle), DOS_PATH_NOT_FOUND);
    ASSERT_TRUE(dos.lastFileFailure());
    // The record keeps the DOS path the program asked for, not the host path behind it.
    EXPECT_EQ(dos.lastFileFailure()->dosPath, "C:\\NODIR\\OUT.QVD");
    EXPECT_EQ(dos.lastFileFailure()->reason, "path not found");

    ASSERT_EQ(dos.create("C:\\OUT.QVD", 0, handle), DOS_OK);
    EXPECT_FALSE(dos.lastFileFailure());
    DiskFaults full;
    full.freeBytesLimit = 3;
    dos.setDiskFaults('C', full);
    uint16_t done = 0;
    // Three of the six bytes fit. The call still returns DOS_OK, but the short write is recorded
    // as a failure, so the host can report it even if the program ignores the count.
    EXPECT_EQ(dos.write(handle, reinterpret_cast<const uint8_t*>("EXPORT"), 6, done), DOS_OK);
    EXPECT_EQ(done, 3);
    ASSERT_TRUE(dos.lastFileFailure());
    EXPECT_EQ(dos.lastFileFailure()->dosPath, "C:\\OUT.QVD");
    EXPECT_EQ(dos.lastFileFailure()->reason, "the disk is full");

    // A close that reports a failed write: the handle is gone, the error is the caller's.
    FileFaults closing;
    closing.closeFails = true;
    // Set while the file is already open; it takes effect at the close.
    dos.setFileFaults("C:\\OUT.QVD", closing);
    EXPECT_EQ(dos.close(handle), DOS_ACCESS_DENIED);
    EXPECT_EQ(dos.close(handle), DOS_INVALID_HANDLE);
    ASSERT_TRUE(dos.lastFileFailure());
    // The second close was refused for its handle, and that leaves the reason of the first one in
    // the record.
    EXPECT_EQ(dos.lastFileFailure()->reason, std::strerror(EIO));
}

// DOS counts file sizes and positions in 32 bits: a file of 4 GiB or more is listed at the
// largest size and is not opened, so that no part of it passes for all of it.
TEST_F(DosFaults, FileOfFourGibibytesOrMoreIsListedAtTheLargestSizeAndNotOpened) {
    struct Case {
        const char* name;
        uint64_t size;
        bool opens;
    };
    // The first size is the largest that 32 bits can hold, so it is exact and the file opens. Cut
    // to 32 bits, the other two would be listed as 0 bytes and as 0x20000000, 512 MiB.
    const Case cases[] = {
        {"EDGE.TXT", 0xFFFFFFFFull, true},
        {"FOUR.TXT", 0x100000000ull, false},
        {"HUGE.TXT", 0x120000000ull, false}, // 4.5 GiB
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        { std::ofstream(root / c.name, std::ios::binary) << "the"; }
        std::filesystem::resize_file(root / c.name, c.size); // sparse: no disk space taken
        uint8_t area[DTA_LENGTH] = {};
        // findFirst() puts its result in the area set here, so this has to come first. It is reset
        // to null once the size is read, because area ends with this pass of the loop.
        dos.setDta(area);
        ASSERT_EQ(dos.findFirst(std::string("C:\\") + c.name, 0), DOS_OK);
        uint32_t listed = 0;
        std::memcpy(&listed, area + DTA_SIZE, 4);
        dos.setDta(nullptr);
        // All three files show the same size, so the listing cannot tell the file that opens from
        // the ones that do not.
        EXPECT_EQ(listed, 0xFFFFFFFFu);
        uint16_t handle = 0;
        const DosError opened = dos.open(std::string("C:\\") + c.name, OPEN_READ, handle);
        EXPECT_EQ(opened == DOS_OK, c.opens);
        if (opened == DOS_OK) {
            dos.close(handle);
        } else {
            EXPECT_EQ(opened, DOS_ACCESS_DENIED);
            // The DOS error is the general DOS_ACCESS_DENIED; the recorded reason is what says
            // that the file is too large.
            EXPECT_EQ(dos.lastFileFailure()->reason, std::strerror(EFBIG));
        }
        std::filesystem::remove(root / c.name);
    }
}

} // namespace
} // namespace retka::platform
