/*
 * Checks that the settings block survives being stored as the image of a small DOS program,
 * QV.EXE, behind a 512-byte header. The tests write an image, read it back and compare blocks, or
 * build damaged files by hand and expect a refusal. Others cover failed writes, kept permissions,
 * a whole read-change-write cycle and the fallback to delivered values. The fixture gives a test
 * its own directory; the last test reads the image made by the build instead.
 */
#include "settings/qv_image.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "settings/catalogue.h"
#include "settings/delivered_block.h"
#include "settings/profile_slots.h"

namespace retka::settings {
namespace fs = std::filesystem;
namespace {

// Steps of 7 modulo 256 repeat only after 256 bytes, so shifted data is noticed, and two different
// seeds below 256 differ at every offset. Seed 3 gives 3, 10, 17 and so on.
SettingsBlock patterned(uint8_t seed) {
    SettingsBlock block;
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(seed + i * 7);
    return block;
}

// A scratch directory of the test's own.
class QvImage : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test name and process id keep tests that run at the same time apart. The directory
        // is removed first, in case an earlier process with the same id left one behind.
        dir = fs::temp_directory_path() /
              (std::string("retka_qv_image_") + info->name() + "_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        image = dir / "QV.EXE";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<uint8_t> fileBytes(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        // The empty braces make the end-of-stream iterator, so the whole file is read.
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }
    void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }

    fs::path dir;
    fs::path image;
};

TEST_F(QvImage, RoundTripWithTheHeaderInFront) {
    SettingsBlock written = patterned(3);
    ASSERT_EQ(writeQvImage(image, written), QvWriteOutcome::Ok);

    auto bytes = fileBytes(image);
    // 512 bytes of header and 1024 of block make exactly three pages of 512. That is why the
    // last-page field is 0, and 32 paragraphs of 16 bytes are the header.
    ASSERT_EQ(bytes.size(), 1536u);
    EXPECT_EQ(bytes[0], 'M');
    EXPECT_EQ(bytes[1], 'Z');
    EXPECT_EQ(readWord(bytes, 0x02), 0);  // the last page is full
    EXPECT_EQ(readWord(bytes, 0x04), 3);  // pages
    EXPECT_EQ(readWord(bytes, 0x06), 0);  // relocations
    EXPECT_EQ(readWord(bytes, 0x08), 32); // header paragraphs
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 512, bytes.end()),
              std::vector<uint8_t>(written.begin(), written.end()));

    SettingsBlock read{};
    EXPECT_EQ(readQvImage(image, read), QvImageOutcome::Ok);
    EXPECT_EQ(read, written);
    // The new contents go to this name first and then take the place of the image, so nothing may
    // be left under it.
    EXPECT_FALSE(fs::exists(dir / "QV.EXE.new"));
}

TEST_F(QvImage, ALongerFileStillHasTheBlockAtOffset512) {
    QvExeHeader header = makeQvExeHeader();
    std::vector<uint8_t> bytes(header.begin(), header.end());
    SettingsBlock block = patterned(9);
    bytes.insert(bytes.end(), block.begin(), block.end());
    // The reader finds the block by its position, so bytes after it neither move it nor count as
    // damage.
    bytes.resize(bytes.size() + 4000, 0xEE);
    writeBytes(image, bytes);
    SettingsBlock read{};
    EXPECT_EQ(readQvImage(image, read), QvImageOutcome::Ok);
    EXPECT_EQ(read, block);
}

TEST_F(QvImage, FailedReadsLeaveTheBlockAlone) {
    QvExeHeader header = makeQvExeHeader();
    std::vector<uint8_t> good(header.begin(), header.end());
    SettingsBlock content = patterned(1);
    good.insert(good.end(), content.begin(), content.end());

    struct Case {
        const char* what;
        bool create;
        std::vector<uint8_t> bytes;
        QvImageOutcome outcome;
    };
    // Works on a copy of the good image, so each case has just its own damage.
    auto damaged = [&](auto change) {
        auto bytes = good;
        change(bytes);
        return bytes;
    };
    // clang-format off
    const Case cases[] = {
        {"no file", false, {}, QvImageOutcome::Missing},
        {"empty file", true, {}, QvImageOutcome::Damaged},
        {"shorter than the header", true, damaged([](auto& b) { b.resize(100); }), QvImageOutcome::Damaged},
        {"header only", true, damaged([](auto& b) { b.resize(512); }), QvImageOutcome::Damaged},
        {"block cut short", true, damaged([](auto& b) { b.resize(1535); }), QvImageOutcome::Damaged},
        {"no MZ", true, damaged([](auto& b) { b[0] = 'Z', b[1] = 'M'; }), QvImageOutcome::Damaged},
        {"header of 256 bytes", true, damaged([](auto& b) { b[8] = 16; }), QvImageOutcome::Damaged},
        {"header of 8 KiB", true, damaged([](auto& b) { b[9] = 2; }), QvImageOutcome::Damaged},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file of the case before, so that a case which creates none really has none.
        fs::remove(image);
        if (c.create) writeBytes(image, c.bytes);
        // Starting from a known pattern shows even a partial copy into the caller's block.
        SettingsBlock block = patterned(77);
        EXPECT_EQ(readQvImage(image, block), c.outcome);
        EXPECT_EQ(block, patterned(77));
    }
}

