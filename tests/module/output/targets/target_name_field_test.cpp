// The target name field: upper case, the characters a name may hold, the fixed dot with the
// extension locked or preset, moving over the dot, closing up on deletion, and insert mode
// that only lasts while characters are typed.
#include "module/output/targets/target_name_field.h"
#include "tests/module/output/targets/target_fixture.h"

namespace retka::module {
namespace {

// Each table row gives a fresh TargetNameField a preset and a list of keys, and states what the
// field must hold once the last key is taken. The tests differ only in their tables: typing, the
// dot, caret moves with deletion, insert mode and the ways out. They all go through runCases,
// which feeds the keys in order, counts the refused ones and compares the results. No state passes
// from one row to the next, so rows can be added or reordered freely.
struct Case {
    const char* what;
    NamePreset preset;
    std::vector<KeyCode> keys;
    // Handed to take() with each key of the row; it decides whether Ctrl-X answers Skipped or is
    // refused.
    bool skipKey;
    // Twelve places: name at 0 to 7, dot at 8, extension at 9 to 11, with an underscore for each
    // empty place.
    const char* picture;
    // An index into the picture. No row ends at 8, as the caret passes over the dot: after eight
    // typed characters it stands at 9.
    size_t caret;
    bool insert;
    // Counts refusals over the whole row, so a refused key in the middle shows even when the last
    // key is accepted.
    int refused;
    NameKeyResult last;
    // The name without its padding. The dot goes too when the extension is empty, but an empty
    // name with a preset still gives ".QVD".
    const char* fileName;
};

void runCases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TargetNameField field(c.preset);
        int refused = 0;
        // A row without keys never calls take(), so this starting value is what such a row must
        // list as its last result.
        NameKeyResult last = NameKeyResult::Edited;
        for (KeyCode key : c.keys) {
            last = field.take(key, c.skipKey);
            refused += last == NameKeyResult::Refused;
        }
        EXPECT_EQ(field.picture(), c.picture);
        EXPECT_EQ(field.caret(), c.caret);
        EXPECT_EQ(field.insertMode(), c.insert);
        EXPECT_EQ(refused, c.refused);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(field.fileName(), c.fileName);
    }
}

using enum NamePreset;
using testing::keyOf;
using R = NameKeyResult;
const KeyCode L = KEY_LEFT, RT = KEY_RIGHT, BS = KEY_BACKSPACE, DEL = KEY_DEL, INS = KEY_INS;

// In "a*b? c/\:" three letters are stored and six characters refused, the blank among them. After
// "a.bcde" the extension is BCE: B and C fill places 9 and 10, D goes to 11, and E replaces it
// because the caret cannot go further.
TEST(TargetNameField, TypingStoresUpperCaseAndOnlyNameCharacters) {
    // clang-format off
    runCases({
        {"empty, QVD preset",           Qvd,  {},                         false, "________.QVD", 0, false, 0, R::Edited,  ".QVD"},
        {"letters upper-cased",         Qvd,  typing("report"),           false, "REPORT__.QVD", 6, false, 0, R::Edited,  "REPORT.QVD"},
        {"symbols of a DOS name",       None, typing("$&#@!%'`"),         false, "$&#@!%'`.___", 9, false, 0, R::Edited,  "$&#@!%'`"},
        {"more symbols and digits",     None, typing("a1.()-"),           false, "A1______.()-", 11, false, 0, R::Edited, "A1.()-"},
        {"others refused",              None, typing("a*b? c/\\:"),       false, "ABC_____.___", 3, false, 6, R::Refused, "ABC"},
        {"ninth character: extension",  Qvd,  typing("abcdefghtxt"),      false, "ABCDEFGH.TXT", 11, false, 0, R::Edited, "ABCDEFGH.TXT"},
        {"last extension place kept",   None, typing("a.bcde"),           false, "A_______.BCE", 11, false, 0, R::Edited, "A.BCE"},
    });
    // clang-format on
}

TEST(TargetNameField, DotAndTheLockedExtension) {
    // clang-format off
    runCases({
        {"dot refused while empty",     None,      typing("."),           false, "________.___", 0, false, 1, R::Refused, ""},
        {"dot moves to the extension",  None,      typing("ab.c"),        false, "AB______.C__", 10, false, 0, R::Edited, "AB.C"},
        {"dot over a preset",           Qvd,       typing("ab.t"),        false, "AB______.TVD", 10, false, 0, R::Edited, "AB.TVD"},
        {"CMP locked: dot refused",     LockedCmp, typing("ab."),         false, "AB______.CMP", 2, false, 1, R::Refused, "AB.CMP"},
        {"CMP locked: stays in name",   LockedCmp, typing("abcdefghi"),   false, "ABCDEFGI.CMP", 7, false, 0, R::Edited,  "ABCDEFGI.CMP"},
        {"CMP locked: no Right over",   LockedCmp, typing("ab", {RT}),    false, "AB______.CMP", 2, false, 1, R::Refused, "AB.CMP"},
        {"preset extension deleted",    Qvd,       typing("a.", {DEL, DEL, DEL}), false, "A_______.___", 9, false, 0, R::Edited, "A"},
    });
    // clang-format on
}

