/*
 * Reads finished CSI and ESC sequences into a TerminalModes record, and turns the difference
 * between two records into the bytes that take a terminal from one to the other. SWITCH_TABLE and
 * the switches array share one index, which csi, escape, modeChanges and forDrawing rely on.
 * forDrawing derives a drawing's modes from a program's record; modeChanges called one way and
 * then the other gives the bytes to enter them and to return. Both leave a mode alone where the
 * wanted value is UNKNOWN.
 */
#include "host/resident/terminal_modes.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <vector>

namespace retka::host {

namespace {

constexpr int8_t UNKNOWN = TerminalModes::UNKNOWN;
// Absence needs a value of its own, because 0 in the drawing column is a real need: the mode must
// be off.
constexpr int NO_NEED = UNKNOWN;

struct Switch {
    bool dec; // set with CSI ? Pm h rather than CSI Pm h
    int number;
    int8_t afterReset; // what a full reset leaves; UNKNOWN where the terminal decides
    int8_t drawing;    // what a drawing of its own needs; NO_NEED for either
};
// clang-format off
constexpr Switch SWITCH_TABLE[] = {
    {true,  1,    0, NO_NEED}, // cursor keys send application sequences (DECCKM)
    {true,  5,    0, 0},       // reverse video (DECSCNM)
    {true,  6,    0, 0},       // origin mode (DECOM): rows count from the top margin
    {true,  7,    1, NO_NEED}, // autowrap (DECAWM)
    {true,  12,   UNKNOWN, NO_NEED}, // blinking cursor
    {true,  1004, 0, 0},       // focus reports
    {true,  1005, 0, NO_NEED}, // mouse reports in UTF-8
    {true,  1006, 0, NO_NEED}, // mouse reports in SGR form
    {true,  1015, 0, NO_NEED}, // mouse reports in urxvt form
    {true,  2004, 0, 0},       // bracketed paste
    {false, 4,    0, 0},       // insert mode (IRM)
    {false, 20,   0, NO_NEED}, // line feed is a new line (LNM)
};
// clang-format on
static_assert(std::size(SWITCH_TABLE) == TerminalModes::SWITCHES);
// Positions in SWITCH_TABLE. Moving a row means changing these too: the static_assert checks the
// number of rows, not their order.
constexpr size_t CURSOR_KEYS = 0, ORIGIN = 2, INSERT = 10;

constexpr int MOUSE_MODES[] = {9, 1000, 1002, 1003};
constexpr char ASCII = 'B';

// Splits at semicolons, and an empty or unreadable field counts as 0: "5;;7" gives 5, 0, 7. Empty
// text still gives one 0, so callers may take front() unchecked.
std::vector<int> numbers(std::string_view text) {
    std::vector<int> values;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find(';', at);
        if (end == std::string_view::npos) end = text.size();
        int value = 0;
        std::from_chars(text.data() + at, text.data() + end, value);
        values.push_back(value);
        at = end + 1;
    }
    return values;
}

// 1001 is recognised here but is missing from MOUSE_MODES, since csi records it as no mouse mode,
// even when it is being set.
bool isMouseMode(int number) {
    return number == 1001 || std::find(std::begin(MOUSE_MODES), std::end(MOUSE_MODES), number) !=
                                 std::end(MOUSE_MODES);
}

void resetCharsets(TerminalModes& modes) {
    modes.charsets[0] = modes.charsets[1] = ASCII;
    modes.shiftedOut = 0;
}

} // namespace

bool TerminalModes::originMode() const {
    return switches[ORIGIN] == 1;
}

void TerminalModes::csi(std::string_view parameters, char final) {
    // The parameters still carry the intermediate byte, here a space: "2 " is cut to "2" and gives
    // style 2.
    if (final == 'q' && parameters.ends_with(' ')) { // DECSCUSR
        parameters.remove_suffix(1);
        cursorStyle = parameters.empty() ? 0 : numbers(parameters).front();
        return;
    }
    if (final == 'p' && parameters == "!") { // DECSTR, the soft reset
        // Just these three switches are cleared; the other switches, the mouse mode and the cursor
        // style keep their values.
        for (size_t i : {CURSOR_KEYS, ORIGIN, INSERT}) switches[i] = 0;
        keypad = 0;
        resetCharsets(*this);
        scrollTop = 0;
        return;
    }
    // With a leading '?' the same final byte is another sequence, which has nothing to do with
    // margins.
    if (final == 'r' && !parameters.starts_with('?')) { // DECSTBM
        const int top = parameters.empty() ? 0 : numbers(parameters).front();
        // Rows are counted from 1 in the sequence and from 0 here: "5;20" gives 4, while a missing
        // top, 0 or 1 gives 0.
        scrollTop = top > 1 ? top - 1 : 0;
        return;
    }
    // With parameters, CSI s sets left and right margins instead, so only the bare forms share the
    // path of ESC 7 and ESC 8.
    if ((final == 's' || final == 'u') && parameters.empty()) { // the cursor saved, restored
        escape(0, final == 's' ? '7' : '8');
        return;
    }
    if (final != 'h' && final != 'l') return;
    const bool dec = parameters.starts_with('?');
    if (dec) parameters.remove_prefix(1);
    // Any other byte, such as '>' or '$', makes this a different sequence with the same final
    // byte.
    if (parameters.find_first_not_of("0123456789;") != std::string_view::npos) return;
    const int8_t value = final == 'h' ? 1 : 0;
    // One sequence may set several modes: "?1000;1006" with 'h' sets mouse to 1000 and then turns
    // on the SGR switch.
    for (int number : numbers(parameters)) {
        if (dec && isMouseMode(number)) {
            // The mouse modes exclude one another, so a single field holds them. Setting 1003
            // replaces 1002, and resetting any of them leaves 0, whichever was on.
            mouse = value != 0 && number != 1001 ? number : 0;
            continue;
        }
        // The dec flag must match as well, since CSI 4 h and CSI ? 4 h are different modes.
        // Numbers without a row change nothing.
        for (size_t i = 0; i < SWITCHES; ++i)
            if (SWITCH_TABLE[i].dec == dec && SWITCH_TABLE[i].number == number) switches[i] = value;
    }
}

