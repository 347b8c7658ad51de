// The terminal modes a program sets with its output (cursor keys, keypad, mouse reports,
// bracketed paste, origin, insert, character sets, cursor style), as far as they matter to
// whoever draws or reads keys on the same terminal. A mode the program never touched stays
// unknown: the terminal keeps whatever it had.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace retka::host {

struct TerminalModes {
    // The modes set with CSI [?] Pm h / l; the table in terminal_modes.cpp names them.
    static constexpr size_t SWITCHES = 12;
    static constexpr int8_t UNKNOWN = -1;
    std::array<int8_t, SWITCHES> switches;
    int mouse = UNKNOWN;         // 0 for none, else the one mouse mode on: 9, 1000, 1002, 1003
    int8_t keypad = UNKNOWN;     // DECKPAM (ESC =) on, DECKPNM (ESC >) off
    int cursorStyle = UNKNOWN;   // the DECSCUSR parameter
    char charsets[2] = {0, 0};   // G0 and G1 as designated (ESC ( F, ESC ) F); 0 for unknown
    int8_t shiftedOut = UNKNOWN; // SO: G1 in use
    int scrollTop = 0;           // the top margin (DECSTBM), for cursor addressing in origin mode

    // What DECSC (ESC 7) keeps of these: origin mode and the character sets.
    struct Saved {
        int8_t origin = UNKNOWN;
        char charsets[2] = {0, 0};
        int8_t shiftedOut = UNKNOWN;
        bool operator==(const Saved&) const = default;
    } saved;

    TerminalModes() { switches.fill(UNKNOWN); }

    // A finished CSI sequence: its parameter and intermediate bytes and its final byte.
    void csi(std::string_view parameters, char final);
    // A finished ESC sequence with at most one intermediate byte (0 for none).
    void escape(char intermediate, char final);
    void shiftOut(bool out) { shiftedOut = out ? 1 : 0; }

    bool originMode() const;
    bool operator==(const TerminalModes&) const = default;
};

// The sequence that takes a terminal in the modes `from` to the modes `to` (every mode `to`
// knows and `from` holds otherwise).
std::string modeChanges(const TerminalModes& from, const TerminalModes& to);

// The modes a drawing of its own needs on top of the program's: no mouse or paste reports,
// absolute cursor addressing, replacing characters, plain ASCII.
TerminalModes forDrawing(TerminalModes modes);

} // namespace retka::host
