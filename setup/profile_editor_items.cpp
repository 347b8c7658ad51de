/*
 * Describes the fields of the program-settings editor as tables and converts a profile to editable
 * variables and back. Each table entry gives a field's place, type and limit and points to the
 * variable it edits, so drawing and input can work from the entry alone. loadVariables turns
 * stored bytes and flags into plain numbers, texts and choice indexes, with NO_VALUE for an empty
 * code. After editing, storeVariables makes the reverse conversion and writes the whole set into
 * the profile. The order of choices and help lines matters, as both are addressed by position.
 */
#include "setup/profile_editor_items.h"

#include <algorithm>
#include <vector>

namespace retka::setup {
namespace {

using settings::InsMode;
using settings::Profile;
using V = EditVariables;

constexpr const char* CURSOR_TYPES[] = {"Hardware", "Bios    "};
// The position of a text is the value kept for it, so reordering would change the meaning of
// stored profiles. The texts are filled to one length so that each covers the others on screen.
constexpr const char* DISK_FORMATS[] = {"Usual   (ASCII-8)  ", "WordStar (ASCII-7) ",
                                        "DisplyWrit (EBCDIC)"};
constexpr const char* NO_YES[] = {"No ", "Yes"};
// Must stay in the order of InsMode, because the index is cast to that type and back.
constexpr const char* INS_MODES[] = {"Read Screen Text   ", "Use Cursor Shape   ",
                                     "Always in Insert   ", "Always in Overtype "};
// 0 is overtype and 1 insert, which lets the code use 1 - x for the opposite and test for non-zero
// as insert.
constexpr const char* MEANS[] = {"Overtype", "Insert  "};

// clang-format off
const EditorItem ITEMS[] = {
//   key  type                 row col  label                                  field w  limit choices       help shown
    {'1', ItemType::Text,        3,  3, "1 - Name          ",                   21, 14,    0, {},            0, SHOWN_ALWAYS, &V::name},
    {'2', ItemType::Number,      4,  3, "2 - Piping Delay  ",                   21,  3,   99, {},            4, SHOWN_ALWAYS, nullptr, &V::pipingDelay},
    {'3', ItemType::Choice,      5,  3, "3 - Cursor Type   ",                   21,  0,    0, CURSOR_TYPES, 18, SHOWN_ALWAYS, nullptr, nullptr, &V::cursorType},
    {'4', ItemType::Text,        6,  3, "4 - Specific Extension ",              26,  3,    0, {},            1, SHOWN_ALWAYS, &V::extension},
    {'5', ItemType::Number,      3, 39, "5 - Header Length       ",             63,  4, 9999, {},            2, SHOWN_ALWAYS, nullptr, &V::headerLength},
    {'6', ItemType::Number,      4, 39, "6 - End of Line Code    ",             63,  3,  255, {},            6, SHOWN_ALWAYS, nullptr, nullptr, nullptr, nullptr, 0, false},
    {'7', ItemType::Number,      5, 39, "7 - End Paragraph Code  ",             63,  3,  255, {},            9, SHOWN_ALWAYS, nullptr, nullptr, nullptr, nullptr, 0, true},
    {'8', ItemType::Choice,      6, 39, "8 - Disk Format     ",                 59,  0,    0, DISK_FORMATS, 14, SHOWN_ALWAYS, nullptr, nullptr, &V::diskFormat},
    {'9', ItemType::Choice,      7, 39, "9 - Display Control Chars ",           65,  0,    0, NO_YES,       15, SHOWN_ALWAYS, nullptr, nullptr, &V::controlChars},
    {'a', ItemType::LiveChoice, 12, 23, "a - Ins/Ovtype Mode",                  43,  0,    0, INS_MODES,     7, SHOWN_ALWAYS, nullptr, nullptr, &V::insMode},
    {'b', ItemType::Keystrokes, 13, 23, "b - Insert On",                        43, 19,    0, {},            3, SHOWN_ALWAYS, nullptr, nullptr, nullptr, &V::insertOn},
    {'c', ItemType::Keystrokes, 14, 23, "c - Insert Off",                       43, 19,    0, {},            3, SHOWN_ALWAYS, nullptr, nullptr, nullptr, &V::insertOff},
    {0,   ItemType::Heading,    15, 22, "Identify Ins/Overtype Text on Screen",  0,  0,    0, {},            0, SHOWN_READ_SCREEN},
    {'d', ItemType::Text,       16, 23, "d - Text to Scan for      ",           49,  6,    0, {},           10, SHOWN_READ_SCREEN, &V::scanText},
    {'e', ItemType::Number,     17, 23, "e - Row to Scan           ",           49,  3,   25, {},           11, SHOWN_READ_SCREEN, nullptr, &V::row},
    {'f', ItemType::Number,     18, 23, "f - Column To Start Scan  ",           49,  3,   80, {},           12, SHOWN_READ_SCREEN, nullptr, &V::column},
    {'g', ItemType::Choice,     19, 23, "g - Match Means           ",           49,  0,    0, MEANS,        13, SHOWN_READ_SCREEN, nullptr, nullptr, &V::matchMeans},
    {'d', ItemType::LiveChoice, 16, 23, "d - Normal DOS Cursor Means  ",        52,  0,    0, MEANS,        16, SHOWN_CURSOR_SHAPE, nullptr, nullptr, &V::normalCursorMeans},
    {0,   ItemType::Choice,     17, 23, "         Block Cursor Means  ",        52,  0,    0, MEANS,        16, SHOWN_CURSOR_SHAPE, nullptr, nullptr, &V::blockCursorMeans},
};
// The last two values pick the slot that numberOf returns: 1 and false mean the second line-end
// code. The first code belongs to item 6 itself. Key 0 keeps a follower from being chosen on its
// own.
const EditorItem LINE_END_FOLLOWERS[] = {
    {0, ItemType::Number, 4, 67, "", 67, 3, 255, {}, 17, SHOWN_ALWAYS, nullptr, nullptr, nullptr, nullptr, 1, false},
};
// Slots 1 to 3 of the paragraph codes, on the row of item 7, which has slot 0. Three-digit fields
// at columns 63, 67, 71 and 75 leave one blank between them.
const EditorItem PARAGRAPH_END_FOLLOWERS[] = {
    {0, ItemType::Number, 5, 67, "", 67, 3, 255, {}, 17, SHOWN_ALWAYS, nullptr, nullptr, nullptr, nullptr, 1, true},
    {0, ItemType::Number, 5, 71, "", 71, 3, 255, {}, 17, SHOWN_ALWAYS, nullptr, nullptr, nullptr, nullptr, 2, true},
    {0, ItemType::Number, 5, 75, "", 75, 3, 255, {}, 17, SHOWN_ALWAYS, nullptr, nullptr, nullptr, nullptr, 3, true},
};

// The help numbers in the tables above are positions in this list, so a line put in the middle
// shifts all that follow.
constexpr const char* HELP_LINES[] = {
    /*  0 */ "Type name you want to call program settings.",
    /*  1 */ "Extension used by word processor on document filenames, if any.",
    /*  2 */ "Length of Header at start of document file to be ingored by Retka.",
    /*  3 */ "If Insert is a toggle use same key for both Insert on and off. ",
    /*  4 */ "Number from 0 to 99.  Use if having trouble replacing words. ",
    /*  5 */ "Pick \"High Res\" if you have Microsoft Word, Framework, Symphony, etc.",
    /*  6 */ "End of line indicator, if any, stored in document file (decimal).",
    /*  7 */ "Retka can look for text on screen, cursor shape, or assume in one mode.",
    /*  8 */ "If choose \"starts in\", monitors Ins-on/off keys to tell current mode.",
    /*  9 */ "End of paragraph indicator stored in document file (decimal)",
    /* 10 */ "Type text.  Program will check for match on both upper and lower case.",
    /* 11 */ "Enter number of row on screen (from 1 to 25 ).",
    /* 12 */ "Enter number of column on screen (from 1 to 80). ",
    /* 13 */ "Does match on text mean Insert mode or Overtype mode?",
    /* 14 */ "If WordStar format, high order ASCII bit is stripped.",
    /* 15 */ "Pick Yes if you want all characters in text displayed.",
    /* 16 */ "Does DOS cursor mean Insert or Overtype mode?",
    /* 17 */ "If needed, enter additional characters in decimal.",
    /* 18 */ "Use Hardware cursor unless Retka can't read word, then try Bios cursor.",
};
// Catches a line added or lost; the highest number the tables use is 18, which needs 19 lines.
static_assert(std::size(HELP_LINES) == 19);
// clang-format on

template <size_t N> void loadCodes(std::array<long, N>& into, std::span<const uint8_t> codes) {
    // Slots past the stored codes become NO_VALUE, which keeps them apart from a real code of 0.
    // Codes 13 and 10 in four slots give 13, 10, empty, empty; codes beyond the last slot are
    // dropped.
    for (size_t i = 0; i < N; ++i) into[i] = i < codes.size() ? codes[i] : NO_VALUE;
}

// The count is the position of the last code given; an empty one below it is stored as 0.
template <size_t N> std::vector<uint8_t> storedCodes(const std::array<long, N>& codes) {
    // The slots 13, empty, 10, empty give a count of 3 and the bytes 13, 0, 10. With all slots
    // empty the count stays 0 and no bytes are returned.
    size_t count = 0;
    for (size_t i = 0; i < N; ++i)
        if (codes[i] != NO_VALUE) count = i + 1;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < count; ++i)
        bytes.push_back(codes[i] == NO_VALUE ? 0 : static_cast<uint8_t>(codes[i] & 0xFF));
    return bytes;
}

// Removes blanks at the end only, so the name can be edited without its filling. A name of nothing
// but blanks has no last character to find and becomes empty.
std::string trimmedName(const std::string& name) {
    const size_t last = name.find_last_not_of(' ');
    return last == std::string::npos ? "" : name.substr(0, last + 1);
}

} // namespace

