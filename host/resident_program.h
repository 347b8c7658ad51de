// qv's side of the module entry: it lays out its segment, loads the chosen build, calls code
// 0 and then one code per activation, and answers each result code.
#pragma once

#include "host/options_menu.h"
#include "host/resident_memory.h"
#include "host/screen_regions.h"
#include "module/frame/module_image.h"
#include "settings/settings_block.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace retka::host {

enum class ModuleBuild { Full, Reduced, Smallest };

class ResidentProgram {
public:
    ResidentProgram(platform::Machine& machine, const settings::SettingsBlock& block,
                    const std::string& commandTail, ModuleBuild build,
                    module::ExportEncoding exportEncoding = module::ExportEncoding::CodePage437,
                    module::HostNameServices* names = nullptr);

    // Code 0: the module lays out its memory; the paragraphs it needs.
    uint16_t initialise();
    // Runs the module once, as qv /N does: code 9, then whatever the results lead to, until
    // the user leaves.
    void runOnce();
    // One call with the call block filled for the screen in use.
    uint16_t call(uint16_t functionCode);

    // Text the module handed over for the interrupted program, in the order it came.
    std::string transferred;
    uint8_t startupMode() const;

    module::ResidentSegment segment;
    ScreenRegions regions;

    // The slot offsets of the programs the user selected, and a slot's program name.
    std::vector<uint16_t> programSlots() const;
    std::string programName(uint16_t slotOffset) const;

    // The options menu until the user leaves it: the next function code, 0 to leave qv.
    uint16_t optionsMenu();

private:
    MenuColours colours() const;
    void chooseProgram(size_t blockField, const std::string& title);

    platform::Machine& machine_;
    std::unique_ptr<module::ModuleImage> module_;
};

} // namespace retka::host
