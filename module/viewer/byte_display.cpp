#include "module/viewer/byte_display.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

using enum DisplayKind;

// How a range of bytes shows under each kind of control mode. A glyph of 0 means the byte's
// own PC character.
struct Shown {
    DisplayKind kind;
    uint8_t glyph;
};
struct DisplayRange {
    uint8_t first, last;
    Shown hidden;   // control mode 0
    Shown shown;    // control mode 1 to 7Fh
    Shown negative; // control mode 80h to FFh (a converter ran)
};

constexpr uint8_t OWN = 0x00, BLANK = 0x20, SMALL_SQUARE = 0xFE;

// clang-format off
constexpr DisplayRange DISPLAY_RANGES[] = {
    //  bytes        mode 0             mode shown         mode negative
    {0x00, 0x00, {Cell,   BLANK},   {Cell,   BLANK},   {Hidden, OWN}},
    {0x01, 0x08, {Hidden, OWN},     {Cell,   OWN},     {Cell,   OWN}},
    {0x09, 0x09, {Cell,   BLANK},   {Cell,   OWN},     {Cell,   OWN}},          // TAB
    {0x0A, 0x0A, {LineEnd, OWN},    {LineEnd, OWN},    {LineEnd, OWN}},        // LF
    {0x0B, 0x0B, {Hidden, OWN},     {Cell,   OWN},     {Cell,   OWN}},
    {0x0C, 0x0C, {Cell, SMALL_SQUARE}, {Cell, SMALL_SQUARE}, {Cell, SMALL_SQUARE}}, // form feed
    {0x0D, 0x0D, {LineEnd, OWN},    {LineEnd, OWN},    {LineEnd, OWN}},        // CR
    {0x0E, 0x1F, {Hidden, OWN},     {Cell,   OWN},     {Cell,   OWN}},
    {0x20, 0x7F, {Cell,   OWN},     {Cell,   OWN},     {Cell,   OWN}},
    {0x80, 0xFE, {Hidden, OWN},     {Cell,   OWN},     {Cell,   OWN}},
    {0xFF, 0xFF, {Cell,   BLANK},   {Cell,   BLANK},   {Cell,   BLANK}},
};
// clang-format on
static_assert(std::size(DISPLAY_RANGES) == 11);

template <Shown DisplayRange::*column> constexpr DisplayTable buildTable() {
    DisplayTable table{};
    for (const DisplayRange& range : DISPLAY_RANGES) {
        for (int byte = range.first; byte <= range.last; ++byte) {
            const Shown shown = range.*column;
            const auto own = static_cast<uint8_t>(byte);
            table[byte] = {shown.kind, shown.glyph == OWN ? own : shown.glyph};
        }
    }
    return table;
}

constexpr DisplayTable HIDDEN_TABLE = buildTable<&DisplayRange::hidden>();
constexpr DisplayTable SHOWN_TABLE = buildTable<&DisplayRange::shown>();
constexpr DisplayTable NEGATIVE_TABLE = buildTable<&DisplayRange::negative>();

} // namespace

const DisplayTable& displayTableFor(uint8_t controlMode) {
    if (controlMode == 0) return HIDDEN_TABLE;
    return (controlMode & 0x80) != 0 ? NEGATIVE_TABLE : SHOWN_TABLE;
}

RETKA_MODULE_NAMESPACE_END
