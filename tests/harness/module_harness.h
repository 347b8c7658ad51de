// A harness that plays the resident program for module tests: it builds a machine on a
// temporary drive C:, scripts the keys, runs the virtual clock, keeps the regions the module
// saves, calls the module with function codes and reads the screen back by row and column.
// When the script runs out while the module waits for a key, the test fails with a dump of
// the screen.
#pragma once

#include "host/screen_regions.h"
#include "module/frame/module_image.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace retka::testing {

using platform::KeyCode;

// Where the harness keeps things in the resident segment.
inline constexpr uint16_t HARNESS_BLOCK = 0x0400;      // the settings block
inline constexpr uint16_t HARNESS_INIT_BLOCK = HARNESS_BLOCK + 0xA4;
inline constexpr uint16_t HARNESS_CALL_BLOCK = 0x1000;
inline constexpr uint16_t HARNESS_CAPACITY = 0x0800;
inline constexpr uint16_t HARNESS_SAVE_SERVICE = 0x0100;
inline constexpr uint16_t HARNESS_RESTORE_SERVICE = 0x0104;
inline constexpr uint16_t HARNESS_PROFILE_SLOT = HARNESS_BLOCK + 188;

// The colours the harness configures: the hot-letter colour is 1Fh.
inline constexpr uint8_t HARNESS_INTERIOR = 0x17;
inline constexpr uint8_t HARNESS_BORDER = 0x1B;
inline constexpr uint8_t HARNESS_HIGHLIGHT = 0x70;

// The resident program's own screen services serve the tests too.
using RegionKeeper = host::ScreenRegions;

class ScriptedKeys : public platform::KeySource {
public:
    explicit ScriptedKeys(platform::Keyboard& keyboard) : keyboard_(keyboard) {}
    void pollKeys() override {} // type-ahead is only what a test pushes itself
    void waitForKeys() override;

    std::deque<KeyCode> script;
    std::function<std::string()> screenDump;
    std::function<void()> beforeEachKey; // looks at the screen the user sees before typing

private:
    platform::Keyboard& keyboard_;
};

using ModuleLoader = std::function<std::unique_ptr<module::ModuleImage>(const module::ModuleLoad&)>;

struct HarnessOptions {
    uint16_t bufferParagraphs = 0x100;
    uint16_t maxFiles = 100;
    uint8_t startupMode = 0;
    uint8_t sound = 1;
    uint8_t filterMode = 0;
    uint8_t videoMode = 3;
    uint8_t videoPage = 0;
};

class ModuleHarness {
public:
    explicit ModuleHarness(ModuleLoader loader = module::loadFullBuild, HarnessOptions options = {});
    ~ModuleHarness();

    uint16_t initialise();
    uint16_t call(uint16_t functionCode);

    void keys(std::initializer_list<KeyCode> keys);
    void type(const std::string& text); // each character as its key code

    // The displayed page of the module's screen.
    std::string row(int row, int column = 0, int length = 80) const;
    uint8_t attribute(int row, int column) const;
    std::string dump() const;

    platform::Machine machine{platform::Clock::Kind::Virtual};
    module::ResidentSegment segment;
    RegionKeeper regions{machine.video, HARNESS_SAVE_SERVICE, HARNESS_RESTORE_SERVICE};
    ScriptedKeys scripted{machine.keyboard};
    std::filesystem::path driveC;
    HarnessOptions options;
    std::unique_ptr<module::ModuleImage> module;

private:
    void writeBlocks();
};

// The key code of a typed character (US layout), as the BIOS gives it.
KeyCode keyOf(char ch);

} // namespace retka::testing
