/*
 * Runs the small programs' dialogs as loops that draw, wait for one key and act on it. The number
 * and text fields share one editor and differ only in the characters they let in. The list
 * selection paints its bar only while it waits for a key. Results come back by value, and no state
 * is kept between calls.
 */
#include "console/dialogs.h"

#include "console/console_keys.h"

#include <algorithm>
#include <cctype>

namespace retka::console {
namespace {

bool printable(uint8_t c) {
    return c >= 0x20 && c <= 0x7E;
}

// Besides equal codes, two keys match when they carry the same nonzero character, whatever the
// rest of the code. Enter and Esc must match as whole codes, so another key with their character
// does not count.
bool matches(KeyCode key, KeyCode wanted) {
    if (key == wanted) return true;
    const uint8_t c = keyCharacter(key);
    return c != 0 && c == keyCharacter(wanted) && keyCharacter(wanted) != 0 &&
           wanted != KEY_ENTER && wanted != KEY_ESC;
}

// Edits the characters of a field in place until Enter or Esc.
FieldResult editField(Screen& screen, int row, int column, int width, const std::string& initial,
                      bool (*allowed)(uint8_t)) {
    std::string field = initial.substr(0, static_cast<size_t>(width));
    // From here on the field holds exactly width characters, and at stays between 0 and width - 1.
    // The width must therefore be at least 1.
    field.resize(static_cast<size_t>(width), ' ');
    int at = 0;
    screen.showCursor();
    for (;;) {
        screen.put(row, column, field, ATTR_REVERSE);
        screen.moveCursor(row, column + at);
        const KeyCode key = screen.readKey();
        const uint8_t c = keyCharacter(key);
        if (key == KEY_ENTER || c == 0x0D) break;
        if (key == KEY_ESC) {
            // Esc puts the initial text back on the screen, cut or padded to the width, so no
            // abandoned typing stays visible. The result returned has accepted false.
            screen.put(row, column,
                       initial.substr(0, static_cast<size_t>(width)) +
                           std::string(width - std::min<size_t>(initial.size(), width), ' '),
                       ATTR_REVERSE);
            screen.hideCursor();
            return {};
        }
        switch (key) {
        case KEY_BACKSPACE:
            if (at > 0) {
                --at;
                field.erase(static_cast<size_t>(at), 1);
                field += ' ';
            }
            continue;
        case KEY_DEL:
            // Erasing one character and adding a blank at the end keeps the field at its width.
            field.erase(static_cast<size_t>(at), 1);
            field += ' ';
            continue;
        case KEY_HOME: at = 0; continue;
        case KEY_END: {
            const size_t last = field.find_last_not_of(' ');
            // In a field of width 3, "12" puts the cursor on position 2, behind the text; "123"
            // also gives 2, since there is no position behind the last. An all-blank field gives
            // 0.
            at = last == std::string::npos ? 0
                                           : std::min<int>(static_cast<int>(last) + 1, width - 1);
            continue;
        }
        case KEY_LEFT: at = std::max(0, at - 1); continue;
        case KEY_RIGHT: at = std::min(width - 1, at + 1); continue;
        default: break;
        }
        if (c != 0 && allowed(c)) {
            field[static_cast<size_t>(at)] = static_cast<char>(c);
            // At the last position the cursor stays, so further typing replaces the last
            // character.
            at = std::min(width - 1, at + 1);
        }
    }
    screen.hideCursor();
    FieldResult result;
    result.accepted = true;
    // Only trailing blanks are cut; leading ones stay in the text.
    const size_t last = field.find_last_not_of(' ');
    result.text = last == std::string::npos ? "" : field.substr(0, last + 1);
    std::string compact;
    // The number is read with all blanks removed, so "1 2" counts as 12 and "- 5" as -5.
    for (char ch : field)
        if (ch != ' ') compact += ch;
    result.empty = compact.empty();
    size_t i = 0;
    bool negative = false;
    if (i < compact.size() && (compact[i] == '+' || compact[i] == '-'))
        negative = compact[i++] == '-';
    long value = 0;
    // Reading stops at the first character that is no digit: "12+3" gives 12, and a lone "-" gives
    // 0 although the field is not empty. The value is held at 1000000 after every digit, so
    // 1234567 gives 1000000 and a long row of digits cannot overflow.
    for (; i < compact.size() && std::isdigit(static_cast<unsigned char>(compact[i])); ++i)
        value = std::min(value * 10 + (compact[i] - '0'), 1000000L);
    result.value = negative ? -value : value;
    return result;
}

bool numberCharacter(uint8_t c) {
    return std::isdigit(c) || c == '+' || c == '-' || c == ' ';
}

} // namespace

Answer askYesNo(Screen& screen, uint8_t echoAttribute) {
    // The position is taken once, so every echo and every blank after a wrong key lands in the
    // same cell.
    const int row = screen.cursorRow(), column = screen.cursorColumn();
    for (;;) {
        screen.moveCursor(row, column);
        const KeyCode key = screen.readKey();
        if (key == KEY_ESC) return Answer::Cancel;
        const uint8_t c = keyCharacter(key);
        if (printable(c))
            screen.put(row, column, std::string(1, static_cast<char>(c)), echoAttribute);
        if (c == 'Y' || c == 'y') return Answer::Yes;
        if (c == 'N' || c == 'n') return Answer::No;
        screen.bell();
        screen.put(row, column, " ", echoAttribute);
    }
}

// Items run down a column before the next begins. With firstRow 5 and columnRows 10, item 12 goes
// to row 7 of the second column. columnRows must not be 0, and columns needs an entry for each
// column the count reaches.
std::vector<ListPosition> columnPositions(int count, int firstRow, int columnRows,
                                          std::initializer_list<int> columns) {
    std::vector<ListPosition> positions;
    const std::vector<int> at(columns);
    for (int i = 0; i < count; ++i)
        positions.push_back({firstRow + i % columnRows, at[static_cast<size_t>(i / columnRows)]});
    return positions;
}

ListChoice selectFromList(Screen& screen, const ListSpec& spec, int start) {
    const int count = static_cast<int>(spec.items.size());
    // The list must hold at least one item, because clamp() needs an upper bound no lower than 0.
    int at = std::clamp(start, 0, count - 1);
    for (;;) {
        const ListPosition& item = spec.items[static_cast<size_t>(at)];
        // The cells under the bar are saved before painting and restored as soon as a key arrives,
        // so both moving and returning leave the list without a bar.
        const SavedRegion under =
            screen.save(item.row, item.column, item.row, item.column + spec.barWidth - 1);
        screen.paint(item.row, item.column, spec.barWidth, ATTR_REVERSE);
        const KeyCode key = screen.readKey();
        screen.restore(under);
        const uint8_t c = keyCharacter(key);
        if (spec.lettered && c != 0) {
            // 'c' gives 2, the third item. The isalpha() test matters for lists longer than 26,
            // where '[' would give 26. Letters come before the ending keys, so an item's letter
            // wins over the same letter in spec.keys.
            const int letter = upperCase(c) - 'A';
            if (letter >= 0 && letter < count && std::isalpha(c)) return {letter, key};
        }
        // The index is the bar's item even for a key that means leaving; the caller tells the two
        // apart by the key.
        if (std::any_of(spec.keys.begin(), spec.keys.end(),
                        [key](KeyCode k) { return matches(key, k); }))
            return {at, key};
        switch (key) {
        case KEY_UP: at = at == 0 ? count - 1 : at - 1; break;
        case KEY_DOWN: at = at == count - 1 ? 0 : at + 1; break;
        case KEY_LEFT:
            // Left and Right keep the row and do not wrap: with 10 rows and 20 items, 12 goes left
            // to 2, but right would be 22 and is ignored.
            if (spec.columnRows > 0 && at - spec.columnRows >= 0) at -= spec.columnRows;
            break;
        case KEY_RIGHT:
            if (spec.columnRows > 0 && at + spec.columnRows < count) at += spec.columnRows;
            break;
        default: break;
        }
    }
}

FieldResult editNumber(Screen& screen, int row, int column, int width, const std::string& initial) {
    return editField(screen, row, column, width, initial, numberCharacter);
}

FieldResult editText(Screen& screen, int row, int column, int width, const std::string& initial) {
    return editField(screen, row, column, width, initial, printable);
}

std::string numberText(std::optional<long> value, int width) {
    std::string text = value ? std::to_string(*value) : "";
    // Only shorter text is padded; 1234 in width 3 keeps its four digits.
    if (static_cast<int>(text.size()) < width) text.resize(static_cast<size_t>(width), ' ');
    return text;
}

} // namespace retka::console