// Right stops one place after the text of a part, then jumps to 9: from "ab" at 0 it goes 1, 2, 9,
// and the fourth press is refused because the extension is empty. Left from 9 returns to the end
// of the name text, here 2, not to place 7. Backspace at 9 does not reach across the dot.
TEST(TargetNameField, CaretMovesOverTheDotAndDeletionClosesUp) {
    // clang-format off
    runCases({
        {"Right from the name's end",   Qvd,  typing("ab", {RT}),          false, "AB______.QVD", 9, false, 0, R::Edited,  "AB.QVD"},
        {"Right to the extension end",  Qvd,  typing("ab", {RT, RT, RT, RT}), false, "AB______.QVD", 11, false, 1, R::Refused, "AB.QVD"},
        {"Right over the text and dot", None, typing("ab", {L, L, RT, RT, RT, RT}), false, "AB______.___", 9, false, 1, R::Refused, "AB"},
        {"Left back over the dot",      Qvd,  typing("ab.", {L}),          false, "AB______.QVD", 2, false, 0, R::Edited,  "AB.QVD"},
        {"Left at the start refused",   None, typing("a", {L, L}),         false, "A_______.___", 0, false, 1, R::Refused, "A"},
        {"Backspace closes up",         None, typing("abcd", {L, L, BS}),  false, "ACD_____.___", 1, false, 0, R::Edited,  "ACD"},
        {"Backspace at a part's start", Qvd,  typing("ab.", {BS}),         false, "AB______.QVD", 9, false, 1, R::Refused, "AB.QVD"},
        {"Del at the caret",            None, typing("abcd", {L, L, L, L, DEL}), false, "BCD_____.___", 0, false, 0, R::Edited, "BCD"},
        {"Del past the text refused",   None, typing("ab", {DEL}),         false, "AB______.___", 2, false, 1, R::Refused, "AB"},
    });
    // clang-format on
}

// Inserting B at 1 in "ACD" gives "ABCD" with the caret at 2 and insert still on; a Left then
// turns it off, so the X overtypes the B. Ins is refused when the part is already full. If the
// part fills up while inserting, the next character is refused but the mode stays on.
TEST(TargetNameField, InsertLastsWhileCharactersAreTyped) {
    // clang-format off
    runCases({
        {"inserted, rest moves right",  None,      typing("acd", {L, L, INS, keyOf('b')}),   false, "ABCD____.___", 2, true,  0, R::Edited,  "ABCD"},
        {"a key ends it: overtype",     None,      typing("acd", {L, L, INS, keyOf('b'), L, keyOf('x')}), false, "AXCD____.___", 2, false, 0, R::Edited, "AXCD"},
        {"Ins again ends it",           None,      typing("ab", {L, INS, INS}),              false, "AB______.___", 1, false, 0, R::Edited,  "AB"},
        {"refused in a full part",      LockedCmp, typing("abcdefgh", {INS}),                false, "ABCDEFGH.CMP", 7, false, 1, R::Refused, "ABCDEFGH.CMP"},
        {"full after inserting",        None,      typing("abcdefg", {L, INS, keyOf('x'), keyOf('y')}), false, "ABCDEFXG.___", 7, true, 1, R::Refused, "ABCDEFXG"},
    });
    // clang-format on
}

// Enter looks at the name part alone: the preset makes the file name ".QVD", yet Enter is refused
// until a character is typed. Leaving by any of the three ways changes neither the text nor the
// caret.
TEST(TargetNameField, WaysOut) {
    // clang-format off
    runCases({
        {"Enter needs a name",          Qvd,  {KEY_ENTER},                false, "________.QVD", 0, false, 1, R::Refused,   ".QVD"},
        {"Enter with a name",           Qvd,  typing("a", {KEY_ENTER}),   false, "A_______.QVD", 1, false, 0, R::Accepted,  "A.QVD"},
        {"Esc",                         Qvd,  typing("a", {KEY_ESC}),     false, "A_______.QVD", 1, false, 0, R::Cancelled, "A.QVD"},
        {"Ctrl-X not offered",          None, typing("a", {KEY_CTRL_X}),  false, "A_______.___", 1, false, 1, R::Refused,   "A"},
        {"Ctrl-X offered",              None, typing("a", {KEY_CTRL_X}),  true,  "A_______.___", 1, false, 0, R::Skipped,   "A"},
        {"other keys refused",          None, {KEY_UP, KEY_TAB, 0x3B00},  false, "________.___", 0, false, 3, R::Refused,   ""},
    });
    // clang-format on
}

} // namespace
} // namespace retka::module
