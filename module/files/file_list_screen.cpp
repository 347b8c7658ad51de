/*
 * Paints the list screen and builds its texts, keeping no state: table, layout and position come
 * in with each call. drawFileListFrame() clears the whole screen, so it has to run before the page
 * number, the subdirectory flag and the entries are painted; after that each of these can be
 * repainted alone. One table of rules per list kind supplies the title, the Esc line and the
 * abilities, and abilitiesOf() gives callers those same abilities to check keys against.
 */
#include "module/files/file_list_screen.h"
#include "module/files/disk_facts.h"
#include "module/files/extension_filter.h"
#include "module/files/file_selection.h"

#include <algorithm>
#include <cstdio>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr uint8_t LAST_ROW = 24, LAST_COLUMN = 79;
constexpr uint8_t LAST_ENTRY_ROW = FIRST_ENTRY_ROW + ROWS_PER_COLUMN - 1;
// A line with its date takes 12 + 9 + 9 = 30 columns, so the second column of entries runs from 41
// to 70 and fits; a 10-digit size adds one more.
constexpr uint8_t ENTRY_AREA_RIGHT = 74; // "PgUp" and "PgDn" stand beyond it

// clang-format off
constexpr ScreenText SOURCE_TITLE      = {1, 26, "Select Source Files"};
constexpr ScreenText TARGET_TITLE      = {1, 24, "Confirm Target Directory"};
constexpr ScreenText VOLUME            = {1,  0, "Volume: "};
constexpr ScreenText PATH              = {2,  0, "Path: "};
constexpr ScreenText FILE_SPEC         = {0,  0, "File Spec: "};
constexpr ScreenText PAGE_OF           = {0, 66, "Page    of "};
constexpr ScreenText FILES             = {1, 69, "Files:"};
constexpr ScreenText PAGE_UP           = {3, 75, "PgUp"};
constexpr ScreenText PAGE_DOWN         = {20, 75, "PgDn"};
constexpr ScreenText BYTES_FREE        = {21, 68, "Bytes Free"};
// Shares row 23 with the Alt-A line, which is written later and is long enough to cover it in
// lists that have the subdirectory flag.
constexpr ScreenText SCROLL_HELP       = {23,  3, "Arrows, PgUp, PgDn: Scroll through File List"};
constexpr ScreenText NO_FILES          = {12, 23, "No Files Found"};

constexpr ScreenText SELECT_HELP       = {21,  0, "Space: Select/Deselect file"};
constexpr ScreenText SELECT_ALL_HELP   = {22,  0, "A    : Select/Deselect all files"};
constexpr ScreenText BROWSE_HELP       = {22, 63, "B    : Browse"};
constexpr ScreenText SORT_HELP         = {24,  0, "E,N,D,U: Sort Options- Extension,Name,Date,Unsorted"};
constexpr ScreenText ACCEPT_HELP       = {24, 63, "Enter: Accept"};
constexpr ScreenText SUBDIRECTORY_HELP = {23,  0, "Alt-A: Select all files in all subdirectories  No/Yes"};
// clang-format on
constexpr uint8_t FREE_COLUMN = 58;
// The gap after "Page" takes two digits at column 71 and the count follows "of " at 77, so PAGE_OF
// and these columns must change together.
constexpr uint8_t PAGE_NUMBER_COLUMN = 71, PAGE_COUNT_COLUMN = 77;
constexpr uint8_t FILE_COUNT_COLUMN = 75;
// Offsets of the two words in the Alt-A line, which starts at column 0; the slash at 49 is not
// repainted.
constexpr uint8_t FLAG_NO_COLUMN = 47, FLAG_YES_COLUMN = 50;

// The utilities' Esc line exists only in the build that has them.
constexpr const char* UTILITY_ESC = HAS_UTILITIES ? "Esc  : Util Menu" : "Esc  : Main Menu";

struct KindRules {
    FileListKind kind;
    const ScreenText* title;
    ScreenText escLine;
    ListAbilities abilities; // of a list that is not empty
};

