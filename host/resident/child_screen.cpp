/*
 * Keeps a model of the child's terminal by feeding its output to libvterm. While vterm_input_write
 * runs, libvterm calls back into the static handlers, which find the object through the user
 * pointer and update the flags and used_, the written width of each row. Encoded keys and answers
 * to queries both leave through onOutput into toChild_. Readers take cells, cursor and pen
 * straight from libvterm, and cellSgr turns attributes into SGR parameters.
 */
#include "host/resident/child_screen.h"

#include "host/resident/plain_text_cut.h"

#include <algorithm>

namespace retka::host {

namespace {

// A default colour adds nothing, since the 0 that cellSgr starts with has already reset both
// colours.
void appendColour(std::string& out, const VTermColor& colour, bool background) {
    if (background ? VTERM_COLOR_IS_DEFAULT_BG(&colour) : VTERM_COLOR_IS_DEFAULT_FG(&colour))
        return;
    if (VTERM_COLOR_IS_RGB(&colour)) {
        out += background ? ";48;2;" : ";38;2;";
        out += std::to_string(colour.rgb.red) + ";" + std::to_string(colour.rgb.green) + ";" +
               std::to_string(colour.rgb.blue);
        return;
    }
    // Index 3 as foreground gives ";33", 11 as background 100 + 11 - 8 = ";103", and 208 as
    // foreground ";38;5;208".
    int index = colour.indexed.idx;
    // The sixteen colours in the short forms the child most likely used.
    if (index < 8)
        out += ";" + std::to_string((background ? 40 : 30) + index);
    else if (index < 16)
        out += ";" + std::to_string((background ? 100 : 90) + index - 8);
    else
        out += (background ? ";48;5;" : ";38;5;") + std::to_string(index);
}

} // namespace

std::string cellSgr(const VTermScreenCell& cell) {
    std::string out = "0";
    if (cell.attrs.bold) out += ";1";
    if (cell.attrs.italic) out += ";3";
    if (cell.attrs.underline == VTERM_UNDERLINE_SINGLE) out += ";4";
    if (cell.attrs.underline == VTERM_UNDERLINE_DOUBLE) out += ";21";
    // The colon makes 3 a subparameter of 4; written "4;3" it would mean underlined and italic.
    if (cell.attrs.underline == VTERM_UNDERLINE_CURLY) out += ";4:3";
    if (cell.attrs.blink) out += ";5";
    if (cell.attrs.reverse) out += ";7";
    if (cell.attrs.strike) out += ";9";
    // SGR 10 is the default font, which the leading 0 already selects; font 1 gives 11.
    if (cell.attrs.font != 0) out += ";" + std::to_string(10 + cell.attrs.font);
    appendColour(out, cell.fg, false);
    appendColour(out, cell.bg, true);
    return out;
}

ChildScreen::ChildScreen(int columns, int rows) : columns_(columns), rows_(rows) {
    vterm_ = vterm_new(rows, columns);
    vterm_set_utf8(vterm_, 1);
    vterm_output_set_callback(vterm_, onOutput, this);
    screen_ = vterm_obtain_screen(vterm_);
    state_ = vterm_obtain_state(vterm_);
    // Sized before the callbacks are set, because onDamage counts only the rows used_ holds.
    used_.assign(static_cast<size_t>(rows), 0);
    // libvterm keeps the pointer, not a copy, so the table must outlive the constructor. Its
    // entries go by position, and a null one leaves that event unreported.
    static const VTermScreenCallbacks callbacks = {
        onDamage, onMoveRect, nullptr, onTermProp, nullptr, nullptr, nullptr, nullptr,
    };
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
    // The reset reports the terminal's own cursor: the child has chosen none yet.
    cursorShape_ = ChildCursorShape::NotSet;
    cursorVisible_ = true;
}

// vterm_free releases the screen and state along with the terminal, so screen_ and state_ are not
// freed on their own.
ChildScreen::~ChildScreen() {
    vterm_free(vterm_);
}

void ChildScreen::onOutput(const char* bytes, size_t length, void* user) {
    static_cast<ChildScreen*>(user)->toChild_.append(std::string_view(bytes, length));
}

int ChildScreen::onTermProp(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<ChildScreen*>(user);
    switch (prop) {
    case VTERM_PROP_CURSORVISIBLE: self->cursorVisible_ = value->boolean; break;
    case VTERM_PROP_ALTSCREEN:
        // Only a real change may swap the counts: a second switch to the alternate screen would
        // otherwise save that screen's counts over the main one's in primaryUsed_.
        if (value->boolean != self->alternateScreen_) {
            // The alternate screen starts empty; the main one comes back as it was.
            if (value->boolean) {
                self->primaryUsed_ = self->used_;
                std::fill(self->used_.begin(), self->used_.end(), 0);
            } else {
                self->used_ = self->primaryUsed_;
                self->used_.resize(static_cast<size_t>(self->rows_), 0);
            }
        }
        self->alternateScreen_ = value->boolean;
        break;
    case VTERM_PROP_CURSORBLINK: self->cursorBlink_ = value->boolean; break;
    case VTERM_PROP_CURSORSHAPE:
        self->cursorShape_ =
            value->number == VTERM_PROP_CURSORSHAPE_UNDERLINE  ? ChildCursorShape::Underline
            : value->number == VTERM_PROP_CURSORSHAPE_BAR_LEFT ? ChildCursorShape::Bar
                                                               : ChildCursorShape::Block;
        break;
    default: break;
    }
    return 1;
}

// The rectangle's end row and column are exclusive. Cells are read back from the model, so "abc"
// at the start of a damaged span 0 to 10 brings last down from 10 to 3.
int ChildScreen::onDamage(VTermRect rect, void* user) {
    auto* self = static_cast<ChildScreen*>(user);
    const int rows = std::min<int>(rect.end_row, static_cast<int>(self->used_.size()));
    for (int row = std::max(rect.start_row, 0); row < rows; ++row) {
        // A glyph written, or cells erased: the last cell with a character counts.
        int last = rect.end_col;
        while (last > rect.start_col && self->cell(row, last - 1).chars[0] == 0) --last;
        // On an 80-column row with 20 used, erasing from column 10 to the end leaves 20, since the
        // cells up to there were written once; erasing from column 0 to the end gives 0.
        int& used = self->used_[static_cast<size_t>(row)];
        if (last > rect.start_col)
            used = std::max(used, last);
        else if (rect.start_col == 0 && rect.end_col >= self->columns_)
            used = 0; // the whole row cleared: an empty line again
    }
    return 1;
}

int ChildScreen::onMoveRect(VTermRect dest, VTermRect source, void* user) {
    auto* self = static_cast<ChildScreen*>(user);
    // Part of rows moved (characters inserted or deleted): counted from the cells, as damage.
    if (dest.start_col != 0 || dest.end_col < self->columns_) return 0;
    const int rows = static_cast<int>(self->used_.size());
    if (dest.start_row < 0 || source.start_row < 0 || dest.end_row > rows || source.end_row > rows)
        return 0;
    // Source and destination overlap when scrolling, so the counts go through a copy. Moving rows
    // 0-22 down to 1-23 in place would spread row 0's count over all of them.
    std::vector<int> moved(self->used_.begin() + source.start_row,
                           self->used_.begin() + source.end_row);
    std::copy(moved.begin(), moved.end(), self->used_.begin() + dest.start_row);
    return 1;
}

// Counts from the cells alone, so cells written and later erased at the end of a row no longer
// count, unlike in onDamage.
void ChildScreen::recountUsed() {
    used_.assign(static_cast<size_t>(rows_), 0);
    for (int row = 0; row < rows_; ++row) {
        int last = columns_;
        while (last > 0 && cell(row, last - 1).chars[0] == 0) --last;
        used_[static_cast<size_t>(row)] = last;
    }
}

void ChildScreen::feed(std::string_view bytes) {
    vterm_input_write(vterm_, bytes.data(), bytes.size());
}

// A cut of 0 feeds everything. On 25 rows a cut needs at least 50 line feeds after it in the plain
// text.
void ChildScreen::feedScrolling(std::string_view bytes) {
    feed(bytes.substr(plainTextCut(bytes, columns_, rows_)));
}

void ChildScreen::resize(int columns, int rows) {
    // Leaving early also keeps the counts, which recountUsed would lower for rows with erased
    // ends.
    if (columns == columns_ && rows == rows_) return;
    // The counts follow the cells as libvterm keeps them through the new size.
    used_.resize(static_cast<size_t>(std::max(rows, rows_)), 0);
    // Set before vterm_set_size, whose callbacks compare against columns_. Until the recount used_
    // has the larger of the two heights, so old and new rows are both in range.
    columns_ = columns;
    rows_ = rows;
    vterm_set_size(vterm_, rows, columns);
    recountUsed();
    // The saved counts cannot be recounted from the cells shown, so only their number is fitted to
    // the new height; added rows start at 0.
    primaryUsed_.resize(static_cast<size_t>(rows), 0);
}

// libvterm calls onOutput before these calls return, so the key's bytes are already in toChild_
// when type is done.
void ChildScreen::type(const ChildKey& key) {
    switch (key.kind) {
    case ChildKey::Kind::Character: vterm_keyboard_unichar(vterm_, key.value, key.modifiers); break;
    case ChildKey::Kind::Named:
        vterm_keyboard_key(vterm_, static_cast<VTermKey>(key.value), key.modifiers);
        break;
    case ChildKey::Kind::Paste:
        if (key.value != 0)
            vterm_keyboard_start_paste(vterm_);
        else
            vterm_keyboard_end_paste(vterm_);
        break;
    }
}

VTermScreenCell ChildScreen::cell(int row, int column) const {
    // Starts zeroed, so a position outside the screen reads as a cell with no character.
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
    return cell;
}

// Stops at the right edge and takes only the first code point of each cell, without combining
// marks. The result can be shorter than length: a wide character followed by "a" fills three
// columns but gives two characters.
std::u32string ChildScreen::text(int row, int column, int length) const {
    std::u32string text;
    for (int c = column; c < column + length && c < columns_ && row < rows_; ++c) {
        VTermScreenCell at = cell(row, c);
        if (at.chars[0] == static_cast<uint32_t>(-1)) continue; // right half of a wide one
        text += at.chars[0] == 0 ? U' ' : static_cast<char32_t>(at.chars[0]);
    }
    return text;
}

VTermPos ChildScreen::cursor() const {
    VTermPos position{};
    vterm_state_get_cursorpos(state_, &position);
    return position;
}

// The pen is put into a cell so that cellSgr writes pen and cells in the same form. The result
// starts from a reset, so it holds whatever the terminal's pen was before.
std::string ChildScreen::penSgr() const {
    auto pen = [this](VTermAttr attr) {
        VTermValue value{};
        vterm_state_get_penattr(state_, attr, &value);
        return value;
    };
    VTermScreenCell cell{};
    cell.attrs.bold = pen(VTERM_ATTR_BOLD).boolean;
    cell.attrs.underline = static_cast<unsigned>(pen(VTERM_ATTR_UNDERLINE).number);
    cell.attrs.italic = pen(VTERM_ATTR_ITALIC).boolean;
    cell.attrs.blink = pen(VTERM_ATTR_BLINK).boolean;
    cell.attrs.reverse = pen(VTERM_ATTR_REVERSE).boolean;
    cell.attrs.strike = pen(VTERM_ATTR_STRIKE).boolean;
    cell.attrs.font = static_cast<unsigned>(pen(VTERM_ATTR_FONT).number);
    cell.fg = pen(VTERM_ATTR_FOREGROUND).color;
    cell.bg = pen(VTERM_ATTR_BACKGROUND).color;
    return cellSgr(cell);
}

} // namespace retka::host
