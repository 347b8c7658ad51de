#include "settings/delivered_block.h"

#include <array>

#include "settings/buffer_size.h"
#include "settings/catalogue.h"
#include "settings/key_codes.h"
#include "settings/key_names.h"
#include "settings/profile_slots.h"

namespace retka::settings {
namespace {

// Alt-R rather than a function key: terminals pass Alt-letter through as Esc + letter, and few
// shell programs bind it.
constexpr uint16_t DELIVERED_COMMAND_KEY = KEY_ALT_R;
constexpr uint8_t DELIVERED_INTERIOR = 0x1F;  // bright white on blue
constexpr uint8_t DELIVERED_BORDER = 0x1E;    // yellow on blue
constexpr uint8_t DELIVERED_HIGHLIGHT = 0x70; // black on grey
// The largest the setup program accepts: a search reads its files in blocks of this size (a
// third of it), and fewer, larger reads are most of a long search's speed.
constexpr uint16_t DELIVERED_BUFFER_K = 180;
constexpr uint8_t DELIVERED_LINES_PER_PAGE = 66; // 11 inches at 6 lines per inch
constexpr uint8_t DELIVERED_CHARS_PER_LINE = 80;
constexpr uint8_t DELIVERED_CONTINUOUS = 1;
constexpr uint8_t DELIVERED_STARTUP_MODE = 0; // run the module at once, not resident
constexpr uint16_t DELIVERED_MAX_FILES = 300;
constexpr uint8_t DELIVERED_SOUND = 1;

// Only "ASCII (editor)" selected; it is both source and target.
constexpr std::array<int16_t, 2> DELIVERED_SELECTION = {0, NO_PROGRAM};
constexpr int16_t DELIVERED_PROGRAM = 0;

} // namespace

SettingsBlock deliveredSettingsBlock() {
    SettingsBlock block{};
    setBlockWord(block, BLOCK_COMMAND_KEY, DELIVERED_COMMAND_KEY);
    setCommandKeyName(block, keyName(DELIVERED_COMMAND_KEY));
    setInitByte(block, INIT_INTERIOR_COLOUR, DELIVERED_INTERIOR);
    setInitByte(block, INIT_BORDER_COLOUR, DELIVERED_BORDER);
    setInitByte(block, INIT_HIGHLIGHT_COLOUR, DELIVERED_HIGHLIGHT);
    setInitWord(block, INIT_BUFFER_PARAGRAPHS, bufferParagraphsFromK(DELIVERED_BUFFER_K));
    setInitByte(block, INIT_LINES_PER_PAGE, DELIVERED_LINES_PER_PAGE);
    setInitByte(block, INIT_CHARS_PER_LINE, DELIVERED_CHARS_PER_LINE);
    setInitByte(block, INIT_CONTINUOUS_PAPER, DELIVERED_CONTINUOUS);
    setInitByte(block, INIT_EXTENSION_FILTERING, FILTER_TEXT_FILES);
    setInitByte(block, INIT_STARTUP_MODE, DELIVERED_STARTUP_MODE);
    setInitWord(block, INIT_MAX_FILES, DELIVERED_MAX_FILES);
    setInitByte(block, INIT_SOUND, DELIVERED_SOUND);
    auto table = deliveredProfileTable();
    fillProfileSlots(block, table, DELIVERED_SELECTION, DELIVERED_PROGRAM, DELIVERED_PROGRAM);
    return block;
}

} // namespace retka::settings