// clang-format off
constexpr KindRules KIND_RULES[] = {
    // kind                         title          Esc line                      select subdirs unselected
    {FileListKind::SearchSources,   &SOURCE_TITLE, {23, 63, "Esc  : Main Menu"}, {true,  true,  false}},
    {FileListKind::UtilitySources,  &SOURCE_TITLE, {23, 63, UTILITY_ESC},        {true,  false, false}},
    {FileListKind::LocateFiles,     &SOURCE_TITLE, {23, 63, "Esc  : Main Menu"}, {false, false, false}},
    {FileListKind::TargetDirectory, &TARGET_TITLE, {23, 63, "Esc  : Cancel   "}, {false, false, true}},
};
// clang-format on
static_assert(std::size(KIND_RULES) == 4);

// A kind without a row gets the rules of SearchSources. The assertion above just counts rows, so a
// new kind needs both its row and a new count.
const KindRules& rulesOf(FileListKind kind) {
    for (const auto& rules : KIND_RULES) {
        if (rules.kind == kind) return rules;
    }
    return KIND_RULES[0];
}

void showAt(Console& console, uint8_t row, uint8_t column, const std::string& text) {
    console.showRecord({row, column, text.c_str()});
}

// Pads with zeros but does not cut: 7 in width 4 is "0007", while 12345 stays "12345" and runs on
// to the right. The buffer holds the 10 digits of a 32-bit number.
std::string digits(unsigned value, int width) {
    char text[12];
    std::snprintf(text, sizeof text, "%0*u", width, value);
    return text;
}

} // namespace

ListAbilities abilitiesOf(FileListKind kind, bool empty) {
    ListAbilities abilities = rulesOf(kind).abilities;
    // acceptsUnselected stays, so Enter still leaves an empty target directory.
    if (empty) abilities.selecting = abilities.subdirectoryFlag = false;
    return abilities;
}

std::string fileSpecCaption(uint8_t fileSpecMode, const std::string& typedSpecification,
                            const std::string& profileExtension, uint8_t filterSetting,
                            bool searchFunction) {
    // Bit 1 is set in modes 2 and 3, so it is tested first: mode 3 also has bit 0 and would
    // otherwise show the profile extension.
    if (fileSpecMode & 0x02) return typedSpecification;
    if (fileSpecMode & 0x01) return "*." + profileExtension;
    if (searchFunction && filterSetting == FILTER_TEXT_ONLY) return "Text Files Only";
    return "All Files";
}

int sizeWidthOf(const FileTable& table) {
    uint32_t widest = 0;
    // The whole table is measured, not the page shown, so the dates keep their column from page to
    // page. An empty table ends with the minimum of 9.
    for (const DirectoryEntry& entry : table.entries) widest = std::max(widest, entry.size());
    return sizeWidthFor(widest);
}

int sizeWidthFor(uint32_t widestSize) {
    return std::max(SIZE_FIELD, static_cast<int>(std::to_string(widestSize).size()));
}

std::string entryLine(const DirectoryEntry& entry, bool showDates, int sizeWidth) {
    const std::string name = entry.name();
    const size_t dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot + 1);
    char line[40];
    // README.TXT with 1234 bytes: "README" filled to 9, "TXT", then the size right-aligned. A name
    // without a dot is all base, with three blanks for the extension.
    std::snprintf(line, sizeof line, "%-9.8s%-3.3s%*lu", base.c_str(), extension.c_str(), sizeWidth,
                  static_cast<unsigned long>(entry.size()));
    std::string text = line;
    if (showDates) {
        // A DOS date has the day in bits 0-4, the month in 5-8 and the years since 1980 in 9-15:
        // 526Fh is day 15, month 3, year 41, shown as 03-15-21.
        const uint16_t date = entry.date();
        std::snprintf(line, sizeof line, " %02u-%02u-%02u", (date >> 5) & 0x0Fu, date & 0x1Fu,
                      (1980u + (date >> 9)) % 100u);
        text += line;
    }
    return text;
}

