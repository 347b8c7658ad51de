// The child's terminal as libvterm keeps it: its cells, cursor and modes, the answers it gives
// to the child's queries, and the keys encoded for the modes the child set.
#pragma once

#include "host/resident/write_queue.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>
#include <vterm.h>

namespace retka::host {

// One key for the child: a character, or a named key, with its modifiers; or where a paste
// starts (value 1) or ends (0), marked for the child if it asked for bracketed paste.
struct ChildKey {
    enum class Kind : uint8_t { Character, Named, Paste };
    Kind kind = Kind::Character;
    uint32_t value = 0; // the code point, or the VTermKey
    VTermModifier modifiers = VTERM_MOD_NONE;
    bool operator==(const ChildKey&) const = default;
};

enum class ChildCursorShape { NotSet, Block, Underline, Bar };

class ChildScreen {
public:
    ChildScreen(int columns, int rows);
    ~ChildScreen();
    ChildScreen(const ChildScreen&) = delete;
    ChildScreen& operator=(const ChildScreen&) = delete;

    void feed(std::string_view bytes);
    // The same, skipping plain text that scrolls off anyway when the stream is between
    // sequences and the whole screen scrolls (see plainTextCut).
    void feedScrolling(std::string_view bytes);
    void resize(int columns, int rows);
    // Encodes the key for the child's current modes into the child's input.
    void type(const ChildKey& key);
    // What goes to the child: encoded keys and answers to its queries.
    WriteQueue& toChild() { return toChild_; }

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    VTermScreenCell cell(int row, int column) const;
    // The text of a row from a column on, as plain characters (a blank for an empty cell).
    std::u32string text(int row, int column, int length) const;
    VTermPos cursor() const;
    bool cursorVisible() const { return cursorVisible_; }
    // How far into the row the child has written since the row was last cleared whole: the
    // cells a terminal keeps as the line's own. Cleared cells before it were written once
    // and erased; those after it were never written.
    int usedColumns(int row) const {
        return row >= 0 && row < static_cast<int>(used_.size()) ? used_[row] : 0;
    }
    // Whether the child has switched to the alternate screen (and not back).
    bool onAlternateScreen() const { return alternateScreen_; }
    bool cursorBlinking() const { return cursorBlink_; }
    ChildCursorShape cursorShape() const { return cursorShape_; }
    // The pen the child draws with now, as an SGR sequence, so it can be put back.
    std::string penSgr() const;
    VTermState* state() const { return state_; }

private:
    static void onOutput(const char* bytes, size_t length, void* user);
    static int onTermProp(VTermProp prop, VTermValue* value, void* user);
    static int onDamage(VTermRect rect, void* user);
    static int onMoveRect(VTermRect dest, VTermRect source, void* user);
    void recountUsed();

    VTerm* vterm_ = nullptr;
    VTermScreen* screen_ = nullptr;
    VTermState* state_ = nullptr;
    int columns_;
    int rows_;
    WriteQueue toChild_;
    bool cursorVisible_ = true;
    bool alternateScreen_ = false;
    bool cursorBlink_ = true;
    ChildCursorShape cursorShape_ = ChildCursorShape::NotSet;
    std::vector<int> used_;        // usedColumns by row, of the screen shown
    std::vector<int> primaryUsed_; // the main screen's, while the alternate one is shown
};

// The SGR parameters of a cell's attributes and colours, from a reset ("0;1;38;5;208").
std::string cellSgr(const VTermScreenCell& cell);

} // namespace retka::host
