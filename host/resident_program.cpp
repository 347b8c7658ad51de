#include "host/resident_program.h"
#include "host/options_menu.h"

namespace retka::host {

namespace {
using Loader = std::unique_ptr<module::ModuleImage> (*)(const module::ModuleLoad&);
constexpr Loader LOADERS[] = {module::loadFullBuild, module::loadReducedBuild,
                              module::loadSmallestBuild};

// clang-format off
enum : uint16_t { RESULT_MORE_TEXT = 1, RESULT_LAST_TEXT = 2, RESULT_OPTIONS = 8, RESULT_DONE = 9,
                  RESULT_LAST_RETURN = 15 };
enum : uint16_t { CODE_CONTINUE_TRANSFER = 1, CODE_ACTIVATE = 9 };
// clang-format on
} // namespace

ResidentProgram::ResidentProgram(platform::Machine& machine, const settings::SettingsBlock& block,
                                 const std::string& commandTail, ModuleBuild build)
    : regions(machine.video, SAVE_REGION_SERVICE, RESTORE_REGION_SERVICE), machine_(machine) {
    placeSettingsBlock(segment, block);
    segment.setCommandTail(commandTail);
    module_ = LOADERS[static_cast<int>(build)]({machine_, segment, regions});
}

uint8_t ResidentProgram::startupMode() const {
    return segment.byte(INIT_BLOCK_AT + settings::INIT_STARTUP_MODE);
}

uint16_t ResidentProgram::initialise() { return module_->call(0, INIT_BLOCK_AT); }

uint16_t ResidentProgram::call(uint16_t functionCode) {
    fillCallBlock(segment, {machine_.video.mode(), machine_.video.activePage()});
    return module_->call(functionCode, CALL_BLOCK_AT);
}

void ResidentProgram::runOnce() {
    uint16_t code = CODE_ACTIVATE;
    for (;;) {
        uint16_t result = call(code);
        switch (result) {
        case RESULT_OPTIONS: {
            const size_t colours = settings::initBlockOffset + settings::INIT_INTERIOR_COLOUR;
            auto colour = [&](size_t i) { return segment.byte(static_cast<uint16_t>(SETTINGS_BLOCK_AT + colours + i)); };
            OptionsChoice choice = runOptionsMenu(machine_, colour(0), colour(1), colour(2));
            if (choice == OptionsChoice::Quit) return;
            code = functionCodeFor(choice);
            break;
        }
        case RESULT_MORE_TEXT:
            // There is no interrupted program to type into yet: the text is kept.
            transferred += transferText(segment);
            code = CODE_CONTINUE_TRANSFER;
            break;
        case RESULT_LAST_TEXT:
        case RESULT_LAST_RETURN: transferred += transferText(segment); return;
        default: return; // 9, or a code this program does not know: the run is over
        }
    }
}

} // namespace retka::host
