/*
 * Saves rectangles of the text screen and puts them back through two far-call services of the
 * resident program. Window saves nest: saveRegion pushes a descriptor and restoreRegion pops the
 * latest, so calls must pair up, last saved, first restored. The whole-screen pair has one
 * descriptor of its own outside that stack, so a second saveScreen replaces the first. The
 * services must be set before the first save.
 */
#include "module/frame/console.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
RegionDescriptor describe(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
    RegionDescriptor region;
    // A row is 80 cells of two bytes, so row 10, column 35 gives 10 * 160 + 35 * 2 = 1670.
    region.screenOffset = static_cast<uint16_t>(top * 160 + left * 2);
    region.width = static_cast<uint8_t>(right - left + 1);
    region.height = static_cast<uint8_t>(bottom - top + 1);
    return region;
}
} // namespace

void Console::setRegionServices(uint16_t saveService, uint16_t restoreService) {
    saveService_ = saveService;
    restoreService_ = restoreService;
}

// The resident program reads and writes the screen for these: nothing may be held.
void Console::saveRegion(uint8_t top, uint8_t left, uint8_t bottom, uint8_t right) {
    settleScreen();
    if (depth_ == REGION_DEPTH) {
        ++overflow_; // deeper than any screen of the module goes: keep the pairing only
        return;
    }
    RegionDescriptor& region = regions_[depth_++];
    region = describe(top, left, bottom, right);
    services_.farCall(saveService_, region);
}

void Console::restoreRegion() {
    settleScreen();
    // Saves that found the stack full are the innermost ones, so their restores come first and
    // must not pop a region that was really saved.
    if (overflow_ > 0) {
        --overflow_;
        return;
    }
    if (depth_ == 0) return;
    services_.farCall(restoreService_, regions_[--depth_]);
}

void Console::saveScreen() {
    settleScreen();
    screenRegion_ = describe(0, 0, platform::Video::ROWS - 1, platform::Video::COLUMNS - 1);
    services_.farCall(saveService_, screenRegion_);
}

void Console::restoreScreen() {
    settleScreen();
    services_.farCall(restoreService_, screenRegion_);
}

RETKA_MODULE_NAMESPACE_END