void TerminalModes::escape(char intermediate, char final) {
    if (intermediate == '(' || intermediate == ')') {
        charsets[intermediate == '(' ? 0 : 1] = final;
        return;
    }
    // With another intermediate the final byte means something else: ESC # 8 must not be taken for
    // the restore ESC 8.
    if (intermediate != 0) return;
    switch (final) {
    case '=': keypad = 1; break;
    case '>': keypad = 0; break;
    case '7':
        // Values are saved as they stand, UNKNOWN included; the restore below turns those into
        // defaults.
        saved.origin = switches[ORIGIN];
        saved.charsets[0] = charsets[0];
        saved.charsets[1] = charsets[1];
        saved.shiftedOut = shiftedOut;
        break;
    case '8':
        // Nothing saved yet: the terminal restores its defaults.
        switches[ORIGIN] = saved.origin == UNKNOWN ? 0 : saved.origin;
        charsets[0] = saved.charsets[0] == 0 ? ASCII : saved.charsets[0];
        charsets[1] = saved.charsets[1] == 0 ? ASCII : saved.charsets[1];
        shiftedOut = saved.shiftedOut == UNKNOWN ? 0 : saved.shiftedOut;
        break;
    case 'c': { // the full reset
        // Not every switch becomes 0: autowrap returns to 1 and the blinking cursor to UNKNOWN.
        for (size_t i = 0; i < SWITCHES; ++i) switches[i] = SWITCH_TABLE[i].afterReset;
        mouse = 0;
        keypad = 0;
        cursorStyle = 0;
        resetCharsets(*this);
        scrollTop = 0;
        // An ESC 8 after the reset must find nothing saved and so restore the defaults.
        saved = Saved{};
        break;
    }
    default: break;
    }
}

std::string modeChanges(const TerminalModes& from, const TerminalModes& to) {
    std::string out;
    for (size_t i = 0; i < TerminalModes::SWITCHES; ++i) {
        // A known value is sent even when `from` is unknown: cursor keys going from UNKNOWN to 0
        // give ESC [ ? 1 l.
        if (to.switches[i] == UNKNOWN || to.switches[i] == from.switches[i]) continue;
        out += SWITCH_TABLE[i].dec ? "\x1b[?" : "\x1b[";
        out += std::to_string(SWITCH_TABLE[i].number) + (to.switches[i] != 0 ? "h" : "l");
    }
    // Resetting 1000 serves for whichever mouse mode was on, matching how csi records a reset.
    if (to.mouse != UNKNOWN && to.mouse != from.mouse)
        out += to.mouse == 0 ? "\x1b[?1000l" : "\x1b[?" + std::to_string(to.mouse) + "h";
    if (to.keypad != UNKNOWN && to.keypad != from.keypad) out += to.keypad != 0 ? "\x1b=" : "\x1b>";
    if (to.cursorStyle != UNKNOWN && to.cursorStyle != from.cursorStyle)
        out += "\x1b[" + std::to_string(to.cursorStyle) + " q";
    for (int set = 0; set < 2; ++set) {
        if (to.charsets[set] != 0 && to.charsets[set] != from.charsets[set])
            out += std::string("\x1b") + (set == 0 ? '(' : ')') + to.charsets[set];
    }
    if (to.shiftedOut != UNKNOWN && to.shiftedOut != from.shiftedOut)
        out += to.shiftedOut != 0 ? "\x0e" : "\x0f";
    return out;
}

TerminalModes forDrawing(TerminalModes modes) {
    for (size_t i = 0; i < TerminalModes::SWITCHES; ++i) {
        // An unknown mode stays unknown, because there would be no earlier value to send when
        // going back to the program's modes.
        if (SWITCH_TABLE[i].drawing != NO_NEED && modes.switches[i] != UNKNOWN)
            modes.switches[i] = static_cast<int8_t>(SWITCH_TABLE[i].drawing);
    }
    if (modes.mouse != UNKNOWN) modes.mouse = 0;
    // G1 may keep its set: with shiftedOut at 0 the drawing's characters come from G0.
    if (modes.charsets[0] != 0) modes.charsets[0] = ASCII;
    if (modes.shiftedOut != UNKNOWN) modes.shiftedOut = 0;
    return modes;
}

} // namespace retka::host
