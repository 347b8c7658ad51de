// A compressed file in the viewer (full build): the file list's "B" opens a CMP file, which
// is decoded block by block; paging back decodes the file again from its start, and the
// viewer stops at the 200th block.
#include "module/compress/memory_coding.h"
#include "tests/module/viewer/viewer_fixture.h"

namespace retka::module {
namespace {

std::string compressed(const std::string& text, uint32_t blockSize) {
    EncoderSettings settings;
    settings.blockSize = blockSize;
    const EncodedFile file =
        encodeInMemory({reinterpret_cast<const uint8_t*>(text.data()), text.size()}, settings);
    EXPECT_EQ(file.outcome, EncodeOutcome::DONE);
    return {file.bytes.begin(), file.bytes.end()};
}

TEST_F(ViewerTest, ACompressedFileIsPagedThroughItsTextUpToTheTwoHundredthBlock) {
    std::string text;
    for (int i = 0; text.size() < 63 * 260; ++i) {
        text += "The quick brown fox " + std::to_string(i) +
                (i % 9 == 0 ? std::string(90, '-') : "") + "\r\n";
    }
    write("NOTES.CMP", compressed(text, 64));
    const size_t length0 = text.size() % 63 == 0 ? 63 : text.size() % 63;
    const std::vector<std::string> rows = displayRows(text.substr(0, length0 + 199 * 63));
    const size_t lastTop = rows.size() - 17;

    harness.keys({KEY_END, KEY_PGUP, KEY_UP, KEY_PGUP, KEY_HOME, KEY_ESC});
    inActivation([&] { browseFileAt(frame(), "C:\\NOTES.CMP"); });
    ASSERT_EQ(snapshots.size(), 6u);
    const size_t tops[] = {0, lastTop, lastTop - 17, lastTop - 18, lastTop - 35, 0};
    for (size_t k = 0; k < std::size(tops); ++k) {
        EXPECT_EQ(snapshots[k].page(), pageAt(rows, tops[k]))
            << "before key " << k << ", top row " << tops[k];
    }
    EXPECT_EQ(frame().state.source_handle, HANDLE_NONE) << "closed again";
}

} // namespace
} // namespace retka::module
