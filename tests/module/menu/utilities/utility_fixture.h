// The file-management utilities run on a bare frame: files on the host drive C:, each utility
// called on one file or over a file table inside an activation, with a key script.
#pragma once

#include "module/compress/compressed_format.h"
#include "module/menu/utilities/utility_run.h"
#include "tests/module/output/targets/target_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>

namespace retka::module {

using testing::keyOf;
inline constexpr KeyCode KEY_CTRL_Y = 0x1519;

class UtilityTest : public TargetTest {
protected:
    explicit UtilityTest(testing::HarnessOptions options = {}) : TargetTest(options) {}

    // The directory entry DOS finds for the file.
    DirectoryEntry entryOf(const std::string& dosPath) {
        std::array<uint8_t, platform::DTA_LENGTH> area{};
        frame().dos().setDta(area.data());
        EXPECT_EQ(frame().dos().findFirst(dosPath, platform::ATTR_READ_ONLY), platform::DOS_OK)
            << dosPath;
        return DirectoryEntry::fromDta(area.data());
    }

    UtilityFile fileIn(const std::string& directory, const std::string& name,
                       const std::string& target = "C:\\OUT\\") {
        return {directory, entryOf(directory + name), target};
    }

    // Runs one utility on one file of C:\ (the body runs inside an activation).
    UtilityEnd runOn(uint8_t mode, const std::string& name, std::vector<KeyCode> keys,
                     const std::string& target = "C:\\OUT\\", bool confirm = true) {
        UtilityEnd end = UtilityEnd::Stopped;
        run(std::move(keys), [&] {
            frame().state.output_mode = mode;
            const UtilityFile file = fileIn("C:\\", name, target);
            switch (mode) {
            case MODE_COMPRESS: end = compressFile(frame(), file); break;
            case MODE_EXPAND: end = expandFile(frame(), file); break;
            case MODE_COPY: end = copyFile(frame(), file); break;
            case MODE_DELETE: end = deleteFile(frame(), file, confirm); break;
            default: end = renameFile(frame(), file); break;
            }
        });
        return end;
    }

    void makeDirectory(const std::string& name) {
        std::filesystem::create_directories(harness.driveC / name);
    }

    // Modification time as DOS keeps it (2-second steps).
    static time_t modified(const std::filesystem::path& path) {
        struct stat status {};
        stat(path.c_str(), &status);
        return status.st_mtime / 2;
    }
    void setModified(const std::string& name, time_t when) {
        const std::filesystem::path path = harness.driveC / name;
        const timespec times[2] = {{when, 0}, {when, 0}};
        utimensat(AT_FDCWD, path.c_str(), times, 0);
    }

    // Whether a screen seen at a key showed the text at its place.
    bool seen(uint8_t row, uint8_t column, const std::string& text) const {
        for (const ScreenShot& shot : shots)
            if (shot.text(row, column, static_cast<int>(text.size())) == text) return true;
        return false;
    }
};

inline std::string textOf(size_t length, unsigned seed = 1) {
    static const char* const WORDS[] = {
        "the ",  "Report ", "of ", "1987, ", "NOTE: ", "which ", "quarter", ".\r\n",
        "said ", "\t",      "qu",  "z",      "---- ",  "12.50 ", "Zebra "};
    std::string text;
    unsigned state = seed;
    while (text.size() < length) {
        state = state * 1103515245u + 12345u;
        text += WORDS[(state >> 16) % std::size(WORDS)];
    }
    text.resize(length);
    return text;
}

} // namespace retka::module
