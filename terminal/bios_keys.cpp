#include "terminal/bios_keys.h"

#include "terminal/cp437.h"

#include <iterator>

namespace retka::terminal {
namespace {

using platform::KeyCode;

constexpr int SHIFT = TERMKEY_KEYMOD_SHIFT;
constexpr int ALT = TERMKEY_KEYMOD_ALT;
constexpr int CTRL = TERMKEY_KEYMOD_CTRL;

// Which code of a key the modifiers select. The BIOS gives Alt precedence over Ctrl and Ctrl
// over Shift, so a combination takes the strongest one.
enum Column { PLAIN, SHIFTED, WITH_CTRL, WITH_ALT, COLUMNS };

Column columnFor(int modifiers) {
    if (modifiers & ALT) return WITH_ALT;
    if (modifiers & CTRL) return WITH_CTRL;
    if (modifiers & SHIFT) return SHIFTED;
    return PLAIN;
}

struct SymbolKey {
    TermKeySym sym;
    KeyCode codes[COLUMNS]; // plain, Shift, Ctrl, Alt; 0 = no such key
};

// Named keys. Find and Select are what xterm calls ESC[1~ and ESC[4~, the Home and End
// keys of a PC keyboard. The keypad keys are the digit and operator keys of the PC keypad.
// clang-format off
constexpr SymbolKey SYMBOL_KEYS[] = {
//   key                        plain   Shift   Ctrl    Alt
    {TERMKEY_SYM_BACKSPACE,   {0x0E08, 0x0E08, 0x0E7F, 0x0E00}},
    {TERMKEY_SYM_TAB,         {0x0F09, 0x0F00, 0x9400, 0xA500}},
    {TERMKEY_SYM_ENTER,       {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00}},
    {TERMKEY_SYM_ESCAPE,      {0x011B, 0x011B, 0x011B, 0x0100}},
    {TERMKEY_SYM_SPACE,       {0x3920, 0x3920, 0x0300, 0x3920}},
    {TERMKEY_SYM_UP,          {0x4800, 0x4800, 0x8D00, 0x9800}},
    {TERMKEY_SYM_DOWN,        {0x5000, 0x5000, 0x9100, 0xA000}},
    {TERMKEY_SYM_LEFT,        {0x4B00, 0x4B00, 0x7300, 0x9B00}},
    {TERMKEY_SYM_RIGHT,       {0x4D00, 0x4D00, 0x7400, 0x9D00}},
    {TERMKEY_SYM_FIND,        {0x4700, 0x4700, 0x7700, 0x9700}},
    {TERMKEY_SYM_HOME,        {0x4700, 0x4700, 0x7700, 0x9700}},
    {TERMKEY_SYM_SELECT,      {0x4F00, 0x4F00, 0x7500, 0x9F00}},
    {TERMKEY_SYM_END,         {0x4F00, 0x4F00, 0x7500, 0x9F00}},
    {TERMKEY_SYM_PAGEUP,      {0x4900, 0x4900, 0x8400, 0x9900}},
    {TERMKEY_SYM_PAGEDOWN,    {0x5100, 0x5100, 0x7600, 0xA100}},
    {TERMKEY_SYM_INSERT,      {0x5200, 0x5200, 0x9200, 0xA200}},
    {TERMKEY_SYM_DELETE,      {0x5300, 0x5300, 0x9300, 0xA300}},
    {TERMKEY_SYM_KP0,         {0x5230, 0x5230, 0x0000, 0x0000}},
    {TERMKEY_SYM_KP1,         {0x4F31, 0x4F31, 0x0000, 0x0000}},
    {TERMKEY_SYM_KP2,         {0x5032, 0x5032, 0x0000, 0x0000}},
    {TERMKEY_SYM_KP3,         {0x5133, 0x5133, 0x0000, 0x0000}},
    {TERMKEY_SYM_KP4,         {0x4B34, 0x4B34, 0x0000, 0x0000}},
    {TERMKEY_SYM_KP5,         {0x4C35, 0x4C35, 0x0000, 0x0000}},
    {TERMKEY_SYM_KP6,         {0x4D36, 0x4D36, 0x0000, 0x0000}},
    {TERMKEY_SYM_KP7,         {0x4737, 0x4737, 0x0000, 0x0000}},
    {TERMKEY_SYM_KP8,         {0x4838, 0x4838, 0x0000, 0x0000}},
    {TERMKEY_SYM_KP9,         {0x4939, 0x4939, 0x0000, 0x0000}},
    {TERMKEY_SYM_KPPERIOD,    {0x532E, 0x532E, 0x0000, 0x0000}},
    {TERMKEY_SYM_KPENTER,     {0x1C0D, 0x1C0D, 0x1C0A, 0xA600}},
    {TERMKEY_SYM_KPPLUS,      {0x4E2B, 0x4E2B, 0x9000, 0x4E00}},
    {TERMKEY_SYM_KPMINUS,     {0x4A2D, 0x4A2D, 0x8E00, 0x4A00}},
    {TERMKEY_SYM_KPMULT,      {0x372A, 0x372A, 0x9600, 0x3700}},
    {TERMKEY_SYM_KPDIV,       {0x352F, 0x352F, 0x9500, 0xA400}},
    {TERMKEY_SYM_KPCOMMA,     {0x332C, 0x332C, 0x0000, 0x0000}},
    {TERMKEY_SYM_KPEQUALS,    {0x0D3D, 0x0D3D, 0x0000, 0x0000}},
};
// clang-format on
static_assert(std::size(SYMBOL_KEYS) == 35);

// F1 to F12.
// clang-format off
constexpr KeyCode FUNCTION_KEYS[][COLUMNS] = {
//          plain   Shift   Ctrl    Alt
/* F1  */ {0x3B00, 0x5400, 0x5E00, 0x6800},
/* F2  */ {0x3C00, 0x5500, 0x5F00, 0x6900},
/* F3  */ {0x3D00, 0x5600, 0x6000, 0x6A00},
/* F4  */ {0x3E00, 0x5700, 0x6100, 0x6B00},
/* F5  */ {0x3F00, 0x5800, 0x6200, 0x6C00},
/* F6  */ {0x4000, 0x5900, 0x6300, 0x6D00},
/* F7  */ {0x4100, 0x5A00, 0x6400, 0x6E00},
/* F8  */ {0x4200, 0x5B00, 0x6500, 0x6F00},
/* F9  */ {0x4300, 0x5C00, 0x6600, 0x7000},
/* F10 */ {0x4400, 0x5D00, 0x6700, 0x7100},
/* F11 */ {0x8500, 0x8700, 0x8900, 0x8B00},
/* F12 */ {0x8600, 0x8800, 0x8A00, 0x8C00},
};
// clang-format on
static_assert(std::size(FUNCTION_KEYS) == 12);

// Terminfo names modified function keys F13 and up: a band of numbers stands for a run of
// real function keys held with modifiers.
struct FunctionBand {
    TerminalFamily family;
    int first;
    int last;
    int firstKey; // the function key that the band's first number stands for
    int modifiers;
};

// clang-format off
constexpr FunctionBand FUNCTION_BANDS[] = {
//   family                        numbers  key  modifiers
    {TerminalFamily::Xterm,        13, 24,   1,  SHIFT},
    {TerminalFamily::Xterm,        25, 36,   1,  CTRL},
    {TerminalFamily::Xterm,        37, 48,   1,  CTRL | SHIFT},
    {TerminalFamily::Xterm,        49, 60,   1,  ALT},
    {TerminalFamily::Xterm,        61, 63,   1,  ALT | SHIFT},
    // rxvt and the console give Shift-F1 and Shift-F2 as plain F11 and F12.
    {TerminalFamily::Rxvt,         13, 20,   3,  SHIFT},
    {TerminalFamily::Rxvt,         21, 22,  11,  SHIFT},
    {TerminalFamily::Rxvt,         23, 34,   1,  CTRL},
    {TerminalFamily::Rxvt,         35, 42,   3,  CTRL | SHIFT},
    {TerminalFamily::Rxvt,         43, 44,  11,  CTRL | SHIFT},
    {TerminalFamily::LinuxConsole, 13, 20,   3,  SHIFT},
};
// clang-format on
static_assert(std::size(FUNCTION_BANDS) == 11);

struct CharacterKey {
    KeyCode codes[3]; // plain (or Shift), Ctrl, Alt; 0 = no such key
};

// The printable ASCII characters 20h-7Eh on the US layout. Ctrl gives a code only where the
// PC does; Alt gives the scan code of the key alone, whether shifted or not.
// clang-format off
constexpr CharacterKey CHARACTER_KEYS[] = {
    /* 20h  !"# */ {0x3920, 0x0300, 0x3920}, {0x0221, 0x0000, 0x7800}, {0x2822, 0x0000, 0x2800}, {0x0423, 0x0000, 0x7A00},
    /* 24h $%&' */ {0x0524, 0x0000, 0x7B00}, {0x0625, 0x0000, 0x7C00}, {0x0826, 0x0000, 0x7E00}, {0x2827, 0x0000, 0x2800},
    /* 28h ()*+ */ {0x0A28, 0x0000, 0x8000}, {0x0B29, 0x0000, 0x8100}, {0x092A, 0x0000, 0x7F00}, {0x0D2B, 0x0000, 0x8300},
    /* 2Ch ,-./ */ {0x332C, 0x0000, 0x3300}, {0x0C2D, 0x0C1F, 0x8200}, {0x342E, 0x0000, 0x3400}, {0x352F, 0x0000, 0x3500},
    /* 30h 0123 */ {0x0B30, 0x0000, 0x8100}, {0x0231, 0x0000, 0x7800}, {0x0332, 0x0300, 0x7900}, {0x0433, 0x0000, 0x7A00},
    /* 34h 4567 */ {0x0534, 0x0000, 0x7B00}, {0x0635, 0x0000, 0x7C00}, {0x0736, 0x071E, 0x7D00}, {0x0837, 0x0000, 0x7E00},
    /* 38h 89:; */ {0x0938, 0x0000, 0x7F00}, {0x0A39, 0x0000, 0x8000}, {0x273A, 0x0000, 0x2700}, {0x273B, 0x0000, 0x2700},
    /* 3Ch <=>? */ {0x333C, 0x0000, 0x3300}, {0x0D3D, 0x0000, 0x8300}, {0x343E, 0x0000, 0x3400}, {0x353F, 0x0000, 0x3500},
    /* 40h @ABC */ {0x0340, 0x0300, 0x7900}, {0x1E41, 0x1E01, 0x1E00}, {0x3042, 0x3002, 0x3000}, {0x2E43, 0x2E03, 0x2E00},
    /* 44h DEFG */ {0x2044, 0x2004, 0x2000}, {0x1245, 0x1205, 0x1200}, {0x2146, 0x2106, 0x2100}, {0x2247, 0x2207, 0x2200},
    /* 48h HIJK */ {0x2348, 0x2308, 0x2300}, {0x1749, 0x1709, 0x1700}, {0x244A, 0x240A, 0x2400}, {0x254B, 0x250B, 0x2500},
    /* 4Ch LMNO */ {0x264C, 0x260C, 0x2600}, {0x324D, 0x320D, 0x3200}, {0x314E, 0x310E, 0x3100}, {0x184F, 0x180F, 0x1800},
    /* 50h PQRS */ {0x1950, 0x1910, 0x1900}, {0x1051, 0x1011, 0x1000}, {0x1352, 0x1312, 0x1300}, {0x1F53, 0x1F13, 0x1F00},
    /* 54h TUVW */ {0x1454, 0x1414, 0x1400}, {0x1655, 0x1615, 0x1600}, {0x2F56, 0x2F16, 0x2F00}, {0x1157, 0x1117, 0x1100},
    /* 58h XYZ[ */ {0x2D58, 0x2D18, 0x2D00}, {0x1559, 0x1519, 0x1500}, {0x2C5A, 0x2C1A, 0x2C00}, {0x1A5B, 0x1A1B, 0x1A00},
    /* 5Ch \]^_ */ {0x2B5C, 0x2B1C, 0x2B00}, {0x1B5D, 0x1B1D, 0x1B00}, {0x075E, 0x071E, 0x7D00}, {0x0C5F, 0x0C1F, 0x8200},
    /* 60h `abc */ {0x2960, 0x0000, 0x2900}, {0x1E61, 0x1E01, 0x1E00}, {0x3062, 0x3002, 0x3000}, {0x2E63, 0x2E03, 0x2E00},
    /* 64h defg */ {0x2064, 0x2004, 0x2000}, {0x1265, 0x1205, 0x1200}, {0x2166, 0x2106, 0x2100}, {0x2267, 0x2207, 0x2200},
    /* 68h hijk */ {0x2368, 0x2308, 0x2300}, {0x1769, 0x1709, 0x1700}, {0x246A, 0x240A, 0x2400}, {0x256B, 0x250B, 0x2500},
    /* 6Ch lmno */ {0x266C, 0x260C, 0x2600}, {0x326D, 0x320D, 0x3200}, {0x316E, 0x310E, 0x3100}, {0x186F, 0x180F, 0x1800},
    /* 70h pqrs */ {0x1970, 0x1910, 0x1900}, {0x1071, 0x1011, 0x1000}, {0x1372, 0x1312, 0x1300}, {0x1F73, 0x1F13, 0x1F00},
    /* 74h tuvw */ {0x1474, 0x1414, 0x1400}, {0x1675, 0x1615, 0x1600}, {0x2F76, 0x2F16, 0x2F00}, {0x1177, 0x1117, 0x1100},
    /* 78h xyz{ */ {0x2D78, 0x2D18, 0x2D00}, {0x1579, 0x1519, 0x1500}, {0x2C7A, 0x2C1A, 0x2C00}, {0x1A7B, 0x0000, 0x1A00},
    /* 7Ch |}~  */ {0x2B7C, 0x0000, 0x2B00}, {0x1B7D, 0x0000, 0x1B00}, {0x297E, 0x0000, 0x2900},
};
// clang-format on
static_assert(std::size(CHARACTER_KEYS) == 0x7F - 0x20);

// The ~ numbers of the VT220 editing and function keys, as rxvt sends them with ^ and @.
struct TildeKey {
    long number;
    TermKeyType type;
    int code; // symbol or function number
};

// clang-format off
constexpr TildeKey TILDE_KEYS[] = {
    { 1, TERMKEY_TYPE_KEYSYM, TERMKEY_SYM_FIND},     { 2, TERMKEY_TYPE_KEYSYM, TERMKEY_SYM_INSERT},
    { 3, TERMKEY_TYPE_KEYSYM, TERMKEY_SYM_DELETE},   { 4, TERMKEY_TYPE_KEYSYM, TERMKEY_SYM_SELECT},
    { 5, TERMKEY_TYPE_KEYSYM, TERMKEY_SYM_PAGEUP},   { 6, TERMKEY_TYPE_KEYSYM, TERMKEY_SYM_PAGEDOWN},
    { 7, TERMKEY_TYPE_KEYSYM, TERMKEY_SYM_HOME},     { 8, TERMKEY_TYPE_KEYSYM, TERMKEY_SYM_END},
    {11, TERMKEY_TYPE_FUNCTION,  1}, {12, TERMKEY_TYPE_FUNCTION,  2}, {13, TERMKEY_TYPE_FUNCTION,  3},
    {14, TERMKEY_TYPE_FUNCTION,  4}, {15, TERMKEY_TYPE_FUNCTION,  5}, {17, TERMKEY_TYPE_FUNCTION,  6},
    {18, TERMKEY_TYPE_FUNCTION,  7}, {19, TERMKEY_TYPE_FUNCTION,  8}, {20, TERMKEY_TYPE_FUNCTION,  9},
    {21, TERMKEY_TYPE_FUNCTION, 10}, {23, TERMKEY_TYPE_FUNCTION, 11}, {24, TERMKEY_TYPE_FUNCTION, 12},
    {25, TERMKEY_TYPE_FUNCTION, 13}, {26, TERMKEY_TYPE_FUNCTION, 14}, {28, TERMKEY_TYPE_FUNCTION, 15},
    {29, TERMKEY_TYPE_FUNCTION, 16}, {31, TERMKEY_TYPE_FUNCTION, 17}, {32, TERMKEY_TYPE_FUNCTION, 18},
    {33, TERMKEY_TYPE_FUNCTION, 19}, {34, TERMKEY_TYPE_FUNCTION, 20},
};
// clang-format on
static_assert(std::size(TILDE_KEYS) == 28);

struct RxvtFinal {
    char final;
    int modifiers;
};

constexpr RxvtFinal RXVT_FINALS[] = {{'^', CTRL}, {'@', CTRL | SHIFT}, {'$', SHIFT}};

KeyCode symbolKeyCode(TermKeySym sym, int modifiers) {
    for (const SymbolKey& key : SYMBOL_KEYS) {
        if (key.sym == sym) return key.codes[columnFor(modifiers)];
    }
    return 0;
}

KeyCode functionKeyCode(int number, int modifiers, TerminalFamily family) {
    for (const FunctionBand& band : FUNCTION_BANDS) {
        if (band.family == family && number >= band.first && number <= band.last) {
            number = band.firstKey + (number - band.first);
            modifiers |= band.modifiers;
            break;
        }
    }
    if (number < 1 || number > static_cast<int>(std::size(FUNCTION_KEYS))) return 0;
    return FUNCTION_KEYS[number - 1][columnFor(modifiers)];
}

KeyCode characterKeyCode(long codePoint, int modifiers) {
    if (codePoint >= 0x20 && codePoint < 0x7F) {
        // Shift is already in the character.
        static constexpr int CHARACTER_COLUMN[] = {0, 0, 1, 2};
        return CHARACTER_KEYS[codePoint - 0x20].codes[CHARACTER_COLUMN[columnFor(modifiers)]];
    }
    // Other characters of the PC set come as if typed with Alt and the keypad: scan code 0.
    if ((modifiers & ~SHIFT) != 0 || codePoint < 0x80) return 0;
    std::optional<uint8_t> ch = cp437FromUnicode(static_cast<char32_t>(codePoint));
    return ch ? *ch : 0;
}

} // namespace

KeyCode biosKeyCode(const TermKeyKey& key, TerminalFamily family) {
    switch (key.type) {
    case TERMKEY_TYPE_UNICODE: return characterKeyCode(key.code.codepoint, key.modifiers);
    case TERMKEY_TYPE_KEYSYM: return symbolKeyCode(key.code.sym, key.modifiers);
    case TERMKEY_TYPE_FUNCTION: return functionKeyCode(key.code.number, key.modifiers, family);
    default: return 0; // mouse reports, terminal replies, unknown sequences
    }
}

KeyCode biosKeyCodeForRxvtCsi(long number, unsigned long command, TerminalFamily family,
                              int modifiers) {
    for (const RxvtFinal& final : RXVT_FINALS) {
        if (command != static_cast<unsigned char>(final.final)) continue;
        for (const TildeKey& tilde : TILDE_KEYS) {
            if (tilde.number != number) continue;
            TermKeyKey key{};
            key.type = tilde.type;
            key.modifiers = final.modifiers | modifiers;
            if (tilde.type == TERMKEY_TYPE_KEYSYM) {
                key.code.sym = static_cast<TermKeySym>(tilde.code);
            } else {
                key.code.number = tilde.code;
            }
            return biosKeyCode(key, family);
        }
    }
    return 0;
}

} // namespace retka::terminal
