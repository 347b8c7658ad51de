// The reduced build has no decoder, yet its file scan reads plain files, large ones through
// the scratch file, exactly as the full build does.
#include "tests/module/search/file_scan_fixture.h"

namespace retka::module {
namespace {

static_assert(!HAS_COMPRESSION);

TEST_F(FileScanTest, ReducedBuildScansALargeFileThroughTheScratchFile) {
    std::string file;
    while (file.size() < 15 * 300) file += "reduced build line\r\n";
    file.resize(15 * 300);
    ScanSetup setup = setupFor("LARGE.TXT", file);
    setup.viewing = true;
    FileScan scan(frame());
    ASSERT_EQ(scan.start(setup), ScanStart::Ready);
    EXPECT_TRUE(scan.usesScratchFile());
    EXPECT_EQ(textOf(scan), file);
    scan.gotoBlock(3);
    EXPECT_EQ(scan.current().buffer[1], static_cast<uint8_t>(file[3 * 15]));
    scan.finish();
    EXPECT_FALSE(scan.usesScratchFile());
}

} // namespace
} // namespace retka::module
