// The drive\path field editor: every key at the drive letter and in the path, in overtype
// and in insert.
#include "module/frame/path_field.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace retka::module {
namespace {

using testing::keyOf;

// clang-format off
constexpr KeyCode KEY_CTRL_END = 0x7500, KEY_ALT_X = 0x2D00, KEY_F9 = 0x4300,
    KEY_ALT_BACKSPACE = 0x0E00, KEY_ALT_T = 0x1400, KEY_F7 = 0x4100, KEY_ALT_S = 0x1F00,
    KEY_ALT_V = 0x2F00, KEY_F6 = 0x4000, KEY_ALT_D = 0x2000, KEY_F8 = 0x4200,
    KEY_ALT_A = 0x1E00, KEY_ALT_F = 0x2100, KEY_F10 = 0x4400, KEY_ALT_L = 0x2600;
// clang-format on

enum Modes : uint8_t { OVERTYPE = 1, INSERT = 2, BOTH = 3 };

const std::string DOCS = "C:\\DOCS\\A.TXT";                            // first blank at 13
// 3 + 51 + 10 characters fill all 64 cells. The distinct digits at the end show which cell was
// lost or moved when the text shifts.
const std::string FULL = "C:\\" + std::string(51, 'A') + "0123456789"; // 64, ends in "9"

std::string padded(const std::string& text) {
    return text + std::string(64 - text.size(), ' ');
}
std::string cellsOf(const PathField& field) {
    // Takes all 64 cells and not text(), which stops at the first blank, so characters left behind
    // a blank are noticed.
    return std::string(field.cells().begin(), field.cells().end());
}

// Accepts upper-case letters alone, so a typed "a" passes only if the editor converts it before
// asking.
const DriveCheck DRIVES_ABC = [](char letter) { return letter >= 'A' && letter <= 'C'; };

// One key pressed on a prepared field, with the expected cells, caret and action. modes is a bit
// mask, so a case whose result is the same in overtype and insert is written once with BOTH.
struct EditCase {
    const char* what;
    std::string before;
    int caret;
    uint8_t modes;
    KeyCode key;
    std::string after;
    int caretAfter;
    FieldAction action;
};

void runCases(const std::vector<EditCase>& cases) {
    for (const EditCase& c : cases) {
        for (uint8_t mode : {OVERTYPE, INSERT}) {
            // BOTH is 3, which has the bits of OVERTYPE (1) and INSERT (2), so such a case runs
            // twice. Each run builds a new field, and nothing carries over.
            if ((c.modes & mode) == 0) continue;
            SCOPED_TRACE(::testing::Message()
                         << c.what << " | key " << std::hex << c.key << std::dec << " at "
                         << c.caret << " in " << (mode == INSERT ? "insert" : "overtype"));
            PathField field;
            field.fill(c.before);
            // Must come after fill(), which moves the caret to the end of the text.
            field.placeCaret(c.caret);
            bool insert = mode == INSERT;
            FieldAction action = editPathField(field, c.key, insert, DRIVES_ABC);
            EXPECT_EQ(action, c.action);
            EXPECT_EQ(cellsOf(field), padded(c.after));
            EXPECT_EQ(field.caret(), c.caretAfter);
            // The flag has to flip exactly when the action is InsertToggled. Starting in insert, a
            // toggle expects true != true, which is false; with another action it expects true !=
            // false, so insert stays on.
            EXPECT_EQ(insert, (mode == INSERT) != (action == FieldAction::InsertToggled));
        }
    }
}

TEST(PathFieldEditor, KeysAtTheDriveLetter) {
    using enum FieldAction;
    // Position 0 takes nothing but a letter that the drive check accepts, and the caret then jumps
    // to 3, past ":\". Deleting keys and Ins are refused here, while the keys that clear the path
    // work from this position too and keep the drive.
    runCases({
        {"a drive of the table, upper-cased", DOCS, 0, BOTH, keyOf('a'), "A:\\DOCS\\A.TXT", 3,
         Edited},
        {"no drive Q on this machine", DOCS, 0, BOTH, keyOf('Q'), DOCS, 0, Refused},
        {"a digit", DOCS, 0, BOTH, keyOf('1'), DOCS, 0, Refused},
        {"a path symbol", DOCS, 0, BOTH, keyOf('.'), DOCS, 0, Refused},
        {"another character", DOCS, 0, BOTH, keyOf('+'), DOCS, 0, Refused},
        {"Right jumps over \":\\\"", DOCS, 0, BOTH, KEY_RIGHT, DOCS, 3, Edited},
        {"Left", DOCS, 0, BOTH, KEY_LEFT, DOCS, 0, Refused},
        {"Home", DOCS, 0, BOTH, KEY_HOME, DOCS, 0, Edited},
        {"End", DOCS, 0, BOTH, KEY_END, DOCS, 13, Edited},
        {"Ctrl-End clears the path", DOCS, 0, BOTH, KEY_CTRL_END, "C:\\", 3, Edited},
        {"Alt-X", DOCS, 0, BOTH, KEY_ALT_X, "C:\\", 3, Edited},
        {"F9", DOCS, 0, BOTH, KEY_F9, "C:\\", 3, Edited},
        {"Backspace", DOCS, 0, BOTH, KEY_BACKSPACE, DOCS, 0, Refused},
        {"Alt-Backspace", DOCS, 0, BOTH, KEY_ALT_BACKSPACE, DOCS, 0, Refused},
        {"Del", DOCS, 0, BOTH, KEY_DEL, DOCS, 0, Refused},
        {"Ins", DOCS, 0, BOTH, KEY_INS, DOCS, 0, Refused},
        {"an extended key of no use", DOCS, 0, BOTH, KEY_UP, DOCS, 0, Refused},
    });
}

TEST(PathFieldEditor, MovingAndClearingInThePath) {
    using enum FieldAction;
    // Right stops at the first blank, and the last position is 63, so End in a full field goes
    // there and not to 64. Backspace at 63 of a full field removes the character at 62 and pulls
    // the "9" into its place, leaving 63 characters. The caret may also stand beyond the first
    // blank, where Backspace moves it without changing the text.
    runCases({
        {"Right over a character", DOCS, 5, BOTH, KEY_RIGHT, DOCS, 6, Edited},
        {"Right over a blank", DOCS, 13, BOTH, KEY_RIGHT, DOCS, 13, Refused},
        {"Right at 63", FULL, 63, BOTH, KEY_RIGHT, FULL, 63, Refused},
        {"Left at 3 jumps to the drive letter", DOCS, 3, BOTH, KEY_LEFT, DOCS, 0, Edited},
        {"Left", DOCS, 8, BOTH, KEY_LEFT, DOCS, 7, Edited},
        {"Home", DOCS, 8, BOTH, KEY_HOME, DOCS, 0, Edited},
        {"End", DOCS, 5, BOTH, KEY_END, DOCS, 13, Edited},
        {"End at the end", DOCS, 13, BOTH, KEY_END, DOCS, 13, Edited},
        {"End of a full field", FULL, 10, BOTH, KEY_END, FULL, 63, Edited},
        {"Ctrl-End blanks from the caret", DOCS, 8, BOTH, KEY_CTRL_END, "C:\\DOCS\\", 8, Edited},
        {"Alt-X blanks the whole path", DOCS, 8, BOTH, KEY_ALT_X, "C:\\", 3, Edited},
        {"F9", DOCS, 8, BOTH, KEY_F9, "C:\\", 3, Edited},
        {"Backspace at 3 goes to the drive", DOCS, 3, BOTH, KEY_BACKSPACE, DOCS, 0, Edited},
        {"Backspace deletes to the left", DOCS, 8, BOTH, KEY_BACKSPACE, "C:\\DOCSA.TXT", 7, Edited},
        {"Alt-Backspace", DOCS, 8, BOTH, KEY_ALT_BACKSPACE, "C:\\DOCSA.TXT", 7, Edited},
        {"Backspace over a blank only moves", "C:\\AB", 6, BOTH, KEY_BACKSPACE, "C:\\AB", 5,
         Edited},
        {"Backspace at 63 of a full field", FULL, 63, BOTH, KEY_BACKSPACE, FULL.substr(0, 62) + "9",
         62, Edited},
        {"Del closes up", DOCS, 5, BOTH, KEY_DEL, "C:\\DOS\\A.TXT", 5, Edited},
        {"Del on a blank", DOCS, 13, BOTH, KEY_DEL, DOCS, 13, Edited},
        {"Ins toggles", DOCS, 5, BOTH, KEY_INS, DOCS, 5, InsertToggled},
        {"an extended key of no use", DOCS, 5, BOTH, KEY_PGDN, DOCS, 5, Refused},
    });
}

TEST(PathFieldEditor, TypingInThePath) {
    using enum FieldAction;
    // Inserting at 10 in a full field keeps 10 characters, adds "Z" and keeps the next 53, again
    // 64 in all, so the final "9" drops out. At 63 the caret has nowhere to go and stays. A ":" or
    // "\" typed at 3 repeats what is already before the caret and gives Ignored, a result distinct
    // from Refused.
    runCases({
        {"overtype, upper-cased", DOCS, 5, OVERTYPE, keyOf('x'), "C:\\DOXS\\A.TXT", 6, Edited},
        {"insert moves the rest right", DOCS, 5, INSERT, keyOf('x'), "C:\\DOXCS\\A.TXT", 6, Edited},
        {"a digit", DOCS, 13, BOTH, keyOf('7'), "C:\\DOCS\\A.TXT7", 14, Edited},
        {"a backslash after 3", DOCS, 7, OVERTYPE, keyOf('\\'), DOCS, 8, Edited},
        {"\":\" right after \"C:\\\" is ignored silently", DOCS, 3, BOTH, keyOf(':'), DOCS, 3,
         Ignored},
        {"\"\\\" right after \"C:\\\" is ignored silently", DOCS, 3, BOTH, keyOf('\\'), DOCS, 3,
         Ignored},
        {"\":\" elsewhere", DOCS, 5, BOTH, keyOf(':'), DOCS, 5, Refused},
        {"a blank", DOCS, 5, BOTH, keyOf(' '), DOCS, 5, Refused},
        {"a plus", DOCS, 5, BOTH, keyOf('+'), DOCS, 5, Refused},
        {"insert in a full field loses position 63", FULL, 10, INSERT, keyOf('z'),
         FULL.substr(0, 10) + "Z" + FULL.substr(10, 53), 11, Edited},
        {"overtype at 63 stays at 63", FULL, 63, OVERTYPE, keyOf('z'), FULL.substr(0, 63) + "Z", 63,
         Edited},
        {"insert at 63 stays at 63", FULL, 63, INSERT, keyOf('z'), FULL.substr(0, 63) + "Z", 63,
         Edited},
    });
}

TEST(PathFieldEditor, DialogKeysLeaveTheFieldAlone) {
    using enum FieldAction;
    // Several keys share an action, such as Alt-T and F7. The editor merely names the action, and
    // carrying it out is left to the caller.
    const std::pair<KeyCode, FieldAction> keys[] = {
        {KEY_ENTER, Accept},
        {KEY_ESC, Cancel},
        {KEY_ALT_T, Tree},
        {KEY_F7, Tree},
        {KEY_ALT_S, AddSpecification},
        {KEY_ALT_V, ViewDirectory},
        {KEY_F6, SpecificationKey},
        {KEY_ALT_D, ChangeDrive},
        {KEY_F8, ChangeDrive},
        {KEY_ALT_A, AcceptAllSubdirectories},
        {KEY_ALT_F, AcceptCurrentDirectory},
        {KEY_F10, AcceptCurrentDirectory},
        {KEY_ALT_L, Locate},
    };
    std::vector<EditCase> cases;
    for (const auto& [key, action] : keys) {
        // Position 0 is handled by rules of its own, so each key is tried there as well as inside
        // the path, in both modes.
        cases.push_back({"at the drive", DOCS, 0, BOTH, key, DOCS, 0, action});
        cases.push_back({"in the path", DOCS, 9, BOTH, key, DOCS, 9, action});
    }
    runCases(cases);
}

TEST(PathFieldEditor, OnlyLettersDigitsAndThePathSymbolsAreStored) {
    const std::string accepted = "0123456789$&#@!%'`()-{}_\\.*?";
    for (int ch = 1; ch < 256; ++ch) {
        // These three codes are commands to the editor, not characters to store.
        if (ch == 0x0D || ch == 0x1B || ch == 0x08) continue; // Enter, Esc, Backspace
        SCOPED_TRACE(::testing::Message() << "character " << ch);
        PathField field;
        field.fill(DOCS);
        // At position 3 a "\" or ":" would be ignored and not stored or refused, so the test types
        // at 8.
        field.placeCaret(8);
        bool insert = false;
        const auto key = static_cast<KeyCode>(ch);
        const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        const bool stored = letter || accepted.find(static_cast<char>(ch)) != std::string::npos;
        EXPECT_EQ(editPathField(field, key, insert, DRIVES_ABC),
                  stored ? FieldAction::Edited : FieldAction::Refused);
        if (stored) {
            // Clearing bit 0x20 turns "a" (0x61) into "A" (0x41) and leaves capitals as they are.
            // It is limited to letters because "{" (0x7B) would become "[" (0x5B).
            EXPECT_EQ(field.at(8), static_cast<char>(letter ? ch & ~0x20 : ch));
        }
    }
}

TEST(PathField, FillCutsAndTextEndsAtTheFirstBlank) {
    PathField field;
    // The three extra characters are cut off, and the caret stops at 63 because there is no blank
    // to stand on.
    field.fill(FULL + "XYZ");
    EXPECT_EQ(field.text(), FULL);
    EXPECT_EQ(field.caret(), 63);
    // The blank is at position 8, so text() ends there and the caret goes there, although more
    // characters follow in the string.
    field.fill("C:\\DOCS\\ A.TXT");
    EXPECT_EQ(field.text(), "C:\\DOCS\\");
    EXPECT_EQ(field.caret(), 8);
    field.placeCaret(2);
    EXPECT_EQ(field.caret(), 0) << "the caret never stands on \":\\\"";
    field.placeCaret(99);
    EXPECT_EQ(field.caret(), 63);
}

} // namespace
} // namespace retka::module
