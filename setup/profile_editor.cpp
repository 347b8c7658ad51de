// The program-settings editor: items chosen by their number or letter, edited by their type,
// written back into the profile only on Enter.
#include "console/console_keys.h"
#include "settings/key_names.h"
#include "setup/options.h"
#include "setup/profile_editor_items.h"

namespace retka::setup {
namespace {

using console::ATTR_NORMAL;
using console::ATTR_REVERSE;

constexpr int BAND_COLUMN = 5, BAND_WIDTH = 72;
constexpr const char* IDLE_HELP =
    "Type the number or letter of item to change.  Press Enter when done ";
constexpr const char* TEXT_INSTRUCTION =
    "Type change and press Enter.  Press Esc to leave unchanged.";
constexpr const char* CHOICE_INSTRUCTION = "Use  \x18  \x19  to view choices and press Enter.";
constexpr const char* KEYS_INSTRUCTION =
    "Type keystrokes and press Enter, usually 1 keystroke but can be 2.";

// Also cuts text that is longer than the width, so a value can't run out of its field, and the
// blanks wipe what a longer one left behind.
std::string padded(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

// Edits a working copy of one profile. The constructor loads the copy, the edit methods change
// only that, and run() writes it back at the end. Screen and profile are held by reference and
// must outlive the editor.
class Editor {
public:
    Editor(console::Screen& screen, Profile& profile)
        : screen_(screen), profile_(profile), vars_(loadVariables(profile)) {}

    void run();

private:
    // The item's mask has one bit for each insert mode, with the mode number as bit position. In
    // mode 1 a mask of binary 0010 gives 1 and the item shows; binary 0001 gives 0 and it stays
    // hidden.
    bool shown(const EditorItem& item) const { return (item.shown >> vars_.insMode) & 1; }
    void drawScreen();
    void drawLowerSection();
    void drawValue(const EditorItem& item);
    void band(const std::string& row22, const std::string& row23);
    void idleBand();
    void editItem(const EditorItem& item);
    void editNumber(const EditorItem& item);
    void editChoice(const EditorItem& item);
    void editKeys(const EditorItem& item);
    const EditorItem* itemForKey(char key) const;

    console::Screen& screen_;
    Profile& profile_;
    EditVariables vars_;
};

// Both rows are filled to the full 72 columns, so a short text leaves nothing of the previous
// help.
void Editor::band(const std::string& row22, const std::string& row23) {
    screen_.put(22, BAND_COLUMN, padded(row22, BAND_WIDTH), ATTR_REVERSE);
    screen_.put(23, BAND_COLUMN, padded(row23, BAND_WIDTH), ATTR_REVERSE);
}

void Editor::idleBand() {
    band("", IDLE_HELP);
    screen_.moveCursor(23, BAND_COLUMN + static_cast<int>(std::string(IDLE_HELP).size()));
    screen_.showCursor();
}

void Editor::drawValue(const EditorItem& item) {
    switch (item.type) {
    case ItemType::Text:
        screen_.put(item.row, item.fieldColumn, padded(vars_.*item.text, item.width), ATTR_REVERSE);
        break;
    case ItemType::Number: {
        // An empty number is kept as NO_VALUE and must not be printed as a figure; passing no
        // number on leaves that to numberText.
        const long value = numberOf(vars_, item);
        screen_.put(item.row, item.fieldColumn,
                    console::numberText(
                        value == NO_VALUE ? std::nullopt : std::optional<long>(value), item.width),
                    ATTR_REVERSE);
        break;
    }
    case ItemType::Choice:
    case ItemType::LiveChoice:
        // The choice indexes the item's texts without a check, so it must be below their count.
        // The texts aren't padded here; they need equal lengths to cover each other.
        screen_.put(item.row, item.fieldColumn,
                    item.choices[static_cast<size_t>(vars_.*item.choice)], ATTR_REVERSE);
        break;
    case ItemType::Keystrokes: {
        const settings::KeyPair keys = vars_.*item.keys;
        std::string names = settings::keyName(keys.first);
        // A second code of 0 means the pair is a single keystroke.
        if (keys.second != 0) names += " " + settings::keyName(keys.second);
        screen_.put(item.row, item.fieldColumn, padded(names, item.width), ATTR_REVERSE);
        break;
    }
    case ItemType::Heading: break;
    }
    // The further code fields belong to items 6 and 7 and are drawn with them. The followers have
    // key 0, so this recursion stops after one level.
    if (item.key == '6')
        for (const EditorItem& next : lineEndFollowers()) drawValue(next);
    if (item.key == '7')
        for (const EditorItem& next : paragraphEndFollowers()) drawValue(next);
}

void Editor::drawLowerSection() {
    // Clears just the inside of the frame that drawScreen puts at rows 8 to 20, since the items of
    // the previous mode may have stood there.
    screen_.clear(9, 21, 19, 62);
    screen_.put(9, 22, "To insert text properly, Retka must");
    screen_.put(10, 22, "know if in insert or overtype mode.");
    // The two cursor meanings are always opposites: 0 for one makes the other 1. Setting it before
    // the loop lets the block cursor line show the new value in the same pass.
    vars_.blockCursorMeans = 1 - vars_.normalCursorMeans;
    for (const EditorItem& item : editorItems()) {
        if (item.row < 12 || !shown(item)) continue;
        screen_.put(item.row, item.column, item.label);
        drawValue(item);
    }
}

void Editor::drawScreen() {
    clearWorkArea(screen_);
    screen_.put(2, 31, "Program Settings");
    for (const EditorItem& item : editorItems()) {
        // Rows from 12 down depend on the insert mode and are left to drawLowerSection, which can
        // redraw them alone.
        if (item.row >= 12) continue;
        screen_.put(item.row, item.column, item.label);
        drawValue(item);
    }
    screen_.box(8, 20, 20, 63, console::Frame::Single);
    screen_.put(8, 32, " INSERT INDICATOR  ");
    drawLowerSection();
}

const EditorItem* Editor::itemForKey(char key) const {
    for (const EditorItem& item : editorItems()) {
        // Key 0 marks items that can't be picked, such as the heading and the block cursor line.
        // Skipping them also keeps a keystroke whose character is 0 from matching.
        if (item.key == 0 || item.key != key) continue;
        // d under Use Cursor Shape is the cursor item; items of another mode do nothing.
        if (shown(item)) return &item;
    }
    return nullptr;
}

void Editor::editNumber(const EditorItem& item) {
    for (;;) {
        band(helpLine(item.help), TEXT_INSTRUCTION);
        // A reference into the working copy, so an assignment below is the edit itself. Esc and
        // refused numbers leave it alone.
        long& value = numberOf(vars_, item);
        const std::string initial = value == NO_VALUE ? "" : std::to_string(value);
        const console::FieldResult entered =
            console::editNumber(screen_, item.row, item.fieldColumn, item.width, initial);
        if (!entered.accepted) break;
        // An emptied field is a valid entry and is kept apart from 0; editItem later decides
        // whether the item may stay empty.
        if (entered.empty) {
            value = NO_VALUE;
            break;
        }
        // The limit comes from the table and is itself allowed: with 99, an entry of 99 is taken
        // and 100 rings the bell and asks again.
        if (entered.value >= 0 && entered.value <= item.limit) {
            value = entered.value;
            break;
        }
        screen_.bell();
        band(helpLine(item.help), entered.value > item.limit
                                      ? "      Number too big!!!  Press any key to continue"
                                      : "Negative number not allowed!  Press any key");
        screen_.readKey();
    }
    drawValue(item);
}

void Editor::editChoice(const EditorItem& item) {
    band(helpLine(item.help), CHOICE_INSTRUCTION);
    // The arrows change the working copy directly, so Enter and Esc both keep the choice on
    // display.
    int& choice = vars_.*item.choice;
    const int count = static_cast<int>(item.choices.size());
    screen_.moveCursor(item.row, item.fieldColumn);
    for (;;) {
        drawValue(item);
        const console::KeyCode key = screen_.readKey();
        if (key == console::KEY_ENTER || key == console::KEY_ESC) return;
        // Both directions wrap round. Adding the count first keeps the step down from going below
        // zero: with 4 choices, 0 becomes (0 + 4 - 1) % 4 = 3.
        if (key == console::KEY_UP)
            choice = (choice + 1) % count;
        else if (key == console::KEY_DOWN)
            choice = (choice + count - 1) % count;
        else
            continue;
        // A live choice decides what else is on show: the insert mode selects the items, and the
        // normal cursor meaning sets its opposite.
        if (item.type == ItemType::LiveChoice) drawLowerSection();
    }
}

void Editor::editKeys(const EditorItem& item) {
    band(helpLine(item.help), KEYS_INSTRUCTION);
    screen_.moveCursor(item.row, item.fieldColumn);
    const console::KeyCode first = screen_.readKey();
    // Enter at once keeps the old pair. It ends the input at both places, so it can't be recorded
    // as a keystroke itself, while Esc can.
    if (first == console::KEY_ENTER) return;
    settings::KeyPair& keys = vars_.*item.keys;
    // The first key replaces the whole pair, so an old second key can't survive when only one is
    // typed.
    keys = {first, 0};
    const std::string firstName = settings::keyName(first);
    screen_.put(item.row, item.fieldColumn, padded(firstName, item.width), ATTR_REVERSE);
    screen_.moveCursor(item.row, item.fieldColumn + static_cast<int>(firstName.size()) + 1);
    const console::KeyCode second = screen_.readKey();
    if (second != console::KEY_ENTER) keys.second = second;
    drawValue(item);
}

void Editor::editItem(const EditorItem& item) {
    screen_.showCursor();
    switch (item.type) {
    case ItemType::Text: {
        band(helpLine(item.help), TEXT_INSTRUCTION);
        const console::FieldResult entered =
            console::editText(screen_, item.row, item.fieldColumn, item.width, vars_.*item.text);
        if (entered.accepted) vars_.*item.text = entered.text;
        drawValue(item);
        break;
    }
    case ItemType::Number: {
        editNumber(item);
        // Items 6 and 7 lead on to their extra code fields, which are asked one after the other,
        // even when an earlier one was left empty or with Esc.
        auto followers = item.key == '6'   ? lineEndFollowers()
                         : item.key == '7' ? paragraphEndFollowers()
                                           : std::span<const EditorItem>{};
        for (const EditorItem& next : followers) editNumber(next);
        // Single numbers can't stay empty and fall back to 0. Code fields may, because NO_VALUE
        // there means that no code is given.
        if (followers.empty()) {
            long& value = numberOf(vars_, item);
            if (value == NO_VALUE) value = 0;
            // Row and column count from 1 on the screen. A row of 0 would become 255 when
            // storeVariables subtracts 1 and cuts it to a byte.
            if ((item.number == &EditVariables::row || item.number == &EditVariables::column) &&
                value == 0)
                value = 1;
        }
        // editNumber drew the value before these corrections, so it is drawn again.
        drawValue(item);
        break;
    }
    case ItemType::Choice:
    case ItemType::LiveChoice: editChoice(item); break;
    case ItemType::Keystrokes: editKeys(item); break;
    case ItemType::Heading: break;
    }
}

void Editor::run() {
    drawScreen();
    for (;;) {
        idleBand();
        const console::KeyCode key = screen_.readKey();
        if (key == console::KEY_ENTER) {
            // The one place where the profile is written; every other way out drops the working
            // copy.
            storeVariables(vars_, profile_);
            break;
        }
        if (key == console::KEY_ESC) {
            // Empties the band first, as the question goes into its lower row. Only Yes gives up
            // the changes; any other answer returns to the items with the edits kept.
            band("", "");
            const std::string question =
                "Do you want to cancel all changes to the settings? (Y/N) ";
            if (ask(screen_, 23, BAND_COLUMN, question) == console::Answer::Yes) break;
            continue;
        }
        // The table has small letters, so A and a pick the same item. Keys that match nothing
        // simply lead to another round.
        const char c = static_cast<char>(std::tolower(console::keyCharacter(key)));
        if (const EditorItem* item = itemForKey(c)) editItem(*item);
    }
    screen_.hideCursor();
}

} // namespace

void editProfile(console::Screen& screen, Profile& profile) {
    Editor(screen, profile).run();
}

void viewProgramSettings(Setup& setup) {
    console::Screen& screen = setup.screen;
    UserSettings& user = setup.state.user;
    const console::ListSpec spec = profileList(6, {console::KEY_ENTER, console::KEY_ESC});
    int at = 0;
    for (;;) {
        // Everything is drawn again on each round, because the editor uses the same screen area
        // and may have changed a profile's name.
        clearWorkArea(screen);
        screen.put(2, 10, "  SELECT THE PROGRAM SETTINGS YOU WANT TO VIEW OR CHANGE");
        screen.put(3, 10, "Most users do not need to change these settings;  this procedure");
        screen.put(4, 10, "is only for customized or specially altered programs.");
        showProfileNames(screen, user.profiles, 6);
        screen.put(20, 20, "Point to your choice and press Enter", console::ATTR_BRIGHT);
        screen.put(21, 28, "Press Escape when done", console::ATTR_BRIGHT);
        const console::ListChoice choice = console::selectFromList(screen, spec, at);
        if (choice.key == console::KEY_ESC) return;
        at = choice.index;
        // Hands over the profile in the settings themselves, so Enter in the editor takes effect
        // there at once. The bar then returns to the same program.
        editProfile(screen, user.profiles[static_cast<size_t>(at)]);
    }
}

} // namespace retka::setup
