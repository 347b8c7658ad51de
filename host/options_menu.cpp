/*
 * Draws a boxed list straight into the machine's video memory and runs a key loop over it until an
 * item is chosen or the list is left. pickFromList does this for any list of strings;
 * runOptionsMenu gives it qv's own entries and turns the index into an OptionsChoice, and
 * functionCodeFor gives the code for the choices that return to the module. Two helpers work by
 * their lifetime: SavedScreen puts the covered cells back when destroyed, and Painter calls touch
 * once its drawing is done.
 */
#include "host/options_menu.h"

#include <algorithm>
#include <array>

namespace retka::host {

namespace {

// clang-format off
enum : uint8_t { TOP_LEFT = 0xC9, TOP_RIGHT = 0xBB, BOTTOM_LEFT = 0xC8, BOTTOM_RIGHT = 0xBC,
                 HORIZONTAL = 0xCD, VERTICAL = 0xBA };
constexpr const char* HELP = "Esc: Back";
// clang-format on

class Painter {
public:
    explicit Painter(platform::Video& video)
        : video_(video), screen_(video.at(video.displaySegment())) {}
    // One touch at the end covers all the cells written through this Painter.
    ~Painter() { video_.touch(); }
    void put(int row, int column, uint8_t ch, uint8_t attribute) {
        // Cells outside the screen are dropped, so a list too tall or too wide is cut off and
        // never written outside the 80 by 25 cells.
        if (row < 0 || row >= 25 || column < 0 || column >= 80) return;
        // A cell is two bytes, the character and then its attribute: row 2, column 3 starts at
        // byte (2 * 80 + 3) * 2 = 326.
        screen_[(row * 80 + column) * 2] = ch;
        screen_[(row * 80 + column) * 2 + 1] = attribute;
    }
    void text(int row, int column, const std::string& text, uint8_t attribute) {
        for (size_t i = 0; i < text.size(); ++i) {
            put(row, column + static_cast<int>(i), static_cast<uint8_t>(text[i]), attribute);
        }
    }
    void box(int top, int left, int bottom, int right, const MenuColours& colours) {
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                bool edgeRow = row == top || row == bottom;
                bool edgeColumn = column == left || column == right;
                uint8_t glyph = ' ';
                if (edgeRow && edgeColumn) {
                    glyph = row == top ? (column == left ? TOP_LEFT : TOP_RIGHT)
                                       : (column == left ? BOTTOM_LEFT : BOTTOM_RIGHT);
                } else if (edgeRow) {
                    glyph = HORIZONTAL;
                } else if (edgeColumn) {
                    glyph = VERTICAL;
                }
                // The blank glyph doubles as the mark of an inner cell. Writing it also clears
                // what stood under the box.
                put(row, column, glyph, glyph == ' ' ? colours.interior : colours.border);
            }
        }
    }

private:
    platform::Video& video_;
    uint8_t* screen_;
};

char upper(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
}

// What the list covers, put back on every way out of it.
class SavedScreen {
public:
    explicit SavedScreen(platform::Video& video)
        : video_(video), cells_(video.at(video.displaySegment())), saved_(cells_, cells_ + BYTES) {}
    ~SavedScreen() {
        std::copy(saved_.begin(), saved_.end(), cells_);
        video_.touch();
    }
    // A copy would write the saved cells back a second time, at its own end.
    SavedScreen(const SavedScreen&) = delete;
    SavedScreen& operator=(const SavedScreen&) = delete;

private:
    static constexpr size_t BYTES = platform::Video::ROWS * platform::Video::COLUMNS * 2;
    platform::Video& video_;
    uint8_t* cells_;
    std::vector<uint8_t> saved_;
};

} // namespace

