// The dialog elements the small programs share: the yes/no question, the list selection with
// its highlight bar, and the number and text fields edited in place.
#pragma once

#include "console/console_keys.h"
#include "console/screen.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace retka::console {

enum class Answer { Yes, No, Cancel };

// Waits at the cursor: a printable key is echoed there; Y or N answers, Esc cancels, any other
// key rings the bell, blanks the echo and waits again.
Answer askYesNo(Screen& screen, uint8_t echoAttribute = ATTR_NORMAL);

struct ListPosition {
    int row = 0;
    int column = 0;
};

struct ListSpec {
    std::vector<ListPosition> items;
    int barWidth = 0;          // as wide as the longest item
    int columnRows = 0;        // rows per column of a multi-column list; 0: one column
    bool lettered = false;     // "A." ... : a letter selects its item at once
    std::vector<KeyCode> keys; // the keys that end the selection (selecting and leaving)
};

struct ListChoice {
    int index = 0;
    KeyCode key = 0; // the key that ended it; for a letter, the letter's key
};

// Moves the bar from the given item until one of the list's keys (or an item's letter).
ListChoice selectFromList(Screen& screen, const ListSpec& spec, int start);

// Puts the list's items in columns of columnRows from the first row: names at the columns given.
std::vector<ListPosition> columnPositions(int count, int firstRow, int columnRows,
                                          std::initializer_list<int> columns);

struct FieldResult {
    bool accepted = false; // Enter; Esc abandons
    bool empty = false;    // nothing but blanks in the field
    long value = 0;        // the number (0 when empty)
    std::string text;      // the field without trailing blanks
};

// A reverse-video number field of width positions, starting with the text given: digits, "+",
// "-" and space replace the character under the cursor.
FieldResult editNumber(Screen& screen, int row, int column, int width, const std::string& initial);
// The same for text: any character 20h-7Eh.
FieldResult editText(Screen& screen, int row, int column, int width, const std::string& initial);

// A number shown left-aligned in a field of width ("%-3d"); empty for none.
std::string numberText(std::optional<long> value, int width);

} // namespace retka::console
