// A bare frame on a temporary drive C: for the output targets: files written and read on the
// host, DOS faults injected, the code under test run inside an activation with a key script,
// and the screen kept as the user saw it at each key.
#pragma once

#include "tests/harness/frame_harness.h"
#include "tests/module/frame/dialog_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace retka::module {

// clang-format off
inline constexpr KeyCode KEY_CTRL_A = 0x1E01, KEY_CTRL_R = 0x1312, KEY_CTRL_X = 0x2D18;
// clang-format on

inline std::vector<KeyCode> typing(const std::string& text, std::vector<KeyCode> then = {}) {
    std::vector<KeyCode> keys;
    for (char ch : text) keys.push_back(testing::keyOf(ch));
    keys.insert(keys.end(), then.begin(), then.end());
    return keys;
}

// Key scripts one after another: sequence({{KEY_ENTER}, typing("name"), {KEY_ENTER}}).
inline std::vector<KeyCode> sequence(std::initializer_list<std::vector<KeyCode>> parts) {
    std::vector<KeyCode> keys;
    for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
    return keys;
}

class TargetTest : public ::testing::Test {
protected:
    static constexpr uint8_t INTERIOR = testing::HARNESS_INTERIOR;
    static constexpr uint8_t HOT = INTERIOR ^ 0x08;
    static constexpr uint8_t HIGHLIGHT = testing::HARNESS_HIGHLIGHT;

    explicit TargetTest(testing::HarnessOptions options = {}) : harness(options, functions()) {
        harness.scripted.beforeEachKey = [this] {
            shots.push_back(screen());
            if (atEachKey) atEachKey();
        };
    }

    // The body runs inside an activation, as a function would; the call's result code.
    uint16_t run(std::vector<KeyCode> keys, std::function<void()> body) {
        const uint16_t result = runReading(std::move(keys), std::move(body));
        EXPECT_TRUE(harness.scripted.script.empty())
            << harness.scripted.script.size() << " keys were left unread";
        return result;
    }
    // As run, for a script whose last keys answer a prompt that may not come: what is left of
    // it stays in harness.scripted.script.
    uint16_t runReading(std::vector<KeyCode> keys, std::function<void()> body) {
        harness.scripted.script.assign(keys.begin(), keys.end());
        shots.clear();
        body_ = std::move(body);
        return harness.call(FN_ACTIVATE);
    }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(harness.driveC / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(harness.driveC / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool exists(const std::string& name) const {
        return std::filesystem::exists(harness.driveC / name);
    }

    ScreenShot screen() const {
        ScreenShot shot;
        const uint8_t* page = harness.machine.video.at(0xB800);
        for (int r = 0; r < 25; ++r) {
            for (int c = 0; c < 80; ++c) {
                shot.chars[r][c] = page[(r * 80 + c) * 2];
                shot.attrs[r][c] = page[(r * 80 + c) * 2 + 1];
            }
        }
        return shot;
    }
    // Full beeps sounded so far (a click is shorter).
    size_t beeps() const {
        size_t count = 0;
        for (const auto& tone : harness.machine.speaker.tones()) {
            count += tone.passes == FULL_BEEP_PASSES;
        }
        return count;
    }
    // Every region saved has been given back.
    void expectRegionsGivenBack() {
        EXPECT_EQ(harness.regions.depth(), 0u);
        EXPECT_EQ(frame().console.regionDepth(), 0);
    }

    Frame& frame() { return harness.frame(); }

    testing::FrameHarness harness;
    std::vector<ScreenShot> shots; // one at each key the code waited for
    std::function<void()> atEachKey;

private:
    FunctionTable functions() { return testing::runningOnce(body_); }
    std::function<void()> body_;
};

} // namespace retka::module
