/*
 * Translates keys and text into ChildKey values, which carry libvterm's key and modifier names or
 * a character. childKeyFromTermKey starts from a key that libtermkey decoded, childKeyFromBios
 * from a BIOS code with the scan code in its high byte, and childKeysFromText from text in code
 * page 437. transferKeys combines the last two: it types a text and, if the child is not
 * inserting, puts the profile's insert-on and insert-off keys around it. childInserts works out
 * that mode from the profile and, where needed, the child's screen.
 */
#include "host/resident/child_keys.h"

#include "terminal/cp437.h"

#include <algorithm>
#include <array>
#include <cwctype>

namespace retka::host {

namespace {

constexpr ChildKey named(VTermKey key, VTermModifier modifiers = VTERM_MOD_NONE) {
    return {ChildKey::Kind::Named, static_cast<uint32_t>(key), modifiers};
}
constexpr ChildKey character(uint32_t ch, VTermModifier modifiers = VTERM_MOD_NONE) {
    return {ChildKey::Kind::Character, ch, modifiers};
}
constexpr VTermKey function(int n) {
    return static_cast<VTermKey>(VTERM_KEY_FUNCTION_0 + n);
}

// TERMKEY_SYM_DEL is the character 7Fh, which many terminals send for Backspace;
// TERMKEY_SYM_DELETE is the Delete key, hence their different targets below.
struct SymKey {
    TermKeySym sym;
    VTermKey key;
};
// libtermkey reports ESC[1~ and ESC[4~ as Find and Select: they are Home and End.
constexpr SymKey SYM_KEYS[] = {
    {TERMKEY_SYM_BACKSPACE, VTERM_KEY_BACKSPACE},
    {TERMKEY_SYM_TAB, VTERM_KEY_TAB},
    {TERMKEY_SYM_ENTER, VTERM_KEY_ENTER},
    {TERMKEY_SYM_ESCAPE, VTERM_KEY_ESCAPE},
    {TERMKEY_SYM_DEL, VTERM_KEY_BACKSPACE},
    {TERMKEY_SYM_UP, VTERM_KEY_UP},
    {TERMKEY_SYM_DOWN, VTERM_KEY_DOWN},
    {TERMKEY_SYM_LEFT, VTERM_KEY_LEFT},
    {TERMKEY_SYM_RIGHT, VTERM_KEY_RIGHT},
    {TERMKEY_SYM_INSERT, VTERM_KEY_INS},
    {TERMKEY_SYM_DELETE, VTERM_KEY_DEL},
    {TERMKEY_SYM_HOME, VTERM_KEY_HOME},
    {TERMKEY_SYM_END, VTERM_KEY_END},
    {TERMKEY_SYM_FIND, VTERM_KEY_HOME},
    {TERMKEY_SYM_SELECT, VTERM_KEY_END},
    {TERMKEY_SYM_PAGEUP, VTERM_KEY_PAGEUP},
    {TERMKEY_SYM_PAGEDOWN, VTERM_KEY_PAGEDOWN},
    {TERMKEY_SYM_KP0, VTERM_KEY_KP_0},
    {TERMKEY_SYM_KP1, VTERM_KEY_KP_1},
    {TERMKEY_SYM_KP2, VTERM_KEY_KP_2},
    {TERMKEY_SYM_KP3, VTERM_KEY_KP_3},
    {TERMKEY_SYM_KP4, VTERM_KEY_KP_4},
    {TERMKEY_SYM_KP5, VTERM_KEY_KP_5},
    {TERMKEY_SYM_KP6, VTERM_KEY_KP_6},
    {TERMKEY_SYM_KP7, VTERM_KEY_KP_7},
    {TERMKEY_SYM_KP8, VTERM_KEY_KP_8},
    {TERMKEY_SYM_KP9, VTERM_KEY_KP_9},
    {TERMKEY_SYM_KPENTER, VTERM_KEY_KP_ENTER},
    {TERMKEY_SYM_KPPLUS, VTERM_KEY_KP_PLUS},
    {TERMKEY_SYM_KPMINUS, VTERM_KEY_KP_MINUS},
    {TERMKEY_SYM_KPMULT, VTERM_KEY_KP_MULT},
    {TERMKEY_SYM_KPDIV, VTERM_KEY_KP_DIVIDE},
    {TERMKEY_SYM_KPCOMMA, VTERM_KEY_KP_COMMA},
    {TERMKEY_SYM_KPPERIOD, VTERM_KEY_KP_PERIOD},
    {TERMKEY_SYM_KPEQUALS, VTERM_KEY_KP_EQUAL},
};

// Carried over name by name, so nothing depends on the two libraries using the same bit values.
VTermModifier modifiersOf(int termkeyModifiers) {
    int modifiers = 0;
    if (termkeyModifiers & TERMKEY_KEYMOD_SHIFT) modifiers |= VTERM_MOD_SHIFT;
    if (termkeyModifiers & TERMKEY_KEYMOD_ALT) modifiers |= VTERM_MOD_ALT;
    if (termkeyModifiers & TERMKEY_KEYMOD_CTRL) modifiers |= VTERM_MOD_CTRL;
    return static_cast<VTermModifier>(modifiers);
}

// Extended keys (character code 0) by scan code: a BIOS code names the key and its shift
// state together.
struct ScanKey {
    uint8_t scan;
    ChildKey key;
};
// childKeyFromBios searches this table before its scan code ranges, so an entry here wins. At
// present none of them lies inside one of those ranges.
constexpr ScanKey SCAN_KEYS[] = {
    {0x0F, named(VTERM_KEY_TAB, VTERM_MOD_SHIFT)},
    {0x47, named(VTERM_KEY_HOME)},
    {0x48, named(VTERM_KEY_UP)},
    {0x49, named(VTERM_KEY_PAGEUP)},
    {0x4B, named(VTERM_KEY_LEFT)},
    {0x4D, named(VTERM_KEY_RIGHT)},
    {0x4F, named(VTERM_KEY_END)},
    {0x50, named(VTERM_KEY_DOWN)},
    {0x51, named(VTERM_KEY_PAGEDOWN)},
    {0x52, named(VTERM_KEY_INS)},
    {0x53, named(VTERM_KEY_DEL)},
    {0x73, named(VTERM_KEY_LEFT, VTERM_MOD_CTRL)},
    {0x74, named(VTERM_KEY_RIGHT, VTERM_MOD_CTRL)},
    {0x75, named(VTERM_KEY_END, VTERM_MOD_CTRL)},
    {0x76, named(VTERM_KEY_PAGEDOWN, VTERM_MOD_CTRL)},
    {0x77, named(VTERM_KEY_HOME, VTERM_MOD_CTRL)},
    {0x84, named(VTERM_KEY_PAGEUP, VTERM_MOD_CTRL)},
    {0x85, named(function(11))},
    {0x86, named(function(12))},
    {0x8D, named(VTERM_KEY_UP, VTERM_MOD_CTRL)},
    {0x91, named(VTERM_KEY_DOWN, VTERM_MOD_CTRL)},
    {0x92, named(VTERM_KEY_INS, VTERM_MOD_CTRL)},
    {0x93, named(VTERM_KEY_DEL, VTERM_MOD_CTRL)},
    {0x03, character(' ', VTERM_MOD_CTRL)}, // Ctrl-2 gives NUL
};

// Ten scan codes in a row are F1 to F10 under one shift state: 3Bh to 44h plain, 54h to 5Dh with
// Shift.
struct FunctionRow {
    uint8_t firstScan;
    VTermModifier modifiers;
};
constexpr FunctionRow FUNCTION_ROWS[] = {
    {0x3B, VTERM_MOD_NONE},
    {0x54, VTERM_MOD_SHIFT},
    {0x5E, VTERM_MOD_CTRL},
    {0x68, VTERM_MOD_ALT},
};

// Alt-letters: scan codes 10h-32h in keyboard order.
constexpr std::string_view ALT_ROWS = "qwertyuiop????asdfghjkl?????zxcvbnm";

// Keys with a character that are not typed as that character.
struct CharacterKey {
    platform::KeyCode code;
    ChildKey key;
};
// The whole code is compared, not the character alone: 0E08h is the Backspace key, while Ctrl-H
// gives 08h with another scan code and goes on as a control character.
constexpr CharacterKey CHARACTER_KEYS[] = {
    {0x1C0D, named(VTERM_KEY_ENTER)},
    {0xE00D, named(VTERM_KEY_KP_ENTER)},
    {0x0F09, named(VTERM_KEY_TAB)},
    {0x0E08, named(VTERM_KEY_BACKSPACE)},
    {0x011B, named(VTERM_KEY_ESCAPE)},
    {0x1C0A, named(VTERM_KEY_ENTER, VTERM_MOD_CTRL)},
    {0x0E7F, named(VTERM_KEY_BACKSPACE, VTERM_MOD_CTRL)},
};

} // namespace

std::optional<ChildKey> childKeyFromTermKey(const TermKeyKey& key) {
    VTermModifier modifiers = modifiersOf(key.modifiers);
    switch (key.type) {
    case TERMKEY_TYPE_UNICODE:
        return character(static_cast<uint32_t>(key.code.codepoint), modifiers);
    case TERMKEY_TYPE_FUNCTION: return named(function(key.code.number), modifiers);
    case TERMKEY_TYPE_KEYSYM:
        // libtermkey can report the space bar as a symbol; libvterm has no named key for it, so it
        // goes as a character.
        if (key.code.sym == TERMKEY_SYM_SPACE) return character(' ', modifiers);
        for (const SymKey& entry : SYM_KEYS)
            if (entry.sym == key.code.sym) return named(entry.key, modifiers);
        return std::nullopt;
    default: return std::nullopt;
    }
}

std::optional<ChildKey> childKeyFromBios(platform::KeyCode code) {
    const uint8_t ch = static_cast<uint8_t>(code & 0xFF);
    const uint8_t scan = static_cast<uint8_t>(code >> 8);
    // Searched first, because the control character rule below would otherwise send Enter, Tab or
    // Esc as bare characters.
    for (const CharacterKey& entry : CHARACTER_KEYS)
        if (entry.code == code) return entry.key;
    if (code == 0) return std::nullopt;
    // Character 0 marks an extended key, and so does E0h for the separate cursor keys of an
    // enhanced keyboard: 4800h and 48E0h are both Up, found by scan code below.
    if (ch != 0 && ch != 0xE0) {
        // The scan code tells these keypad keys from the same characters on the main keys, which
        // go on as characters.
        if (scan == 0x4E && ch == '+') return named(VTERM_KEY_KP_PLUS);
        if (scan == 0x4A && ch == '-') return named(VTERM_KEY_KP_MINUS);
        if (scan == 0x37 && ch == '*') return named(VTERM_KEY_KP_MULT);
        // Ctrl-letters are the control characters themselves.
        if (ch < 0x20) return character(ch);
        // The child gets Unicode, not the PC's byte: 81h becomes U+00FC.
        return character(static_cast<uint32_t>(terminal::cp437Glyph(ch)));
    }
    for (const ScanKey& entry : SCAN_KEYS)
        if (entry.scan == scan) return entry.key;
    for (const FunctionRow& row : FUNCTION_ROWS) {
        // For example 62h lies in the row from 5Eh: 62h - 5Eh + 1 = 5, so it is Ctrl-F5.
        if (scan >= row.firstScan && scan < row.firstScan + 10)
            return named(function(scan - row.firstScan + 1), row.modifiers);
    }
    // F11 and F12 with shifts (AT keyboard): 87h-8Ch.
    if (scan >= 0x87 && scan <= 0x8C) {
        constexpr VTermModifier SHIFTS[] = {VTERM_MOD_SHIFT, VTERM_MOD_CTRL, VTERM_MOD_ALT};
        // The codes come in pairs of F11 and F12, one pair for each shift state: 8Ah gives 3, so
        // 11 + 3 % 2 is F12 and SHIFTS[3 / 2] is Ctrl.
        int at = scan - 0x87;
        return named(function(11 + at % 2), SHIFTS[at / 2]);
    }
    // A question mark fills the scan codes between the letter rows, which give no key here. 1Eh is
    // at offset 14, the letter a.
    if (scan >= 0x10 && scan < 0x10 + ALT_ROWS.size() && ALT_ROWS[scan - 0x10] != '?')
        return character(static_cast<uint8_t>(ALT_ROWS[scan - 0x10]), VTERM_MOD_ALT);
    if (scan >= 0x78 && scan <= 0x83) {
        constexpr std::string_view ALT_DIGITS = "1234567890-=";
        // Scan codes follow the digit row from 1 to =, so 81h, at offset 9, is Alt-0.
        return character(static_cast<uint8_t>(ALT_DIGITS[scan - 0x78]), VTERM_MOD_ALT);
    }
    return std::nullopt;
}

// A return with its line feed is one Enter, and a line feed alone is one too. The caller keeps
// afterReturn between pieces of one text, so a pair split over two calls still gives a single
// Enter.
std::vector<ChildKey> childKeysFromText(std::string_view text, bool& afterReturn) {
    std::vector<ChildKey> keys;
    keys.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const uint8_t ch = static_cast<uint8_t>(text[i]);
        const bool lineFeedOfReturn = ch == '\n' && afterReturn;
        // Updated before the line feed is skipped: in return, line feed, line feed, only the first
        // line feed belongs to the return and the second is an Enter of its own.
        afterReturn = ch == '\r';
        if (lineFeedOfReturn) continue;
        if (ch == '\r' || ch == '\n') {
            keys.push_back(named(VTERM_KEY_ENTER));
        } else if (ch == '\t') {
            keys.push_back(named(VTERM_KEY_TAB));
        } else if (ch < 0x20 || ch == 0x7F) {
            keys.push_back(character(ch));
        } else {
            keys.push_back(character(static_cast<uint32_t>(terminal::cp437Glyph(ch))));
        }
    }
    return keys;
}

