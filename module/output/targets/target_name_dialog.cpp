/*
 * Gets a disk target in two stages, a path and then a name, and joins them only if they fit the
 * length limit. The name box covers part of the screen for the time of the entry and builds a
 * fresh field from the preset. One key loop draws the field, passes it each key and turns its
 * verdict into a beep, a further round or an exit. The loop leaves saving and restoring the screen
 * to its caller.
 */
#include "module/output/targets/target_name_dialog.h"

#include "module/files/path_step.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr char CARET = '^';

void showField(Console& console, const TargetNameField& field, NameFieldPlace place) {
    const std::string picture = field.picture();
    console.showRecord({place.row, place.column, picture.c_str()});
    // A full row of blanks with one mark, so drawing it also wipes the caret's former place.
    std::string caretRow(TargetNameField::WIDTH, ' ');
    caretRow[field.caret()] = CARET;
    console.showRecord({static_cast<uint8_t>(place.row + 1), place.column, caretRow.c_str()});
    console.showRecord({static_cast<uint8_t>(place.row + 2),
                        static_cast<uint8_t>(place.column + INSERT_OFFSET),
                        field.insertMode() ? INSERT_NOTICE : INSERT_CLEARED});
}

} // namespace

NameKeyResult runNameField(Console& console, TargetNameField& field, NameFieldPlace place,
                           bool skipKey) {
    console.hideCursor();
    for (;;) {
        showField(console, field, place);
        const NameKeyResult result = field.take(console.readKey(), skipKey);
        switch (result) {
        case NameKeyResult::Edited: break;
        case NameKeyResult::Refused: console.beep(); break;
        case NameKeyResult::Accepted:
        case NameKeyResult::Cancelled:
        // The key that leaves has also ended insert mode, so this last drawing clears the INSERT
        // notice.
        case NameKeyResult::Skipped: showField(console, field, place); return result;
        }
    }
}

std::optional<std::string> enterFileName(Console& console, NamePreset preset) {
    if constexpr (!HAS_EXPORT) return std::nullopt;
    console.saveRegion(FILE_NAME_TOP, FILE_NAME_LEFT, FILE_NAME_BOTTOM, FILE_NAME_RIGHT);
    console.drawBox(FILE_NAME_TOP, FILE_NAME_LEFT, FILE_NAME_BOTTOM, FILE_NAME_RIGHT);
    for (const ScreenText& text : FILE_NAME_TEXTS) console.showRecord(text);
    for (const ScreenText& help : FILE_NAME_HELP) console.showHelpLine(help);
    TargetNameField field(preset);
    const NameKeyResult result = runNameField(console, field, FILE_NAME_FIELD, false);
    console.restoreRegion();
    if (result != NameKeyResult::Accepted) return std::nullopt;
    return field.fileName();
}

std::optional<TargetName> nameTargetFile(Frame& frame, NamePreset preset) {
    if constexpr (!HAS_EXPORT) return std::nullopt;
    if (!runTargetPathStep(frame).accepted) return std::nullopt;
    TargetName target{frame.targetPath, {}};
    // "C:\DIR" becomes "C:\DIR\", while a path that already ends in a backslash is kept.
    if (target.directory.empty() || target.directory.back() != '\\') target.directory += '\\';
    for (;;) {
        std::optional<std::string> name = enterFileName(frame.console, preset);
        if (!name) return std::nullopt;
        // A directory of 52 characters with a name of 12 makes 64 and passes; one of 53 is
        // refused. The next round starts from the preset again, without the refused name.
        if (target.directory.size() + name->size() <= TARGET_PATH_LIMIT) {
            target.name = std::move(*name);
            return target;
        }
        frame.console.beep();
    }
}

RETKA_MODULE_NAMESPACE_END
