#include "host/options_menu.h"

#include <array>
#include <cstring>

namespace retka::host {

namespace {

struct OptionsItem {
    OptionsChoice choice;
    char letter;
    const char* text;
};

// clang-format off
constexpr std::array<OptionsItem, 4> ITEMS = {{
    {OptionsChoice::MainMenu,      'M', "Main Menu      "},
    {OptionsChoice::Utilities,     'U', "Utilities      "},
    {OptionsChoice::Configuration, 'C', "Configuration  "},
    {OptionsChoice::Quit,          'Q', "Quit qv        "},
}};
constexpr uint8_t TOP = 8, LEFT = 30, BOTTOM = 16, RIGHT = 50;
constexpr const char* TITLE = " qv Options ";
constexpr const char* HELP = "Esc: Main Menu";
// clang-format on

class Painter {
public:
    explicit Painter(platform::Video& video) : video_(video), screen_(video.at(video.displaySegment())) {}
    void put(int row, int column, uint8_t ch, uint8_t attribute) {
        screen_[(row * 80 + column) * 2] = ch;
        screen_[(row * 80 + column) * 2 + 1] = attribute;
    }
    void text(int row, int column, const char* text, uint8_t attribute) {
        for (size_t i = 0; text[i] != 0; ++i) {
            put(row, column + static_cast<int>(i), static_cast<uint8_t>(text[i]), attribute);
        }
    }
    void done() { video_.touch(); }

private:
    platform::Video& video_;
    uint8_t* screen_;
};

void drawMenu(platform::Machine& machine, size_t current, uint8_t interior, uint8_t border,
              uint8_t highlight) {
    Painter paint(machine.video);
    for (int row = TOP; row <= BOTTOM; ++row) {
        for (int column = LEFT; column <= RIGHT; ++column) {
            bool top = row == TOP, bottom = row == BOTTOM, side = column == LEFT || column == RIGHT;
            uint8_t glyph = ' ';
            if ((top || bottom) && side) {
                glyph = top ? (column == LEFT ? 0xC9 : 0xBB) : (column == LEFT ? 0xC8 : 0xBC);
            } else if (top || bottom) {
                glyph = 0xCD;
            } else if (side) {
                glyph = 0xBA;
            }
            paint.put(row, column, glyph, glyph == ' ' ? interior : border);
        }
    }
    paint.text(TOP, LEFT + (RIGHT - LEFT + 1 - static_cast<int>(std::strlen(TITLE))) / 2, TITLE, interior);
    for (size_t i = 0; i < ITEMS.size(); ++i) {
        int row = TOP + 2 + static_cast<int>(i);
        paint.text(row, LEFT + 3, ITEMS[i].text, i == current ? highlight : interior);
        if (i != current) paint.put(row, LEFT + 3, static_cast<uint8_t>(ITEMS[i].text[0]), interior ^ 0x08);
    }
    paint.text(BOTTOM - 1, LEFT + 3, HELP, interior);
    paint.done();
    machine.video.setCursorShape(0x2000);
}

} // namespace

OptionsChoice runOptionsMenu(platform::Machine& machine, uint8_t interior, uint8_t border,
                             uint8_t highlight) {
    size_t current = 0;
    for (;;) {
        drawMenu(machine, current, interior, border, highlight);
        platform::KeyCode key = machine.keyboard.read();
        uint8_t ch = static_cast<uint8_t>(key & 0xFF);
        uint8_t scan = static_cast<uint8_t>(key >> 8);
        if (key == 0) return OptionsChoice::Quit; // the keyboard is gone
        if (ch == 0x1B) return OptionsChoice::MainMenu;
        if (ch == 0x0D) return ITEMS[current].choice;
        if (ch == 0 && scan == 0x48) current = (current + ITEMS.size() - 1) % ITEMS.size();
        if (ch == 0 && scan == 0x50) current = (current + 1) % ITEMS.size();
        for (const auto& item : ITEMS) {
            if (ch == item.letter || ch == item.letter + ('a' - 'A')) return item.choice;
        }
    }
}

uint16_t functionCodeFor(OptionsChoice choice) {
    switch (choice) {
    case OptionsChoice::MainMenu: return 3;
    case OptionsChoice::Utilities: return 10;
    case OptionsChoice::Configuration: return 11;
    case OptionsChoice::Quit: break;
    }
    return 0;
}

} // namespace retka::host
