// Files looked at where the host keeps them: the bytes of a range, its end at the file's end,
// what is refused (and so read instead), and a file cut short while it is looked at.
#include "platform/file_view.h"
#include "tests/platform/dos_fixture.h"

#include <fcntl.h>
#include <unistd.h>

namespace retka::platform {
namespace {

using FileViews = DosFixture;

std::string textOf(std::span<const uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

// Bytes that differ at every offset, so that a view at the wrong place shows.
std::string numbered(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7 + i / 26) % 26);
    return bytes;
}

TEST_F(FileViews, ARangeShowsTheFilesBytesUpToItsEnd) {
    const std::string file = numbered(3 * 4096 + 100);
    makeFile("DATA.TXT", file);
    uint16_t handle = 0;
    ASSERT_EQ(dos.open("C:\\DATA.TXT", OPEN_READ, handle), DOS_OK);
    const struct {
        uint32_t offset, length;
        size_t shown;
    } cases[] = {
        {0, 10, 10},                     // the start
        {4095, 4098, 4098},              // across page ends, from an odd place
        {3 * 4096, 500, 100},            // cut at the end of the file
        {3 * 4096 + 100, 1, 0},          // at the end: nothing
        {100000, 10, 0},                 // past it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        const auto bytes = dos.viewFile(handle, c.offset, c.length);
        ASSERT_EQ(bytes.size(), c.shown);
        EXPECT_EQ(textOf(bytes), file.substr(std::min<size_t>(c.offset, file.size()), c.shown));
    }
    // Looking moves no file pointer: a read goes on from the start.
    uint8_t first[4] = {};
    uint16_t done = 0;
    ASSERT_EQ(dos.read(handle, first, 4, done), DOS_OK);
    EXPECT_EQ(std::string(first, first + done), file.substr(0, 4));
    EXPECT_EQ(dos.close(handle), DOS_OK);
    EXPECT_TRUE(dos.viewFile(handle, 0, 10).empty()) << "a closed handle";
}

TEST_F(FileViews, WhatCannotBeLookedAtIsRead) {
    makeFile("DATA.TXT", "some text");
    uint16_t reading = 0, writing = 0;
    ASSERT_EQ(dos.open("C:\\DATA.TXT", OPEN_READ, reading), DOS_OK);
    ASSERT_EQ(dos.create("C:\\NEW.TXT", 0, writing), DOS_OK);
    EXPECT_TRUE(dos.viewFile(writing, 0, 4).empty()) << "open for writing";
    EXPECT_TRUE(dos.viewFile(1, 0, 4).empty()) << "a device";
    // An injected read fault is raised by the read it names: the file is not looked at.
    dos.setFileFaults("C:\\DATA.TXT", {.failReadAfter = 3});
    EXPECT_TRUE(dos.viewFile(reading, 0, 4).empty());
    dos.clearFaults();
    DiskFaults notReady;
    notReady.notReady = true;
    dos.setDiskFaults('C', notReady);
    EXPECT_TRUE(dos.viewFile(reading, 0, 4).empty()) << "drive not ready";
    dos.clearFaults();
    EXPECT_EQ(textOf(dos.viewFile(reading, 5, 4)), "text");
}

TEST_F(FileViews, AFileCutShortWhileLookedAtShowsZerosAndSaysSo) {
    const std::string file = numbered(5 * 4096);
    makeFile("CUT.TXT", file);
    const int fd = ::open((root / "CUT.TXT").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    FileView view;
    const auto bytes = view.map(fd, 0, file.size());
    ASSERT_EQ(bytes.size(), file.size());
    EXPECT_FALSE(view.cut());
    // Another program cuts the file after its first page: without the guard the next look at
    // the pages beyond would end the process.
    ASSERT_EQ(::truncate((root / "CUT.TXT").c_str(), 4096), 0);
    EXPECT_EQ(textOf(bytes.subspan(0, 4096)), file.substr(0, 4096));
    EXPECT_EQ(textOf(bytes.subspan(4096)), std::string(4 * 4096, '\0'));
    EXPECT_TRUE(view.cut());
    view.close();
    EXPECT_EQ(view.map(fd, 0, file.size()).size(), 4096u) << "the file as it is now";
    EXPECT_FALSE(view.cut());
    view.close();
    ::close(fd);
}

} // namespace
} // namespace retka::platform