// Prepares values that the editor can index and print without further checks, so stored data out
// of range is corrected here where it is known to occur.
EditVariables loadVariables(const Profile& profile) {
    EditVariables v;
    v.name = trimmedName(profile.name());
    v.pipingDelay = profile.pipingDelay();
    v.cursorType = (profile.flags() & settings::PROFILE_FLAG_BIOS_CURSOR) ? 1 : 0;
    v.extension = profile.extension();
    v.headerLength = profile.headerLength();
    loadCodes(v.lineEnd, profile.lineEndCodes());
    loadCodes(v.paragraphEnd, profile.paragraphEndCodes());
    // There are three format texts, so a higher stored value is shown as the last one; a stored 5
    // becomes 2.
    v.diskFormat = std::min<int>(static_cast<int>(profile.diskFormat()), 2);
    v.controlChars = profile.displayControlChars() ? 1 : 0;
    v.insMode = static_cast<int>(settings::decodeInsMode(profile));
    v.insertOn = profile.insertOnKeys();
    v.insertOff = profile.insertOffKeys();
    v.scanText = profile.scanText();
    // Rows are stored from 0 and shown from 1, so a stored 24 appears as row 25.
    v.row = profile.scanRow() + 1;
    // A stored FFh (Use Cursor Shape) comes round to 0 and is shown as column 1.
    v.column = (profile.scanColumn() + 1) & 0xFF;
    if (v.column == 0) v.column = 1;
    // One flag serves two questions: what a text match means and what the normal cursor means.
    // Both variables start from it, and the insert mode decides on storing which of them is
    // written back.
    const int positive = (profile.flags() & settings::PROFILE_FLAG_POSITIVE_MEANS_INSERT) ? 1 : 0;
    v.matchMeans = positive;
    v.normalCursorMeans = positive;
    v.blockCursorMeans = 1 - positive;
    return v;
}

