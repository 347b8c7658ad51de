/*
 * Drives a module through numbered calls, where each result decides the next code. The constructor
 * prepares the segment and loads the module, initialise sends code 0, and runOnce loops from code
 * 9 until a result or the user ends the run. The settings block in the segment links the parts:
 * the options menu writes the chosen slots there, and the next call passes the source slot on
 * through the call block.
 */
#include "host/resident_program.h"
#include "host/options_menu.h"
#include "settings/profile.h"

namespace retka::host {

namespace {
using Loader = std::unique_ptr<module::ModuleImage> (*)(const module::ModuleLoad&);
// Indexed by the value of ModuleBuild, so the order must follow that enum.
constexpr Loader LOADERS[] = {module::loadFullBuild, module::loadReducedBuild,
                              module::loadSmallestBuild};

// clang-format off
enum : uint16_t { RESULT_MORE_TEXT = 1, RESULT_LAST_TEXT = 2, RESULT_OPTIONS = 8, RESULT_DONE = 9,
                  RESULT_LAST_RETURN = 15 };
enum : uint16_t { CODE_CONTINUE_TRANSFER = 1, CODE_ACTIVATE = 9 };
// clang-format on
} // namespace

ResidentProgram::ResidentProgram(platform::Machine& machine, const settings::SettingsBlock& block,
                                 const std::string& commandTail, ModuleBuild build,
                                 module::ExportEncoding exportEncoding,
                                 module::HostNameServices* names)
    : regions(machine.video, SAVE_REGION_SERVICE, RESTORE_REGION_SERVICE), machine_(machine) {
    placeSettingsBlock(segment, block);
    segment.setCommandTail(commandTail);
    // The settings and the command tail are in place before the loader runs. module_ is the last
    // member, so it is destroyed before the segment and regions it was loaded with.
    module_ = LOADERS[static_cast<int>(build)]({machine_, segment, regions, exportEncoding, names});
}

uint8_t ResidentProgram::startupMode() const {
    return segment.byte(INIT_BLOCK_AT + settings::INIT_STARTUP_MODE);
}

uint16_t ResidentProgram::initialise() {
    return module_->call(0, INIT_BLOCK_AT);
}

uint16_t ResidentProgram::call(uint16_t functionCode) {
    // Filled anew for each call: returned text lies over the same bytes, and the video mode, page
    // or source program may have changed since.
    fillCallBlock(segment, {machine_.video.mode(), machine_.video.activePage()});
    return module_->call(functionCode, CALL_BLOCK_AT);
}

MenuColours ResidentProgram::colours() const {
    const size_t at = settings::initBlockOffset + settings::INIT_INTERIOR_COLOUR;
    auto colour = [&](size_t i) {
        return segment.byte(static_cast<uint16_t>(SETTINGS_BLOCK_AT + at + i));
    };
    return {colour(0), colour(1), colour(2)};
}

// The programs of the block's slots that were selected (the rest hold the "available" filler).
std::vector<uint16_t> ResidentProgram::programSlots() const {
    std::vector<uint16_t> slots;
    for (size_t slot = 0; slot < settings::PROFILE_SLOTS; ++slot) {
        uint16_t offset = static_cast<uint16_t>(settings::profileSlotOffset(slot));
        // The first slot is listed whatever its name, so the list is never empty and index 0 is
        // valid in chooseProgram.
        if (slot == 0 || programName(offset).rfind("available", 0) != 0) slots.push_back(offset);
    }
    return slots;
}

std::string ResidentProgram::programName(uint16_t slotOffset) const {
    std::string name;
    for (size_t i = 0; i < settings::PROFILE_NAME_LENGTH; ++i) {
        char ch = static_cast<char>(
            segment.byte(static_cast<uint16_t>(SETTINGS_BLOCK_AT + slotOffset + i)));
        // A name ends at a zero byte or at the full field length; blanks that pad it are then
        // dropped.
        if (ch == 0) break;
        name += ch;
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

void ResidentProgram::chooseProgram(size_t blockField, const std::string& title) {
    std::vector<uint16_t> slots = programSlots();
    std::vector<std::string> names;
    // Stays at the first entry when the block names a slot that is not in the list.
    int current = 0;
    uint16_t chosen = segment.word(static_cast<uint16_t>(SETTINGS_BLOCK_AT + blockField));
    for (size_t i = 0; i < slots.size(); ++i) {
        names.push_back(programName(slots[i]));
        if (slots[i] == chosen) current = static_cast<int>(i);
    }
    // A negative result leaves the block as it was. Otherwise the slot's offset is stored, not its
    // place in the list.
    int picked = pickFromList(machine_, colours(), title, names, current);
    if (picked >= 0)
        segment.setWord(static_cast<uint16_t>(SETTINGS_BLOCK_AT + blockField), slots[picked]);
}

uint16_t ResidentProgram::optionsMenu() {
    for (;;) {
        // Read again on each round, so the menu shows a program that was just chosen.
        auto nameAt = [&](size_t field) {
            return programName(segment.word(static_cast<uint16_t>(SETTINGS_BLOCK_AT + field)));
        };
        OptionsChoice choice =
            runOptionsMenu(machine_, colours(), nameAt(settings::BLOCK_SOURCE_SLOT),
                           nameAt(settings::BLOCK_TARGET_SLOT));
        switch (choice) {
        case OptionsChoice::SourceProgram:
            chooseProgram(settings::BLOCK_SOURCE_SLOT, " Source Program ");
            break;
        case OptionsChoice::TargetProgram:
            chooseProgram(settings::BLOCK_TARGET_SLOT, " Target Program ");
            break;
        // 0 can stand for leaving because that code belongs to initialise and is not one runOnce
        // sends.
        case OptionsChoice::Quit: return 0;
        default: return functionCodeFor(choice);
        }
    }
}

// A run may go: code 9 returns 8, the menu supplies a code, that call returns 1 and its text is
// kept, code 1 returns 2, the last text is added and the run ends.
void ResidentProgram::runOnce() {
    uint16_t code = CODE_ACTIVATE;
    for (;;) {
        uint16_t result = call(code);
        switch (result) {
        case RESULT_OPTIONS: {
            uint16_t next = optionsMenu();
            if (next == 0) return;
            code = next;
            break;
        }
        case RESULT_MORE_TEXT:
            // There is no interrupted program to type into yet: the text is kept.
            transferred += transferText(segment);
            // The text has to be copied out before this code is sent, since the next call
            // overwrites the start of the call block.
            code = CODE_CONTINUE_TRANSFER;
            break;
        case RESULT_LAST_TEXT:
        case RESULT_LAST_RETURN: transferred += transferText(segment); return;
        default: return; // 9, or a code this program does not know: the run is over
        }
    }
}

} // namespace retka::host
