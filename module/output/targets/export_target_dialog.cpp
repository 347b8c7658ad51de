/*
 * Asks for the export target with one of two menus and translates between menu items and target
 * values. The form chosen fixes both the menu descriptor and the target table, which share one
 * item order. The remembered target becomes the starting item, and the accepted item becomes the
 * target returned.
 */
#include "module/output/targets/export_target_dialog.h"

#include "module/frame/menu_driver.h"
#include "module/output/targets/target_texts.h"

#include <algorithm>
#include <array>
#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

using enum MenuAction;

// The EXPORT dialog with "Current Program" and without it: the items, the target of each, the
// keys (the hot letters, Enter, Esc, Up and Down) and what each key does.
// clang-format off
constexpr HotLetterItem ALL_ITEMS[]     = {CURRENT_PROGRAM_ITEM, DISK_FILE_ITEM, PRINTER_ITEM};
constexpr uint16_t ALL_TARGETS[]        = {TARGET_CURRENT_PROGRAM, TARGET_DISK_FILE, TARGET_PRINTER};
constexpr KeyTable ALL_KEYS             = {"cCdDpP\x0D\x1B", "\x48\x50"};
// Entry 0 belongs to no key; the others follow the keys through both strings of ALL_KEYS. 'D' is
// the fourth key, so entry 4, {Choose, 1}, picks Disk File.
constexpr MenuHandler ALL_HANDLERS[]    = {
    {None, 0}, {Choose, 0}, {Choose, 0}, {Choose, 1}, {Choose, 1}, {Choose, 2}, {Choose, 2},
    {Accept, 0}, {Cancel, 0}, {Previous, 0}, {Next, 0},
};

constexpr HotLetterItem FILE_ITEMS[]    = {DISK_FILE_ITEM, PRINTER_ITEM};
// Disk File is item 0 here and item 1 in the full menu, so the Choose numbers in FILE_HANDLERS are
// one lower.
constexpr uint16_t FILE_TARGETS[]       = {TARGET_DISK_FILE, TARGET_PRINTER};
constexpr KeyTable FILE_KEYS            = {"dDpP\x0D\x1B", "\x48\x50"};
constexpr MenuHandler FILE_HANDLERS[]   = {
    {None, 0}, {Choose, 0}, {Choose, 0}, {Choose, 1}, {Choose, 1},
    {Accept, 0}, {Cancel, 0}, {Previous, 0}, {Next, 0},
};

constexpr MenuDescriptor WITH_CURRENT_PROGRAM = {
    EXPORT_TOP, EXPORT_LEFT, EXPORT_BOTTOM, EXPORT_RIGHT,
    EXPORT_TITLES, EXPORT_HELP, ALL_ITEMS, ALL_KEYS, ALL_HANDLERS};
constexpr MenuDescriptor FILE_AND_PRINTER = {
    EXPORT_TOP, EXPORT_LEFT, EXPORT_BOTTOM, EXPORT_RIGHT,
    EXPORT_TITLES, EXPORT_HELP, FILE_ITEMS, FILE_KEYS, FILE_HANDLERS};
// clang-format on
static_assert(std::size(ALL_HANDLERS) == ALL_KEYS.size() + 1);
static_assert(std::size(FILE_HANDLERS) == FILE_KEYS.size() + 1);
// Item numbers index the target table directly, so both arrays need the same length and order.
static_assert(std::size(ALL_ITEMS) == std::size(ALL_TARGETS));
static_assert(std::size(FILE_ITEMS) == std::size(FILE_TARGETS));

// Relies on the utilities' modes being one unbroken range.
bool isUtility(uint8_t outputMode) {
    return outputMode >= MODE_COMPRESS && outputMode <= MODE_RENAME;
}

// The item of a target among those offered; the first (Disk File without the current
// program) when it is not offered.
uint16_t itemOf(std::span<const uint16_t> targets, uint16_t target) {
    const auto at = std::find(targets.begin(), targets.end(), target);
    return at == targets.end() ? 0 : static_cast<uint16_t>(at - targets.begin());
}

} // namespace

uint16_t chooseExportTarget(Frame& frame, ExportDialogMemory& memory, uint8_t exportKind) {
    if constexpr (!HAS_EXPORT) return TARGET_NONE;
    // A target given this way leaves the memory unchanged; any other kind brings up the dialog.
    if (exportKind == TARGET_DISK_FILE || exportKind == TARGET_PRINTER) return exportKind;

    const bool offerProgram = frame.state.startup_mode != 0 && !isUtility(frame.state.output_mode);
    const MenuDescriptor& menu = offerProgram ? WITH_CURRENT_PROGRAM : FILE_AND_PRINTER;
    const std::span<const uint16_t> targets =
        offerProgram ? std::span<const uint16_t>(ALL_TARGETS) : FILE_TARGETS;
    const uint16_t remembered =
        memory.highlighted != TARGET_NONE ? memory.highlighted : frame.settings.defaultExportTarget;

    // Holds twice the item number: a remembered printer is item 2 in the full menu, giving 4, and
    // item 1 in the short one, giving 2.
    uint16_t current = static_cast<uint16_t>(2 * itemOf(targets, remembered));
    frame.console.hideCursor();
    const MenuChoice choice = runBoxedMenu(frame.console, menu, current);
    // Also done after a cancel, so the next dialog starts from this item even if nothing was
    // accepted.
    memory.highlighted = targets[current / 2];
    return choice.accepted ? targets[choice.item] : uint16_t{TARGET_NONE};
}

RETKA_MODULE_NAMESPACE_END
