/*
 * Turns a table of word processor and editor settings into Profile objects while the program is
 * being compiled. The small helpers readScreen(), cursorShape(), fixedMode() and codes() let a row
 * be written in user terms and yield the values to store. makeProfile() passes one row through the
 * Profile setters, and buildCatalogue() does so for every catalogue entry. Callers get either the
 * shared constant catalogue or a copy of its first part that they can change.
 */
#include "settings/catalogue.h"

#include <algorithm>
#include <string_view>

#include "settings/key_codes.h"

namespace retka::settings {
namespace {

// Where the profile looks for its insert-mode text: screen positions as the user counts them
// (from 1), turned here into the stored bytes (one less).
struct Scan {
    // Both bytes count from 0, unlike the arguments of the helpers below.
    uint8_t rowByte = 0;
    uint8_t columnByte = 0;
    // Only a view: the rows pass string literals, which last as long as the program. Some rows
    // give "INSERT" and others "OVR", and nothing in Scan tells what a match means.
    std::string_view text;
};

// Row 25, column 58 is stored as 24 and 57. Both arguments must be from 1 to 256, or the cast to a
// byte changes the position.
constexpr Scan readScreen(std::string_view text, int row, int column) {
    return Scan{static_cast<uint8_t>(row - 1), static_cast<uint8_t>(column - 1), text};
}
// The column byte holds the constant SCAN_COLUMN_CURSOR_SHAPE in place of a real column, and there
// is no text to compare. The row is still converted, so 24 is stored as 23.
constexpr Scan cursorShape(int row = 1) {
    return Scan{static_cast<uint8_t>(row - 1), SCAN_COLUMN_CURSOR_SHAPE, ""};
}
// The fixed modes look nowhere; "available" still carries a text for whoever edits it.
constexpr Scan fixedMode(std::string_view text = "") {
    // These bytes equal those of readScreen() at row 1, column 1, so the position alone does not
    // mark a fixed mode.
    return Scan{0, 0, text};
}

// The count is needed because 0 is a code in its own right, as in the paragraph end codes(0, 1) of
// Framework; a zero therefore cannot mark the end of the list.
struct Codes {
    uint8_t count = 0;
    std::array<uint8_t, 4> values{};
};

// codes(141, 10) gives count 2 and the values 141, 10, 0, 0, while codes() gives count 0, a
// profile without such a code. More than four arguments do not compile, so count never exceeds the
// array.
template <typename... T> constexpr Codes codes(T... values) {
    return Codes{static_cast<uint8_t>(sizeof...(values)), {static_cast<uint8_t>(values)...}};
}

// Rows are filled by position, so the order of these fields must match the columns of the table.
// The three numbers after the name share one type: swapping two of them in a row would still
// compile and give a wrong profile.
struct CatalogueRow {
    std::string_view name;
    uint8_t programCode;
    uint8_t flags;
    uint8_t pipingDelay;
    Scan scan;
    // Needs 16 bits: DisplayWrite 4 has 4224 here, more than a byte holds.
    uint16_t headerLength;
    Codes lineEnd;
    Codes paragraphEnd;
    DiskFormat diskFormat;
    bool controlChars;
    std::string_view extension;
    // A row may give the same keys for on and off, as with INS in both columns, or different ones:
    // Norton Editor has INS for on, but KEY_F6 and KEY_INS for off.
    KeyPair insertOn;
    KeyPair insertOff;
};

constexpr DiskFormat ASCII8 = DiskFormat::Ascii8;
constexpr DiskFormat ASCII7 = DiskFormat::Ascii7;
constexpr DiskFormat EBCDIC = DiskFormat::Ebcdic;
// A single key still fills a pair, with KEY_NONE in the second place.
constexpr KeyPair INS = {KEY_INS, KEY_NONE};

// The delivered profiles, entries 0-32. Flags hold the Ins/Ovtype Mode bits as well (see
// decodeInsMode); every entry has the hardware cursor type.
// clang-format off
constexpr std::array<CatalogueRow, PROFILE_TABLE_SIZE> DELIVERED_ROWS = {{
//   name              code flags delay scan                               header  line end       paragraph end     format  ctrl   ext    insert on                 insert off
    {"ASCII (editor)",  0, 0x53,  1, fixedMode(),                           0,    codes(13, 10), codes(13, 10),    ASCII8, false, "",    INS,                      INS},
    {"BankStreet",      0, 0x13,  1, fixedMode(),                           0,    codes(),       codes(13),        ASCII8, false, "",    INS,                      INS},
    {"dBase III",      20, 0x54,  0, readScreen("INSERT", 1, 46),           0,    codes(13, 10), codes(13, 10),    ASCII8, false, "",    INS,                      INS},
    {"DisplayWrite 3",  7, 0x55,  0, readScreen("Ins", 2, 21),              2688, codes(133),    codes(134),       EBCDIC, false, "",    INS,                      INS},
    {"DisplayWrite 4",  7, 0x55,  1, readScreen("Ins", 1, 46),              4224, codes(133),    codes(134),       EBCDIC, false, "",    INS,                      INS},
    {"Easy",            3, 0x15,  1, readScreen("rt OFF", 5, 41),           0,    codes(141, 10), codes(13, 10),   ASCII8, false, "",    INS,                      INS},
    {"Framework",      11, 0x35,  0, readScreen("ver on", 25, 1),           128,  codes(13),     codes(0, 1),      ASCII8, false, "FW2", {KEY_CTRL_E, KEY_CTRL_T}, {KEY_CTRL_E, KEY_CTRL_T}},
    {"IBM Wrt. Astn.",  4, 0x14, 50, cursorShape(24),                       1024, codes(13),     codes(13),        ASCII7, false, "",    INS,                      INS},
    {"Lotus 1-2-3",    12, 0x1D,  0, readScreen("OVR", 25, 58),             2,    codes(13, 10), codes(13, 10),    ASCII8, true,  "WK?", INS,                      INS},
    {"Manuscript",      0, 0x15,  1, readScreen("OT", 2, 78),               128,  codes(),       codes(29),        ASCII8, false, "DOC", {KEY_ALT_F5, KEY_NONE},   {KEY_ALT_F5, KEY_NONE}},
    {"Microsoft Word",  6, 0x35,  2, readScreen("OT", 25, 46),              128,  codes(),       codes(13, 10),    ASCII8, false, "",    {KEY_F5, KEY_NONE},       {KEY_F5, KEY_NONE}},
    {"MultiMate",       1, 0x54,  0, readScreen("INSERT", 1, 69),           1024, codes(),       codes(174),       ASCII8, false, "DOC", INS,                      INS},
    {"Norton Editor",  14, 0x55,  1, readScreen("Insert", 25, 51),          0,    codes(13, 10), codes(13, 10),    ASCII8, false, "",    INS,                      {KEY_F6, KEY_INS}},
    {"Office Writer",   8, 0x54,  0, readScreen("Insert", 1, 58),           1024, codes(),       codes(17),        ASCII8, false, "WP",  INS,                      {KEY_GREY_PLUS, KEY_NONE}},
    {"Palantir",        0, 0x54, 10, readScreen("Insert", 1, 31),           0,    codes(10),     codes(13, 10),    ASCII8, false, "",    INS,                      INS},
    {"PC-Write",        0, 0x55,  1, readScreen("P", 1, 10),                0,    codes(13, 10), codes(13, 10),    ASCII8, false, "",    {KEY_CTRL_V, KEY_NONE},   {KEY_CTRL_V, KEY_NONE}},
    {"Pfs:Pro. Write",  9, 0x14, 50, cursorShape(24),                       1024, codes(1),      codes(0),         ASCII7, false, "",    INS,                      INS},
    {"Pfs:Write",       9, 0x14, 50, cursorShape(24),                       1024, codes(13),     codes(13),        ASCII7, false, "",    INS,                      INS},
    {"Q & A",           0, 0x14, 10, cursorShape(),                         640,  codes(),       codes(255, 1),    ASCII8, false, "",    INS,                      INS},
    {"Ready",           0, 0x1B, 10, fixedMode(),                           0,    codes(13, 10), codes(13, 10),    ASCII8, false, "",    INS,                      INS},
    {"Sidekick",       13, 0x15,  0, readScreen("Overwr", 11, 51),          0,    codes(13, 10), codes(13, 10),    ASCII8, false, "",    INS,                      INS},
    {"SuperWriter",    15, 0x55,  3, readScreen("Insert", 25, 46),          0,    codes(10),     codes(13),        ASCII8, false, "",    {KEY_CTRL_O, KEY_I},      {KEY_CTRL_O, KEY_I}},
    {"Symphony",       12, 0x1D,  1, readScreen("Ovr", 25, 46),             640,  codes(0, 15),  codes(20, 0, 15), ASCII8, false, "",    INS,                      INS},
    {"ThinkTank",       0, 0x5D, 10, readScreen("insert", 22, 66),          0,    codes(13, 10), codes(13, 10),    ASCII8, false, "",    INS,                      INS},
    {"Volkswriter",    10, 0x14, 10, cursorShape(),                         0,    codes(13, 10), codes(20, 13, 10), ASCII8, false, "",   INS,                      INS},
    {"WordPerfect",     2, 0x15,  0, readScreen("Typeov", 25, 1),           0,    codes(13),     codes(10),        ASCII8, true,  "",    INS,                      INS},
    {"WordPerfect 5",  22, 0x15,  0, readScreen("Typeov", 25, 1),           0,    codes(13),     codes(10),        ASCII8, true,  "",    INS,                      INS},
    {"WordStar",       21, 0x55,  0, readScreen("INSERT", 1, 46),           0,    codes(141, 10), codes(13, 10),   ASCII7, true,  "",    INS,                      INS},
    {"WordStar 4.0",   17, 0x55,  1, readScreen("Insert", 1, 33),           0,    codes(141, 10), codes(13, 10),   ASCII7, true,  "",    INS,                      INS},
    {"WordStar 5.0",   23, 0x55,  1, readScreen("Insert", 1, 33),           128,  codes(141, 10), codes(13, 10),   ASCII7, true,  "",    INS,                      INS},
    {"WordStar 2000",   0, 0x55,  0, readScreen("Insert", 1, 46),           470,  codes(141, 10), codes(10),       ASCII8, false, "",    INS,                      INS},
    {"XyWrite III",    16, 0x15,  1, cursorShape(),                         0,    codes(),       codes(13, 10),    ASCII8, false, "",    INS,                      INS},
    {"available",       0, 0x53,  1, fixedMode("INSERT"),                   0,    codes(13, 10), codes(13, 10),    ASCII8, false, "",    INS,                      INS},
}};
static_assert(DELIVERED_ROWS.size() == PROFILE_TABLE_SIZE);
// clang-format on

constexpr Profile makeProfile(const CatalogueRow& row) {
    // Starts from a default Profile, so what a row has no field for keeps its default. Every
    // setter called here must be constexpr, because the result initialises a constexpr array; one
    // that is not stops the build.
    Profile profile;
    profile.setName(row.name);
    profile.setFlags(row.flags);
    profile.setByte(PROFILE_PROGRAM_CODE, row.programCode);
    profile.setPipingDelay(row.pipingDelay);
    // The scan helpers have already taken one off, so the bytes go through unchanged; subtracting
    // again would move the position.
    profile.setScanRow(row.scan.rowByte);
    profile.setScanColumn(row.scan.columnByte);
    profile.setScanText(row.scan.text);
    profile.setHeaderLength(row.headerLength);
    // Only the codes in use are passed on. For codes(13) the setter gets one byte, not 13 followed
    // by three zeros that would look like codes. The span points into the row and is needed only
    // during the call.
    profile.setLineEndCodes(std::span<const uint8_t>(row.lineEnd.values).first(row.lineEnd.count));
    profile.setParagraphEndCodes(
        std::span<const uint8_t>(row.paragraphEnd.values).first(row.paragraphEnd.count));
    profile.setDiskFormat(row.diskFormat);
    profile.setDisplayControlChars(row.controlChars);
    profile.setExtension(row.extension);
    profile.setInsertOnKeys(row.insertOn);
    profile.setInsertOffKeys(row.insertOff);
    return profile;
}

// Each index up to AVAILABLE_ENTRY takes its own row, and any index above it repeats the row of
// AVAILABLE_ENTRY. This fills a catalogue longer than the table and keeps the index inside
// DELIVERED_ROWS. A new delivered profile therefore has to stand before that entry, and the
// constant must move with it.
constexpr std::array<Profile, CATALOGUE_SIZE> buildCatalogue() {
    std::array<Profile, CATALOGUE_SIZE> catalogue{};
    for (size_t i = 0; i < CATALOGUE_SIZE; ++i)
        catalogue[i] = makeProfile(DELIVERED_ROWS[std::min(i, AVAILABLE_ENTRY)]);
    return catalogue;
}

// Being constexpr, the array is complete before any code runs, so initialisers of static objects
// elsewhere can use it whatever their order.
constexpr std::array<Profile, CATALOGUE_SIZE> CATALOGUE = buildCatalogue();

} // namespace

// The reference stays valid for the whole run and every caller sees the same read-only array.
const std::array<Profile, CATALOGUE_SIZE>& deliveredCatalogue() {
    return CATALOGUE;
}

// Returned by value, so that changes to the table never reach the catalogue. The copy takes the
// first PROFILE_TABLE_SIZE entries, which requires CATALOGUE_SIZE to be at least that large.
std::array<Profile, PROFILE_TABLE_SIZE> deliveredProfileTable() {
    std::array<Profile, PROFILE_TABLE_SIZE> table;
    std::copy_n(CATALOGUE.begin(), PROFILE_TABLE_SIZE, table.begin());
    return table;
}

} // namespace retka::settings