namespace {
// towlower follows the process's locale, so whether letters beyond ASCII match in either case
// depends on it.
char32_t folded(char32_t ch) {
    return static_cast<char32_t>(std::towlower(static_cast<wint_t>(ch)));
}
} // namespace

bool childInserts(const settings::Profile& profile, const ChildScreen& screen) {
    // The flag says which outcome of the test means insert. Comparing the outcome with it covers
    // both settings: a positive test with the flag set and a negative one with it clear both give
    // true.
    const bool positiveMeansInsert = profile.flags() & settings::PROFILE_FLAG_POSITIVE_MEANS_INSERT;
    switch (settings::decodeInsMode(profile)) {
    case settings::InsMode::AlwaysInsert: return true;
    case settings::InsMode::AlwaysOvertype: return false;
    case settings::InsMode::UseCursorShape: {
        // The PC's normal cursor is the underline; a child that never chose one has it.
        ChildCursorShape shape = screen.cursorShape();
        bool normal = shape == ChildCursorShape::NotSet || shape == ChildCursorShape::Underline;
        return normal == positiveMeansInsert;
    }
    case settings::InsMode::ReadScreenText: break;
    }
    // The profile's text is in code page 437 and the screen's in Unicode, so each byte is
    // converted before the comparison, which ignores case.
    const std::string wanted = profile.scanText();
    std::u32string shown =
        screen.text(profile.scanRow(), profile.scanColumn(), static_cast<int>(wanted.size()));
    // An empty text, or a screen text of another length, counts as no match. The length test also
    // keeps std::equal from reading past the end of shown.
    bool match = !wanted.empty() && shown.size() == wanted.size() &&
                 std::equal(wanted.begin(), wanted.end(), shown.begin(), [](char a, char32_t b) {
                     return folded(terminal::cp437Glyph(static_cast<uint8_t>(a))) == folded(b);
                 });
    return match == positiveMeansInsert;
}

std::vector<ChildKey> transferKeys(const settings::Profile& profile, bool inserting,
                                   std::string_view text, bool& afterReturn) {
    std::vector<ChildKey> keys;
    auto add = [&keys](settings::KeyPair pair) {
        // A code without a ChildKey, 0 among them, is left out, so a pair may stand for two keys,
        // one or none.
        for (platform::KeyCode code : {pair.first, pair.second})
            if (auto key = childKeyFromBios(code)) keys.push_back(*key);
    };
    // The order matters: the child must be switched to insert before the text arrives and switched
    // back only after its last character.
    if (!inserting) add(profile.insertOnKeys());
    std::vector<ChildKey> typed = childKeysFromText(text, afterReturn);
    keys.insert(keys.end(), typed.begin(), typed.end());
    if (!inserting) add(profile.insertOffKeys());
    return keys;
}

} // namespace retka::host
