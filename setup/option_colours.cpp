// D. Change colours: the arrows and PgUp/PgDn step the three colours, a sample box shows them.
#include "console/console_keys.h"
#include "setup/options.h"

#include <array>

namespace retka::setup {
namespace {

// The box covers rows 8 to 23 and columns 12 to 68; the sample below, rows 16 to 21 and columns 20
// to 59, has to stay inside it.
constexpr int BOX_TOP = 8, BOX_LEFT = 12, BOX_WIDTH = 57, BOX_HEIGHT = 16;
constexpr int SAMPLE_TOP = 16, SAMPLE_LEFT = 20, SAMPLE_WIDTH = 40, SAMPLE_HEIGHT = 6;

// Text attribute bytes: the character colour in the low four bits, the background in bits 4 to 6
// and blinking in bit 7.
struct Colours {
    uint8_t interior, border, highlight;
};

// The character colour runs 0-15 and wraps without touching the background.
constexpr uint8_t nextCharacterColour(uint8_t attribute) {
    // Adding 1 to 1Fh carries into the background and gives 20h; taking 10h off again leaves 10h,
    // character colour 0 on the same background.
    uint8_t next = static_cast<uint8_t>(attribute + 1);
    if ((next & 0x0F) == 0) next = static_cast<uint8_t>(next - 0x10);
    return next;
}
// The background runs 0-7; blinking stays off.
constexpr uint8_t nextBackground(uint8_t attribute) {
    // 70h + 10h is 80h, and the mask drops bit 7 to give 00h. The low four bits pass through, so
    // the character colour stays.
    return static_cast<uint8_t>((attribute + 0x10) & 0x7F);
}
static_assert(nextCharacterColour(0x1F) == 0x10);
static_assert(nextBackground(0x70) == 0x00);

// clang-format off
struct ColourKey {
    console::KeyCode key;
    // Indexes the pointer array in changeColours, so the two orders must agree.
    int colour;       // 0 interior, 1 border, 2 highlight
    bool background;
};
// In each pair the first key steps the characters and the second the background, as the key table
// in drawFrame tells the user. Change both together.
constexpr std::array<ColourKey, 6> COLOUR_KEYS = {{
    {console::KEY_LEFT,  0, false}, {console::KEY_RIGHT, 0, true},
    {console::KEY_UP,    1, false}, {console::KEY_DOWN,  1, true},
    {console::KEY_PGUP,  2, false}, {console::KEY_PGDN,  2, true},
}};
// clang-format on

void drawSample(console::Screen& screen, const Colours& c) {
    // Corners are inclusive, hence the -1: 16 + 6 - 1 makes row 21 the bottom. The border text is
    // put after the box because it lies on the bottom frame line.
    const int bottom = SAMPLE_TOP + SAMPLE_HEIGHT - 1, right = SAMPLE_LEFT + SAMPLE_WIDTH - 1;
    screen.clear(SAMPLE_TOP, SAMPLE_LEFT, bottom, right, c.interior);
    screen.box(SAMPLE_TOP, SAMPLE_LEFT, bottom, right, console::Frame::Single, c.border);
    screen.put(SAMPLE_TOP + 2, SAMPLE_LEFT + 10, "Interior Characters", c.interior);
    screen.put(SAMPLE_TOP + 3, SAMPLE_LEFT + 11, "H i g h l i g h t", c.highlight);
    screen.put(bottom, SAMPLE_LEFT + 11, " Border Characters ", c.border);
}

void drawFrame(console::Screen& screen) {
    const int bottom = BOX_TOP + BOX_HEIGHT - 1, right = BOX_LEFT + BOX_WIDTH - 1;
    screen.clear(BOX_TOP, BOX_LEFT, bottom, right);
    screen.box(BOX_TOP, BOX_LEFT, bottom, right, console::Frame::Double);
    screen.put(BOX_TOP, BOX_LEFT + 21, " SELECT COLORS ", console::ATTR_REVERSE);
    screen.put(BOX_TOP + 1, BOX_LEFT + 9, "Use the following keys to change colors");
    screen.put(BOX_TOP + 3, BOX_LEFT + 19, "Characters   Background");
    // In the PC character set 1Bh and 1Ah are the left and right arrows, and 18h and 19h below are
    // up and down.
    screen.put(BOX_TOP + 4, BOX_LEFT + 6, "Interior          \x1B            \x1A");
    screen.put(BOX_TOP + 5, BOX_LEFT + 6, "Border            \x18            \x19");
    screen.put(BOX_TOP + 6, BOX_LEFT + 6, "Highlight        PgUp         PgDn");
    screen.put(bottom, BOX_LEFT + 4, " Esc: Cancel ");
    screen.put(bottom, right - 18, " Enter: Accept ");
}

} // namespace

// Works directly on the colours in the settings block. Enter therefore only has to leave the loop,
// while Esc has to put the old values back.
void changeColours(Setup& setup) {
    console::Screen& screen = setup.screen;
    SettingsBlock& block = setup.state.block;
    uint8_t* colour[3] = {&block[settings::initBlockOffset + settings::INIT_INTERIOR_COLOUR],
                          &block[settings::initBlockOffset + settings::INIT_BORDER_COLOUR],
                          &block[settings::initBlockOffset + settings::INIT_HIGHLIGHT_COLOUR]};
    // Copies of the values, not pointers, so they survive the changes and can be restored on Esc.
    const Colours found{*colour[0], *colour[1], *colour[2]};
    // Must come before drawFrame, or the restore at the end would bring back the dialog instead of
    // what was under it.
    const console::SavedRegion under =
        screen.save(BOX_TOP, BOX_LEFT, BOX_TOP + BOX_HEIGHT - 1, BOX_LEFT + BOX_WIDTH - 1);
    drawFrame(screen);
    for (;;) {
        // Redrawn on each round from the block, so a colour step shows at once.
        drawSample(screen, {*colour[0], *colour[1], *colour[2]});
        const console::KeyCode key = screen.readKey();
        if (key == console::KEY_ENTER) break;
        if (key == console::KEY_ESC) {
            *colour[0] = found.interior;
            *colour[1] = found.border;
            *colour[2] = found.highlight;
            break;
        }
        // A key that is not in the table changes nothing, and the loop waits for the next one.
        for (const ColourKey& k : COLOUR_KEYS) {
            if (k.key != key) continue;
            uint8_t& c = *colour[k.colour];
            c = k.background ? nextBackground(c) : nextCharacterColour(c);
        }
    }
    // Both Enter and Esc end up here, so the screen below comes back either way.
    screen.restore(under);
}

} // namespace retka::setup
