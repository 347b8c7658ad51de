// The program-settings editor's table: every item's key, type, place, field and help line, and
// the editing variables the items work on.
#pragma once

#include "settings/profile.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace retka::setup {

constexpr long NO_VALUE = 0x8A55; // a code position left empty

struct EditVariables {
    std::string name, extension, scanText;
    long pipingDelay = 0, headerLength = 0, row = 1, column = 1;
    std::array<long, 2> lineEnd{};
    std::array<long, 4> paragraphEnd{};
    int cursorType = 0, diskFormat = 0, controlChars = 0, insMode = 0;
    int matchMeans = 0, normalCursorMeans = 0, blockCursorMeans = 0;
    settings::KeyPair insertOn, insertOff;
};

EditVariables loadVariables(const settings::Profile& profile);
void storeVariables(const EditVariables& vars, settings::Profile& profile);

enum class ItemType { Text, Number, Choice, LiveChoice, Keystrokes, Heading };

// Which Ins/Ovtype modes show an item of the lower section (bit per mode index); upper items
// and a, b, c show always.
constexpr uint8_t SHOWN_ALWAYS = 0x0F;
constexpr uint8_t SHOWN_READ_SCREEN = 0x01;
constexpr uint8_t SHOWN_CURSOR_SHAPE = 0x02;

struct EditorItem {
    char key; // 0: no key of its own (continuation or display only)
    ItemType type;
    int row, column;
    const char* label;
    int fieldColumn;
    int width;  // field width (text, number, keys)
    long limit; // numbers: the highest value
    std::span<const char* const> choices;
    int help; // help line number
    uint8_t shown;
    // The variable: one of these is set.
    std::string EditVariables::*text = nullptr;
    long EditVariables::*number = nullptr;
    int EditVariables::*choice = nullptr;
    settings::KeyPair EditVariables::*keys = nullptr;
    int codeIndex = -1; // numbers: the position in lineEnd / paragraphEnd
    bool paragraph = false;
};

std::span<const EditorItem> editorItems();
// The continuation fields of items 6 and 7.
std::span<const EditorItem> lineEndFollowers();
std::span<const EditorItem> paragraphEndFollowers();

const char* helpLine(int number);

long& numberOf(EditVariables& vars, const EditorItem& item);
long numberOf(const EditVariables& vars, const EditorItem& item);

} // namespace retka::setup
