// A console on a machine of its own for the dialog tests: scripted keys, the virtual clock,
// the resident program's region services, and the screen as the user saw it at each key.
// Dialogs run on an execution context of their own, so a key script that runs out fails the
// test instead of waiting for ever.
#pragma once

#include "module/frame/activation.h"
#include "module/frame/console.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace retka::module {

// The screen at one moment: characters and attributes by row and column.
struct ScreenShot {
    std::array<std::array<uint8_t, 80>, 25> chars{};
    std::array<std::array<uint8_t, 80>, 25> attrs{};

    std::string text(int row, int column, int length) const {
        return std::string(reinterpret_cast<const char*>(&chars[row][column]), length);
    }
    // The text must stand at (row, column), every character in the attribute.
    ::testing::AssertionResult shows(int row, int column, const std::string& expected,
                                     uint8_t attribute) const {
        std::string seen = text(row, column, static_cast<int>(expected.size()));
        if (seen != expected) {
            return ::testing::AssertionFailure() << "at " << row << "," << column << " \"" << seen
                                                 << "\" instead of \"" << expected << "\"";
        }
        for (size_t i = 0; i < expected.size(); ++i) {
            if (attrs[row][column + i] != attribute) {
                return ::testing::AssertionFailure()
                       << "attribute " << std::hex << int(attrs[row][column + i]) << " at "
                       << std::dec << row << "," << column + i << " for \"" << expected << "\"";
            }
        }
        return ::testing::AssertionSuccess();
    }
};

class DialogTest : public ::testing::Test {
protected:
    static constexpr uint8_t INTERIOR = testing::HARNESS_INTERIOR;
    static constexpr uint8_t BORDER = testing::HARNESS_BORDER;
    static constexpr uint8_t HIGHLIGHT = testing::HARNESS_HIGHLIGHT;

    DialogTest() {
        console.colours = {INTERIOR, BORDER, HIGHLIGHT};
        console.setRegionServices(testing::HARNESS_SAVE_SERVICE, testing::HARNESS_RESTORE_SERVICE);
        console.chooseScreenBuffer(3, 0);
        machine.idleHook = [this] { machine.clock.advance(1); };
        machine.keyboard.setSource(&keys);
        keys.screenDump = [this] { return dump(); };
        keys.beforeEachKey = [this] {
            shots.push_back(screen());
            depths.push_back(regions.depth());
            if (atEachKey) atEachKey();
        };
    }
    ~DialogTest() override { machine.keyboard.setSource(nullptr); }

    // Runs a dialog as the module would, with the keys given.
    void inModule(std::vector<KeyCode> script, const std::function<void()>& dialog) {
        keys.script.assign(script.begin(), script.end());
        shots.clear();
        depths.clear();
        Activation activation;
        activation.start(dialog);
        EXPECT_TRUE(keys.script.empty()) << keys.script.size() << " keys were left unread";
    }

    ScreenShot screen() const {
        ScreenShot shot;
        const uint8_t* page = machine.video.at(0xB800);
        for (int r = 0; r < 25; ++r) {
            for (int c = 0; c < 80; ++c) {
                shot.chars[r][c] = page[(r * 80 + c) * 2];
                shot.attrs[r][c] = page[(r * 80 + c) * 2 + 1];
            }
        }
        return shot;
    }
    std::string dump() const {
        std::string text;
        ScreenShot shot = screen();
        for (int r = 0; r < 25; ++r) text += shot.text(r, 0, 80) + "\n";
        return text;
    }
    // Every region the dialogs saved has been given back, and nothing more.
    void expectRegionsGivenBack() const {
        EXPECT_EQ(regions.depth(), 0u);
        EXPECT_EQ(regions.unmatchedRestores, 0);
        EXPECT_EQ(regions.saves, regions.restores);
        EXPECT_EQ(console.regionDepth(), 0);
    }
    // Full beeps sounded so far (a click is shorter).
    size_t beeps() const {
        size_t count = 0;
        for (const auto& tone : machine.speaker.tones()) count += tone.passes == FULL_BEEP_PASSES;
        return count;
    }

    platform::Machine machine{platform::Clock::Kind::Virtual};
    testing::RegionKeeper regions{machine.video, testing::HARNESS_SAVE_SERVICE,
                                  testing::HARNESS_RESTORE_SERVICE};
    Console console{machine, regions};
    testing::ScriptedKeys keys{machine.keyboard};
    std::vector<ScreenShot> shots; // one at each key the dialog waited for
    std::vector<size_t> depths;    // the regions saved at each key
    std::function<void()> atEachKey;
};

} // namespace retka::module