// Writes every field whether it was edited or not. It expects numbers already within the editor's
// limits, because the casts to 8 and 16 bits would cut larger ones without notice.
void storeVariables(const EditVariables& v, Profile& profile) {
    profile.setName(v.name);
    profile.setPipingDelay(static_cast<uint8_t>(v.pipingDelay));
    profile.setDiskFormat(settings::DiskFormat{static_cast<uint8_t>(v.diskFormat)});
    profile.setByte(settings::PROFILE_CONTROL_CHARS, static_cast<uint8_t>(v.controlChars));
    // Starts from the present flags, so bits that have no field in the editor keep their state.
    // The cursor bit is set or cleared, and the saved bit is set each time.
    uint8_t flags = profile.flags();
    flags = static_cast<uint8_t>(v.cursorType ? flags | settings::PROFILE_FLAG_BIOS_CURSOR
                                              : flags & ~settings::PROFILE_FLAG_BIOS_CURSOR);
    profile.setFlags(flags | settings::PROFILE_FLAG_SAVED);
    const InsMode mode = InsMode{static_cast<uint8_t>(v.insMode)};
    // Only the answer that belongs to the chosen mode counts. With Use Cursor Shape the match
    // meaning is ignored; in the other modes the cursor meaning is.
    const int positive = mode == InsMode::UseCursorShape ? v.normalCursorMeans : v.matchMeans;
    encodeInsMode(profile, mode, positive != 0, static_cast<uint8_t>(v.column));
    // Back to counting from 0: row 1 is stored as 0. The row must be at least 1 here, which the
    // editor sees to after each entry.
    profile.setScanRow(static_cast<uint8_t>(v.row - 1));
    profile.setScanText(v.scanText);
    profile.setHeaderLength(static_cast<uint16_t>(v.headerLength));
    profile.setExtension(v.extension);
    // Empty slots after the last code are left out, so the number of bytes tells how many codes
    // there are.
    const std::vector<uint8_t> lineEnd = storedCodes(v.lineEnd);
    const std::vector<uint8_t> paragraphEnd = storedCodes(v.paragraphEnd);
    profile.setLineEndCodes(lineEnd);
    profile.setParagraphEndCodes(paragraphEnd);
    profile.setInsertOnKeys(v.insertOn);
    profile.setInsertOffKeys(v.insertOff);
}