TEST_F(QvImage, AFailedWriteDestroysNothing) {
    // A directory in the way: the new file is written but cannot replace it.
    fs::create_directory(image);
    EXPECT_EQ(writeQvImage(image, patterned(5)), QvWriteOutcome::Failed);
    EXPECT_TRUE(fs::is_directory(image));
    EXPECT_FALSE(fs::exists(dir / "QV.EXE.new"));

    // Here the parent directory is missing, so not even the new file can be created.
    EXPECT_EQ(writeQvImage(dir / "absent" / "QV.EXE", patterned(5)), QvWriteOutcome::Failed);
}

TEST_F(QvImage, ReplacingKeepsThePermissions) {
    ASSERT_EQ(writeQvImage(image, patterned(1)), QvWriteOutcome::Ok);
    // The image is replaced by another file, which would get default permissions unless the old
    // ones were carried over.
    auto chosen = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(image, chosen);
    ASSERT_EQ(writeQvImage(image, patterned(2)), QvWriteOutcome::Ok);
    EXPECT_EQ(fs::status(image).permissions(), chosen);
    SettingsBlock read{};
    EXPECT_EQ(readQvImage(image, read), QvImageOutcome::Ok);
    EXPECT_EQ(read, patterned(2));
}

TEST_F(QvImage, CarriedBytesComeBackAfterASave) {
    SettingsBlock original = patterned(11);
    ASSERT_EQ(writeQvImage(image, original), QvWriteOutcome::Ok);

    // What a setup run does: read, change a field, rebuild the slots, write.
    SettingsBlock block{};
    ASSERT_EQ(readQvImage(image, block), QvImageOutcome::Ok);
    setInitByte(block, INIT_INTERIOR_COLOUR, 0x4F);
    auto table = deliveredProfileTable();
    // The entries after NO_PROGRAM are zero, and 0 is a valid program index, so the list needs
    // this end mark.
    const int16_t selection[SELECTION_ENTRIES] = {6, 2, NO_PROGRAM};
    fillProfileSlots(block, table, selection, 6, 2);
    ASSERT_EQ(writeQvImage(image, block), QvWriteOutcome::Ok);

    SettingsBlock saved{};
    ASSERT_EQ(readQvImage(image, saved), QvImageOutcome::Ok);
    EXPECT_EQ(initByte(saved, INIT_INTERIOR_COLOUR), 0x4F);
    // The high-resolution bit is left out because filling the slots works it out again from the
    // chosen profiles.
    EXPECT_EQ(saved[BLOCK_MACHINE_FLAGS] & ~MACHINE_FLAG_HIGH_RESOLUTION,
              original[BLOCK_MACHINE_FLAGS] & ~MACHINE_FLAG_HIGH_RESOLUTION);
    EXPECT_TRUE(saved[BLOCK_MACHINE_FLAGS] & MACHINE_FLAG_HIGH_RESOLUTION); // Framework
    for (size_t i = 0; i < SETTINGS_BLOCK_SIZE; ++i) {
        // What the steps above may change. The colour offset counts from the start of the init
        // block, so that block's own offset is added.
        bool changed = i == BLOCK_MACHINE_FLAGS ||
                       (i >= BLOCK_SOURCE_SLOT && i < BLOCK_COMMAND_KEY) ||
                       i == initBlockOffset + INIT_INTERIOR_COLOUR ||
                       (i >= BLOCK_PROFILE_SLOTS && i < BLOCK_PROFILE_SLOTS_END);
        if (!changed) {
            EXPECT_EQ(saved[i], original[i]) << "offset " << i;
        }
    }
}

TEST_F(QvImage, DeliveredValuesStandInForAMissingOrDamagedFile) {
    auto missing = readSettingsBlockOrDelivered(image);
    EXPECT_EQ(missing.outcome, QvImageOutcome::Missing);
    EXPECT_EQ(missing.block, deliveredSettingsBlock());

    // Fails on two counts: the file starts with MM instead of MZ, and 700 bytes are too few for
    // header and block.
    writeBytes(image, std::vector<uint8_t>(700, 'M'));
    auto damaged = readSettingsBlockOrDelivered(image);
    EXPECT_EQ(damaged.outcome, QvImageOutcome::Damaged);
    EXPECT_EQ(damaged.block, deliveredSettingsBlock());

    // With a good file in place the delivered values must not be used; the pattern tells the two
    // blocks apart.
    ASSERT_EQ(writeQvImage(image, patterned(4)), QvWriteOutcome::Ok);
    auto read = readSettingsBlockOrDelivered(image);
    EXPECT_EQ(read.outcome, QvImageOutcome::Ok);
    EXPECT_EQ(read.block, patterned(4));
}

// Needs the build to have produced bin/QV.EXE already. It ties that file to the block compiled
// into the code, so a change to one without the other fails here.
TEST(BuiltQvImage, HoldsTheDeliveredBlock) {
    SettingsBlock block{};
    ASSERT_EQ(readQvImage(fs::path(RETKA_BINARY_DIR) / "bin" / "QV.EXE", block),
              QvImageOutcome::Ok);
    EXPECT_EQ(block, deliveredSettingsBlock());
}

} // namespace
} // namespace retka::settings
