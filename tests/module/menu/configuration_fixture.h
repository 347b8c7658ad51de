// The configuration screen run through the frame as function code 11, with the screen the
// user saw at every key and the settings it left behind.
#pragma once

#include "module/frame/blocks.h"
#include "module/menu/configuration_screen.h"
#include "tests/harness/frame_harness.h"
#include "tests/module/frame/dialog_fixture.h"

#include <string>
#include <vector>

namespace retka::module {

inline ScreenShot shotOf(const testing::ModuleHarness& harness) {
    ScreenShot shot;
    for (int r = 0; r < 25; ++r) {
        const std::string row = harness.row(r);
        for (int c = 0; c < 80; ++c) {
            shot.chars[r][c] = static_cast<uint8_t>(row[c]);
            shot.attrs[r][c] = harness.attribute(r, c);
        }
    }
    return shot;
}

// Typed text as keys: "\r" is Enter and "\x1B" Esc.
inline std::vector<KeyCode> typed(const std::string& text) {
    std::vector<KeyCode> keys;
    for (char ch : text) {
        KeyCode key = testing::keyOf(ch);
        if (ch == '\r') key = KEY_ENTER;
        if (ch == '\x1B') key = KEY_ESC;
        keys.push_back(key);
    }
    return keys;
}

inline size_t fullBeeps(const platform::Machine& machine) {
    size_t count = 0;
    for (const auto& tone : machine.speaker.tones()) count += tone.passes == FULL_BEEP_PASSES;
    return count;
}

struct ConfigurationSession {
    explicit ConfigurationSession(testing::HarnessOptions options = {})
        : harness(options, configurationOnly()) {
        harness.scripted.beforeEachKey = [this] { shots.push_back(shotOf(harness)); };
    }

    static FunctionTable configurationOnly() {
        FunctionTable table;
        table.configuration = [](Frame& frame) {
            runConfigurationScreen(frame);
            frame.state.result_code = RESULT_OPTIONS;
        };
        return table;
    }

    // One call with code 11; every key of the script must be used.
    uint16_t run(const std::vector<KeyCode>& keys) {
        harness.scripted.script.assign(keys.begin(), keys.end());
        shots.clear();
        uint16_t result = harness.call(FN_CONFIGURATION);
        EXPECT_TRUE(harness.scripted.script.empty())
            << harness.scripted.script.size() << " keys left";
        return result;
    }
    ModuleSettings& settings() { return harness.frame().settings; }

    testing::FrameHarness harness;
    std::vector<ScreenShot> shots; // the screen at each key the module waited for
};

} // namespace retka::module