// The table lives as long as the program, so a pointer to one of its items, such as the editor's
// key search returns, stays valid.
std::span<const EditorItem> editorItems() {
    return ITEMS;
}
std::span<const EditorItem> lineEndFollowers() {
    return LINE_END_FOLLOWERS;
}
std::span<const EditorItem> paragraphEndFollowers() {
    return PARAGRAPH_END_FOLLOWERS;
}

// There is no range check; the number must be one of the 0 to 18 that the tables use.
const char* helpLine(int number) {
    return HELP_LINES[number];
}

// An item either names its variable directly or, with a null pointer, is a code field found by its
// list and slot. The result refers into vars, so callers can assign through it. It is meant for
// Number items; others would end up at a line-end slot.
long& numberOf(EditVariables& vars, const EditorItem& item) {
    if (item.number != nullptr) return vars.*item.number;
    return item.paragraph ? vars.paragraphEnd[static_cast<size_t>(item.codeIndex)]
                          : vars.lineEnd[static_cast<size_t>(item.codeIndex)];
}

long numberOf(const EditVariables& vars, const EditorItem& item) {
    // The cast only lets both versions share one lookup. The value is returned as a copy, so the
    // constant variables are never changed through it.
    return numberOf(const_cast<EditVariables&>(vars), item);
}

} // namespace retka::setup
