/*
 * Draws what the path dialog shows and keeps no state of its own. Help lines and messages come
 * from one of two tables picked at compile time, and each help line carries bits that say which
 * form shows it. The caret and the messages share a row, so the caret is to be erased before a
 * message is shown, and the message cleared before the caret returns.
 */
#include "module/frame/path_dialog_screen.h"

#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr uint8_t BOX_TOP = 10, BOX_LEFT = 0, BOX_BOTTOM = 20, BOX_RIGHT = 67;
constexpr uint8_t FIELD_ROW = 12, FIELD_COLUMN = 2;
constexpr uint8_t CARET_ROW = 13, MESSAGE_LEFT = 2, MESSAGE_RIGHT = 66;

// Which forms of the dialog show a help line.
enum : uint8_t { FOR_SOURCE = 1, FOR_TARGET = 2, FOR_BOTH = 3, SCOPE_KEY = 4 };

// The Alt-L line carries 1 + 4 = 5: the source bit lets it through the form test, and the scope
// bit then makes it depend on the scope keys.
struct PathHelpLine {
    ScreenText record;
    uint8_t forms;
};

// clang-format off
constexpr ScreenText SOURCE_TITLE     = {10, 12, " ENTER OR EDIT DRIVE\\PATH NAME "};
constexpr ScreenText TARGET_TITLE     = {10, 11, " ENTER OR EDIT TARGET DRIVE\\PATH "};
constexpr ScreenText INSERT_INDICATOR = {10, 57, "INSERT"};
// The length of "INSERT", so the rule that replaces the word covers columns 57 to 62.
constexpr uint8_t INDICATOR_WIDTH = 6;

constexpr PathHelpLine FULL_HELP_LINES[] = {
    {{14,  2, "Alt-T: Select from Directory Tree"},                    FOR_BOTH},
    {{14, 43, "Alt-S:  Add File Spec."},                               FOR_SOURCE},
    {{14, 49, "Alt-V: View Dir."},                                     FOR_TARGET},
    {{15,  2, "Alt-D: Change Drive"},                                  FOR_BOTH},
    {{15, 43, "Alt-L: Locate Filename"},                               FOR_SOURCE | SCOPE_KEY},
    {{16,  2, "Alt-A: Accept & select all files, all subdirectories"}, FOR_SOURCE | SCOPE_KEY},
    {{17,  2, "Alt-F: Accept & select all files, current directory"},  FOR_SOURCE | SCOPE_KEY},
    {{19,  2, "Esc  : Cancel"},                                        FOR_BOTH},
    {{19, 52, "Enter: Accept"},                                        FOR_BOTH},
};
// No file list and no target dialog: Enter already takes the whole directory.
constexpr PathHelpLine SMALLEST_HELP_LINES[] = {
    {{14,  2, "Alt-T: Select from Directory Tree"},                    FOR_SOURCE},
    {{14, 43, "Alt-S:  Add File Spec."},                               FOR_SOURCE},
    {{15,  2, "Alt-D: Change Drive"},                                  FOR_SOURCE},
    {{15, 43, "Alt-L: Locate Filename"},                               FOR_SOURCE | SCOPE_KEY},
    {{16,  2, "Alt-A: Accept & select all files, all subdirectories"}, FOR_SOURCE | SCOPE_KEY},
    {{19,  2, "Esc  : Cancel"},                                        FOR_SOURCE},
    {{19, 52, "Enter: Accept"},                                        FOR_SOURCE},
};

// By PathMessage; the smallest build stops before the messages of the target dialog.
constexpr ScreenText FULL_MESSAGES[] = {
    {13, 2, "PATH DOES NOT EXIST! Press any key to continue."},
    {13, 2, "PATH DOES NOT EXIST! Create (y/n)?: "},
    {13, 2, "UNABLE TO CREATE PATH! Press a key to redefine."},
};
constexpr ScreenText SMALLEST_MESSAGES[] = {
    {13, 2, "PATH DOES NOT EXIST! Press any key to continue."},
};
// clang-format on
static_assert(std::size(FULL_MESSAGES) == static_cast<size_t>(PathMessage::CannotCreate) + 1);
// PathMissing is 0, so this table must hold exactly one text; any other count stops the build.
static_assert(std::size(SMALLEST_MESSAGES) == static_cast<size_t>(PathMessage::PathMissing) + 1);

// A span gives two arrays of different length one return type. Both have static storage, so it
// stays valid after the return.
constexpr std::span<const PathHelpLine> helpLines() {
    if constexpr (HAS_EXPORT)
        return FULL_HELP_LINES;
    else
        return SMALLEST_HELP_LINES;
}

constexpr std::span<const ScreenText> messages() {
    if constexpr (HAS_EXPORT)
        return FULL_MESSAGES;
    else
        return SMALLEST_MESSAGES;
}

} // namespace

void drawPathDialog(Console& console, PathKind kind, bool scopeKeys, bool insertMode) {
    // The box comes first, since the title and the insert indicator are written over its top edge.
    console.drawBox(BOX_TOP, BOX_LEFT, BOX_BOTTOM, BOX_RIGHT);
    if constexpr (HAS_EXPORT) {
        console.showRecord(kind == PathKind::Target ? TARGET_TITLE : SOURCE_TITLE);
    } else {
        console.showRecord(SOURCE_TITLE);
    }
    showInsertIndicator(console, insertMode);
    const uint8_t form = kind == PathKind::Target ? FOR_TARGET : FOR_SOURCE;
    for (const PathHelpLine& line : helpLines()) {
        if ((line.forms & form) == 0) continue;
        if ((line.forms & SCOPE_KEY) != 0 && !scopeKeys) continue;
        console.showHelpLine(line.record);
    }
}

void showInsertIndicator(Console& console, bool insertMode) {
    if (insertMode) {
        console.showRecord(INSERT_INDICATOR);
    } else {
        // The indicator stands on the box's top edge, so taking the word away means drawing the
        // line again, not blanks.
        console.drawHorizontalRule(INSERT_INDICATOR.row, INSERT_INDICATOR.column, INDICATOR_WIDTH);
    }
}

void showPathField(Console& console, const PathField& field) {
    console.setCursor(FIELD_ROW, FIELD_COLUMN);
    // Trailing blanks are drawn too, which wipes characters left over from a longer text.
    for (char ch : field.cells()) {
        console.putCharacterWithAttribute(static_cast<uint8_t>(ch), ATTR_REVERSE);
    }
}

// Blank, "^", blank under the field: the blanks wipe a caret one place to either side.
void showCaret(Console& console, int position) {
    // Position p stands in column p + 2, so the leading blank goes to p + 1: for position 5 the
    // blanks land in columns 6 and 8 and the caret in 7.
    console.setCursor(CARET_ROW, static_cast<uint8_t>(position + 1));
    console.putText(" ^ ");
}

void eraseCaret(Console& console, int position) {
    // The cells beside the caret are already blank, so only its own is cleared; position must be
    // the one it was drawn with.
    console.setCursor(CARET_ROW, static_cast<uint8_t>(position + 2));
    console.putCharacter(' ');
}

void showPathMessage(Console& console, PathMessage message) {
    // The enum value is the index, so in a build without export only PathMissing may be passed.
    console.showRecord(messages()[static_cast<size_t>(message)]);
}

void clearMessageLine(Console& console) {
    console.clearWindow(CARET_ROW, MESSAGE_LEFT, CARET_ROW, MESSAGE_RIGHT,
                        console.colours.interior);
}

RETKA_MODULE_NAMESPACE_END
