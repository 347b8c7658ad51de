/*
 * Sorts parsed control sequences into keys and non-keys. Sequences that cannot be keys are turned
 * away first, then the introducer picks the SS3 or the CSI rules. An accepted key is mostly
 * written out again from its parsed parts, with rxvt's and older forms turned into the CSI
 * modifier form; rxvt's ^, @ and $ keys are passed on as a number and a command instead.
 */
#include "terminal/key_forms.h"

#include <string_view>

namespace retka::terminal {

namespace {

using Kind = KeyForm::Kind;

constexpr int32_t EMPTY = ControlSequence::EMPTY;

// Finals of the cursor, editing and function keys that CSI and SS3 share (xterm, VT220).
constexpr std::string_view CSI_KEY_FINALS = "ABCDEFHPQRSZ";
// SS3 alone adds the keypad in application mode.
constexpr std::string_view SS3_KEY_FINALS = "ABCDEFHPQRSMXjklmnopqrstuvwxy";
// rxvt's arrows: Shift with CSI, Ctrl with SS3, in lower case.
constexpr std::string_view RXVT_ARROW_FINALS = "abcd";
constexpr std::string_view RXVT_TILDE_FINALS = "^@$";

constexpr int32_t MODIFIERS_LIMIT = 256; // 1 + every modifier bit that terminals send
constexpr char CTRL_PARAMETER = '5';
constexpr char SHIFT_PARAMETER = '2';

bool has(std::string_view set, char ch) {
    return ch != 0 && set.find(ch) != std::string_view::npos;
}

// An omitted modifier is accepted; a written one must be 1 to 256, so 0 and 257 are refused.
bool modifiersValid(int32_t value) {
    return value == EMPTY || (value >= 1 && value <= MODIFIERS_LIMIT);
}

// D800h to DFFFh are UTF-16 surrogates, which are not characters on their own.
bool characterValid(int32_t value) {
    return value >= 1 && value <= ControlSequence::NUMBER_LIMIT &&
           !(value >= 0xD800 && value <= 0xDFFF);
}

std::string prefix(const ControlSequence& s) {
    return s.alt ? "\x1b" : "";
}

// The CSI sequence with its parameters written afresh: numbers within their limits.
KeyForm canonicalCsi(const ControlSequence& s) {
    std::string bytes = prefix(s) + "\x1b[";
    for (size_t i = 0; i < s.count; ++i) {
        if (i > 0) bytes += ';';
        // An omitted parameter keeps its place: empty then 5 with final A gives ESC [ ; 5 A, so
        // the 5 still counts as the second parameter.
        if (s.parameters[i] != EMPTY) bytes += std::to_string(s.parameters[i]);
    }
    bytes += s.finalByte;
    return {Kind::Bytes, bytes};
}

KeyForm withModifier(const ControlSequence& s, char final, char modifier) {
    return {Kind::Bytes, prefix(s) + "\x1b[1;" + modifier + final};
}

KeyForm ss3Form(const ControlSequence& s, TerminalFamily family) {
    if (s.count == 0) {
        if (family == TerminalFamily::Rxvt && has(RXVT_ARROW_FINALS, s.finalByte)) {
            // Taking 20h off makes the letter upper case: ESC O a becomes ESC [ 1 ; 5 A, Ctrl-Up.
            return withModifier(s, static_cast<char>(s.finalByte - 0x20), CTRL_PARAMETER);
        }
        if (has(SS3_KEY_FINALS, s.finalByte))
            return {Kind::Bytes, prefix(s) + "\x1bO" + s.finalByte};
        return {};
    }
    // Older terminals put the modifiers into SS3 itself (SS3 2 P for Shift-F1).
    if (s.count == 1 && s.parameters[0] != EMPTY && modifiersValid(s.parameters[0]) &&
        has(CSI_KEY_FINALS, s.finalByte)) {
        // For example, SS3 2 P becomes ESC [ 1 ; 2 P.
        return {Kind::Bytes, prefix(s) + "\x1b[1;" + std::to_string(s.parameters[0]) + s.finalByte};
    }
    return {};
}

KeyForm csiForm(const ControlSequence& s, TerminalFamily family) {
    const char final = s.finalByte;
    if (final == '[') {
        bool consoleKey =
            family == TerminalFamily::LinuxConsole && s.suffix >= 'A' && s.suffix <= 'E';
        // The Linux console sends F1 to F5 as ESC [ [ A to E; the letter after the second bracket
        // is in the suffix.
        if (consoleKey) return {Kind::Bytes, prefix(s) + "\x1b[[" + s.suffix};
        return {};
    }
    if (has(CSI_KEY_FINALS, final) && s.count <= 2 && modifiersValid(s.parameter(1))) {
        return canonicalCsi(s);
    }
    if (family == TerminalFamily::Rxvt && s.count == 0 && has(RXVT_ARROW_FINALS, final)) {
        return withModifier(s, static_cast<char>(final - 0x20), SHIFT_PARAMETER);
    }
    if (final == '~') {
        bool key = s.count >= 1 && s.count <= 2 && s.parameters[0] != EMPTY;
        // xterm's modifyOtherKeys: CSI 27 ; modifiers ; character ~
        bool otherKey = s.count == 3 && s.parameters[0] == 27 && characterValid(s.parameters[2]);
        // The second parameter is the modifier in both forms, so one check serves CSI 3 ; 5 ~ and
        // CSI 27 ; 5 ; 9 ~.
        if ((key || otherKey) && modifiersValid(s.parameter(1))) return canonicalCsi(s);
        return {};
    }
    if (final == 'u') {
        bool key = s.count >= 1 && s.count <= 2 && characterValid(s.parameters[0]);
        if (key && modifiersValid(s.parameter(1))) return canonicalCsi(s);
        return {};
    }
    if (has(RXVT_TILDE_FINALS, final) && s.count == 1 && s.parameters[0] != EMPTY) {
        // CSI 11 ^ gives number 11 and command ^. No bytes are built, so Alt travels as a flag
        // rather than as a leading Esc.
        return {Kind::RxvtTilde, {}, s.parameters[0], final, s.alt};
    }
    return {};
}

} // namespace

KeyForm keyForm(const ControlSequence& sequence, TerminalFamily family) {
    if (sequence.privateForm || sequence.intermediate || sequence.overflow) return {};
    return sequence.introducer == 'O' ? ss3Form(sequence, family) : csiForm(sequence, family);
}

} // namespace retka::terminal
