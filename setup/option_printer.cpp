// F. Set printer options: lines per page, characters per line, continuous paper.
#include "console/console_keys.h"
#include "setup/options.h"

namespace retka::setup {
namespace {

// Shared by all three values, so they line up under each other in rows 12 to 14.
constexpr int VALUE_COLUMN = 69;
constexpr int FIELD_WIDTH = 3;

std::string field(long value) {
    return console::numberText(value, FIELD_WIDTH);
}

// Edits one count until Esc or 1-255.
void editCount(console::Screen& screen, int row, SettingsBlock& block, size_t initField) {
    for (;;) {
        // Read anew on each round, so after a refused entry the field offers the stored count
        // again.
        const long old = settings::initByte(block, initField);
        const console::FieldResult entered =
            console::editNumber(screen, row, VALUE_COLUMN, FIELD_WIDTH, field(old));
        // The setting is a single byte, so 255 is the most it can hold; without this check 256
        // would be cut to 0 by the cast.
        if (entered.accepted && entered.value >= 1 && entered.value <= 255)
            settings::setInitByte(block, initField, static_cast<uint8_t>(entered.value));
        // Two ways out: Esc, with the block untouched, or a count in range, which has just been
        // stored. Anything else falls through to the notice and another try.
        if (!entered.accepted || (entered.value >= 1 && entered.value <= 255)) {
            // Shows what the block holds now, which covers both cases: the new count, or the old
            // one after Esc.
            screen.put(row, VALUE_COLUMN, field(settings::initByte(block, initField)),
                       console::ATTR_REVERSE);
            return;
        }
        // Only refused counts get here, so one below 256 must be under 1. For example, 300 gives
        // the maximum message and 0 the other.
        notice(screen, 16, 49, entered.value >= 256 ? " Maximum is 255 " : "  Must be > 0   ");
    }
}

// "NO " has a trailing blank so that it covers the last letter of an earlier "YES".
void showPaper(console::Screen& screen, const SettingsBlock& block) {
    screen.put(14, VALUE_COLUMN,
               settings::initByte(block, settings::INIT_CONTINUOUS_PAPER) ? "YES" : "NO ",
               console::ATTR_REVERSE);
}

} // namespace

// The three settings are edited in a fixed order and go into the block one by one, so the final
// question decides only whether to go round again. A No keeps what was already stored.
void setPrinterOptions(Setup& setup) {
    console::Screen& screen = setup.screen;
    SettingsBlock& block = setup.state.block;
    const console::SavedRegion under = screen.save(10, 40, 16, 73);
    screen.clear(10, 40, 16, 73);
    screen.box(10, 40, 16, 73, console::Frame::Double);
    screen.put(10, 46, " Set Printer Options ", console::ATTR_REVERSE);
    screen.put(12, 43, "Lines to Print Per Page:");
    screen.put(13, 43, "Characters per Line:    ");
    screen.put(14, 43, "Continuous Paper (Y/N)  ");
    for (;;) {
        screen.put(12, VALUE_COLUMN,
                   field(settings::initByte(block, settings::INIT_LINES_PER_PAGE)),
                   console::ATTR_REVERSE);
        screen.put(13, VALUE_COLUMN,
                   field(settings::initByte(block, settings::INIT_CHARS_PER_LINE)),
                   console::ATTR_REVERSE);
        showPaper(screen, block);
        screen.put(16, 49, " Enter: Accept  ");
        editCount(screen, 12, block, settings::INIT_LINES_PER_PAGE);
        editCount(screen, 13, block, settings::INIT_CHARS_PER_LINE);
        screen.moveCursor(14, VALUE_COLUMN);
        screen.showCursor();
        // Y and N, in either case, set the byte to 1 or 0. Enter and Esc both keep the present
        // setting, and other keys are ignored.
        for (;;) {
            const console::KeyCode key = screen.readKey();
            const char c = console::upperCase(console::keyCharacter(key));
            if (c == 'Y' || c == 'N')
                settings::setInitByte(block, settings::INIT_CONTINUOUS_PAPER, c == 'Y' ? 1 : 0);
            if (c == 'Y' || c == 'N' || key == console::KEY_ENTER || key == console::KEY_ESC) break;
        }
        screen.hideCursor();
        showPaper(screen, block);
        // Cancel ends the option just as Yes does. The question covers the Enter hint, which the
        // next round draws again.
        if (ask(screen, 16, 49, "  Okay? (Y/N)  ") != console::Answer::No) break;
    }
    screen.restore(under);
}

} // namespace retka::setup
