// The screen texts of compressed files and what is shown when decoding or coding fails.
// Every build carries the version message; the rest belongs to the full build.
#pragma once

#include "module/frame/console.h"

RETKA_MODULE_NAMESPACE_BEGIN

enum class DecodeOutcome : uint8_t;
enum class EncodeOutcome : uint8_t;

// Pauses after the messages, in clock ticks.
inline constexpr int VERSION_MESSAGE_TICKS = 54; // three lines to read
inline constexpr int ERROR_MESSAGE_TICKS = 36;

// The beep, then the three lines from row 10, column 0, and a pause.
void showVersionRefusal(Console& console);

// What a failed decode shows: the version message, the decompression error, or (for an
// invalid code) only a beep. A read failure shows nothing: its prompt has been answered.
void reportDecodeFailure(Console& console, DecodeOutcome outcome);

// What a refused or failed coding shows; nothing for a write the user stopped.
void reportEncodeFailure(Console& console, EncodeOutcome outcome);

RETKA_MODULE_NAMESPACE_END