int pickFromList(platform::Machine& machine, const MenuColours& colours, const std::string& title,
                 const std::vector<std::string>& items, int current) {
    // An empty list gives -1 like Esc; the clamp and the remainders below need at least one item.
    if (items.empty()) return -1;
    size_t widest = std::max(title.size(), std::string(HELP).size());
    for (const auto& item : items) widest = std::max(widest, item.size());
    // The 6 columns are a border and two blanks on each side. The 5 rows are the two borders, a
    // blank above and below the items, and the help line: six items take 11 rows and start at row
    // (25 - 11) / 2 = 7.
    const int width = static_cast<int>(widest) + 6;
    const int height = static_cast<int>(items.size()) + 5;
    const int top = (25 - height) / 2, left = (80 - width) / 2;
    const int count = static_cast<int>(items.size());
    current = std::clamp(current, 0, count - 1);
    // Taken before the first painting, or it would save the list itself.
    const SavedScreen under(machine.video);
    // Bit 5 of the start line, the high byte, turns the PC's text cursor off.
    machine.video.setCursorShape(0x2000);
    for (;;) {
        {
            // The inner block ends the Painter, and so calls touch, before the wait for a key.
            Painter paint(machine.video);
            paint.box(top, left, top + height - 1, left + width - 1, colours);
            paint.text(top, left + (width - static_cast<int>(title.size())) / 2, title,
                       colours.interior);
            for (int i = 0; i < count; ++i) {
                std::string line = items[i];
                // Padded to the full width so that the highlight forms an even bar.
                line.resize(widest, ' ');
                paint.text(top + 2 + i, left + 3, line,
                           i == current ? colours.highlight : colours.interior);
                if (i != current) {
                    // Flipping the intensity bit marks the letter that chooses the item: 0x17
                    // becomes 0x1F. The current line keeps its plain highlight.
                    paint.put(top + 2 + i, left + 3, static_cast<uint8_t>(line[0]),
                              colours.interior ^ 0x08);
                }
            }
            paint.text(top + height - 2, left + 3, HELP, colours.interior);
        }
        platform::KeyCode key = machine.keyboard.read();
        char ch = static_cast<char>(key & 0xFF);
        uint8_t scan = static_cast<uint8_t>(key >> 8);
        if (key == 0 || ch == 0x1B) return -1; // Esc, or the keyboard has gone
        if (ch == 0x0D) return current;
        // Adding count - 1 steps back without going negative: from item 0 of six, (0 + 5) % 6 is
        // 5, the last.
        if (ch == 0 && scan == 0x48) current = (current + count - 1) % count;
        if (ch == 0 && scan == 0x50) current = (current + 1) % count;
        if (ch > ' ') {
            // A letter chooses at once, without Enter, and the first item with that initial wins;
            // qv's own entries all begin with different letters.
            for (int i = 0; i < count; ++i) {
                if (upper(items[i][0]) == upper(ch)) return i;
            }
        }
    }
}

OptionsChoice runOptionsMenu(platform::Machine& machine, const MenuColours& colours,
                             const std::string& sourceName, const std::string& targetName) {
    // clang-format off
    static constexpr std::array<OptionsChoice, 6> CHOICES = {
        OptionsChoice::MainMenu, OptionsChoice::Utilities, OptionsChoice::Configuration,
        OptionsChoice::SourceProgram, OptionsChoice::TargetProgram, OptionsChoice::Quit};
    // clang-format on
    const std::vector<std::string> items = {"Main Menu",
                                            "Utilities",
                                            "Configuration",
                                            "Source Program: " + sourceName,
                                            "Target Program: " + targetName,
                                            "Quit qv"};
    int chosen = pickFromList(machine, colours, " qv Options ", items, 0);
    // Esc counts as Main Menu. The index goes straight into CHOICES, so items and CHOICES must
    // stay in the same order.
    return chosen < 0 ? OptionsChoice::MainMenu : CHOICES[static_cast<size_t>(chosen)];
}

uint16_t functionCodeFor(OptionsChoice choice) {
    switch (choice) {
    case OptionsChoice::MainMenu: return 3;
    case OptionsChoice::Utilities: return 10;
    case OptionsChoice::Configuration: return 11;
    default: break;
    }
    return 0;
}

} // namespace retka::host
