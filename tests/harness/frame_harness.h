// A harness around a bare frame: the module's entry and state without any build's menus, for
// tests of the pieces that run inside the module (dialogs, scans, prompts).
#pragma once

#include "module/frame/frame.h"
#include "tests/harness/module_harness.h"

#include <functional>

namespace retka::testing {

class FrameHarness : public ModuleHarness {
public:
    explicit FrameHarness(HarnessOptions options = {}, module::FunctionTable table = {})
        : ModuleHarness(
              [table](const module::ModuleLoad& load) {
                  return std::make_unique<Image>(load, table);
              },
              options) {
        frame_ = &static_cast<Image&>(*module).frame;
        initialise();
        machine.dos.selectDisk(2);
    }

    module::Frame& frame() { return *frame_; }

private:
    struct Image final : module::ModuleImage {
        Image(const module::ModuleLoad& load, module::FunctionTable table)
            : frame(load, std::move(table), 0x0800) {}
        uint16_t call(uint16_t code, uint16_t block) override { return frame.call(code, block); }
        module::Frame frame;
    };
    module::Frame* frame_ = nullptr;
};

// The function table of a fixture that runs one body per activation: the body it was handed
// last runs once, and a later activation that does not resume it runs nothing.
inline module::FunctionTable runningOnce(std::function<void()>& body) {
    module::FunctionTable table;
    table.activate = [&body](module::Frame&) {
        const std::function<void()> run = std::move(body);
        body = nullptr;
        if (run) run();
    };
    return table;
}

} // namespace retka::testing
