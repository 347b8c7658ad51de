/*
 * Turns the outcome of decoding or coding into what the user sees: the outcome's number picks a
 * row of a table, and the row says whether to beep, which lines to show and how long to wait. The
 * version refusal can also be shown directly, without an outcome, which is all that the smaller
 * builds compile.
 */
#include "module/compress/compress_texts.h"

#include <span>

#if RETKA_BUILD_LEVEL == 0
#include "module/compress/decoder.h"
#include "module/compress/encoder.h"
#endif

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// clang-format off
constexpr ScreenText VERSION_REFUSAL[] = {
    {10, 0, "Compressed file cannot be decoded by this release of"},
    {11, 0, " decompression module.  Either the file is invalid or"},
    {12, 0, " the version number of the compressed file is too advanced."},
};
// clang-format on
static_assert(std::size(VERSION_REFUSAL) == 3);

void showLines(Console& console, std::span<const ScreenText> lines, int ticks) {
    console.beep();
    for (const auto& line : lines) console.showRecord(line);
    console.waitTicks(ticks);
}

} // namespace

void showVersionRefusal(Console& console) {
    showLines(console, VERSION_REFUSAL, VERSION_MESSAGE_TICKS);
}

#if RETKA_BUILD_LEVEL == 0

namespace {

// clang-format off
constexpr ScreenText DECOMPRESSION_ERROR[] = {{12, 10, "ERROR during decompression! Please contact Holvane!"}};
// A length that the header's 24 bits cannot hold is refused rather than written wrong.
constexpr ScreenText SOURCE_TOO_LARGE[]    = {{12, 5, "File too large to compress (16 MB or more)."}};
constexpr ScreenText TARGET_TOO_LARGE[]    = {{12, 5, "Compressed file would reach 16 MB: not compressed."}};

// What each outcome shows: the beep, the lines and the pause; nothing where no beep.
struct Notice {
    // Also the switch for the whole row: without it, lines and ticks are ignored.
    bool beep;
    std::span<const ScreenText> lines;
    int ticks;
};
// Indexed by the outcome's number, so the rows must stand in the order of the enumerators.
// INVALID_CODE has a beep but neither lines nor ticks, so it sounds and returns at once.
constexpr Notice DECODE_NOTICES[] = {
    /* READY           */ {false, {}, 0},
    /* FINISHED        */ {false, {}, 0},
    /* VERSION_REFUSED */ {true, VERSION_REFUSAL, VERSION_MESSAGE_TICKS},
    /* INPUT_ENDED     */ {true, DECOMPRESSION_ERROR, ERROR_MESSAGE_TICKS},
    /* INVALID_CODE    */ {true, {}, 0},
    /* READ_FAILED     */ {false, {}, 0},
};
// Compares the number of rows with the last name only; two rows in the wrong order would still
// compile. A new outcome goes before READ_FAILED, with its row in the same place.
static_assert(std::size(DECODE_NOTICES) == static_cast<size_t>(DecodeOutcome::READ_FAILED) + 1);
constexpr Notice ENCODE_NOTICES[] = {
    /* DONE             */ {false, {}, 0},
    /* SOURCE_TOO_LARGE */ {true, SOURCE_TOO_LARGE, ERROR_MESSAGE_TICKS},
    /* TARGET_TOO_LARGE */ {true, TARGET_TOO_LARGE, ERROR_MESSAGE_TICKS},
    /* WRITE_STOPPED    */ {false, {}, 0},
};
static_assert(std::size(ENCODE_NOTICES) == static_cast<size_t>(EncodeOutcome::WRITE_STOPPED) + 1);
// clang-format on

void show(Console& console, const Notice& notice) {
    if (!notice.beep) return;
    console.beep();
    for (const auto& line : notice.lines) console.showRecord(line);
    if (notice.ticks > 0) console.waitTicks(notice.ticks);
}

} // namespace

// The number is used as an index without a range check, so it must be a named outcome. READY and
// FINISHED have silent rows, so a caller may pass them too.
void reportDecodeFailure(Console& console, DecodeOutcome outcome) {
    show(console, DECODE_NOTICES[static_cast<size_t>(outcome)]);
}

void reportEncodeFailure(Console& console, EncodeOutcome outcome) {
    show(console, ENCODE_NOTICES[static_cast<size_t>(outcome)]);
}

#endif

RETKA_MODULE_NAMESPACE_END
