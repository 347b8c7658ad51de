// The setup program on a machine of its own: QV.EXE (and QV.USR when a test wants one) in a
// temporary drive C:, scripted keys, the virtual clock, and the screen the user saw before each
// key. When the script runs out while the program waits for a key, the test fails with a dump.
#pragma once

#include "platform/machine.h"
#include "settings/file_replace.h"
#include "settings/settings_block.h"

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace retka::testing {

using platform::KeyCode;

// clang-format off
enum : KeyCode {
    K_ENTER = 0x1C0D, K_ESC = 0x011B, K_SPACE = 0x3920, K_BACKSPACE = 0x0E08,
    K_UP = 0x4800, K_DOWN = 0x5000, K_LEFT = 0x4B00, K_RIGHT = 0x4D00,
    K_PGUP = 0x4900, K_PGDN = 0x5100, K_INS = 0x5200, K_DEL = 0x5300, K_HOME = 0x4700,
    K_F9 = 0x4300,
};
// clang-format on

// A key code of a typed character, as the BIOS gives it (US layout).
KeyCode charKey(char ch);

struct ScreenShot {
    std::array<uint16_t, 80 * 25> cells{};
    std::string text(int row, int column = 0, int length = 80) const;
    uint8_t attribute(int row, int column) const;
    std::string dump() const;
};

class SetupHarness {
public:
    SetupHarness(); // the delivered QV.EXE in drive C:, no QV.USR
    ~SetupHarness();

    void keys(std::initializer_list<KeyCode> keys);
    void type(const std::string& text);

    // Runs setqv over the script; its exit status, or -1 when the script ran out.
    int run(settings::ReplaceFault fault = {});
    // Runs any body that reads keys from the machine, with the same script and screens.
    bool runBody(const std::function<void()>& body);

    // The screen before the key of that index was taken, and after the run.
    const ScreenShot& before(size_t keyIndex) const;
    const ScreenShot& last() const { return final_; }
    size_t keysScripted() const { return script_.size(); }

    std::vector<uint8_t> file(const std::string& name) const;
    void writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const;
    settings::SettingsBlock savedBlock() const;

    platform::Machine machine{platform::Clock::Kind::Virtual};
    std::filesystem::path driveC;

private:
    class Source;
    std::vector<KeyCode> script_;
    std::vector<ScreenShot> seen_;
    ScreenShot final_;
};

ScreenShot screenOf(const platform::Video& video);

} // namespace retka::testing

// The text at the row and column, as long as the expected text.
#define EXPECT_TEXT(shot, row, column, expected)                                                   \
    EXPECT_EQ((shot).text((row), (column), static_cast<int>(std::string(expected).size())),        \
              std::string(expected))                                                               \
        << "at (" << (row) << ", " << (column) << ")\n"                                            \
        << (shot).dump()