void drawFileListFrame(Console& console, const FileListFrame& frame, size_t entries, int pageCount,
                       ListAbilities abilities) {
    const KindRules& rules = rulesOf(frame.kind);
    console.clearWindow(0, 0, LAST_ROW, LAST_COLUMN, console.colours.interior);
    console.showRecord(FILE_SPEC);
    // putText() takes no position, so it has to come straight after the label it completes.
    console.putText(frame.fileSpec.c_str());
    console.showRecord(PAGE_OF);
    console.showRecord(VOLUME);
    console.putText(frame.volume.c_str());
    console.showRecord(*rules.title);
    console.showRecord(FILES);
    showAt(console, FILES.row, FILE_COUNT_COLUMN, digits(static_cast<unsigned>(entries), 4));
    console.showRecord(PATH);
    console.putText(frame.path.c_str());
    if (pageCount > 1) {
        console.showRecord(PAGE_UP);
        console.showRecord(PAGE_DOWN);
    }
    showAt(console, BYTES_FREE.row, FREE_COLUMN, bytesField(frame.bytesFree));
    console.showRecord(BYTES_FREE);
    console.showHelpLine(SCROLL_HELP);

    if (abilities.selecting) {
        console.showHelpLine(SELECT_HELP);
        console.showHelpLine(SELECT_ALL_HELP);
        console.showHelpLine(BROWSE_HELP);
    }
    if (abilities.subdirectoryFlag) console.showHelpLine(SUBDIRECTORY_HELP);
    console.showHelpLine(SORT_HELP);
    console.showHelpLine(rules.escLine);
    console.showHelpLine(ACCEPT_HELP);
}

void showPageNumber(Console& console, int page, int pageCount) {
    showAt(console, PAGE_OF.row, PAGE_NUMBER_COLUMN, digits(static_cast<unsigned>(page + 1), 2));
    showAt(console, PAGE_OF.row, PAGE_COUNT_COLUMN, digits(static_cast<unsigned>(pageCount), 2));
}

// The answer in force is highlighted, the other is plain.
void showSubdirectoryFlag(Console& console, bool yes) {
    auto paint = [&](uint8_t column, const char* text, bool chosen) {
        console.setCursor(SUBDIRECTORY_HELP.row, column);
        const uint8_t attribute = chosen ? console.colours.highlight : console.colours.interior;
        for (const char* p = text; *p != 0; ++p) {
            console.putCharacterWithAttribute(static_cast<uint8_t>(*p), attribute);
        }
    };
    paint(FLAG_NO_COLUMN, "No", !yes);
    paint(FLAG_YES_COLUMN, "Yes", yes);
}

void showEntry(Console& console, const FileTable& table, const PageLayout& layout,
               ListPosition position, bool showDates) {
    // The position must hold an entry; showPage() keeps its slots below entriesOn() for that
    // reason.
    const size_t entry = table.displayOrder[layout.indexOf(position)];
    const EntryCell cell = layout.cellOf(position);
    const uint8_t attribute =
        isSelected(table, entry) ? uint8_t{ATTR_REVERSE} : console.colours.interior;
    console.setCursor(cell.row, cell.column);
    for (char ch : entryLine(table.entries[entry], showDates, sizeWidthOf(table))) {
        console.putCharacterWithAttribute(static_cast<uint8_t>(ch), attribute);
    }
}

void showPage(Console& console, const FileTable& table, const PageLayout& layout, int page,
              bool showDates) {
    // Without the clearing, a shorter page would leave lines of the previous one standing.
    console.clearWindow(FIRST_ENTRY_ROW, 0, LAST_ENTRY_ROW, ENTRY_AREA_RIGHT,
                        console.colours.interior);
    if (table.size() == 0) {
        console.showRecord(NO_FILES);
        return;
    }
    for (int slot = 0; slot < layout.entriesOn(page); ++slot) {
        showEntry(console, table, layout, {page, slot}, showDates);
    }
}

RETKA_MODULE_NAMESPACE_END
