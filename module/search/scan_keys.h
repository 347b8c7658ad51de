// The keys a search listens to while it runs: the keyboard is polled, not waited on, at every
// buffer switch and every word hit. All keys typed since the last poll are read; only the last
// one counts.
#pragma once

#include "module/frame/console.h"
#include "module/search/block_source.h"

RETKA_MODULE_NAMESPACE_BEGIN

// What one key asks of the search: Esc stops, F, f, Alt-F or F10 the next file, D, d or Alt-D
// skips the rest of the directory; any other key nothing.
KeyPoll scanKeyMeaning(KeyCode key);

// Empties the keyboard buffer and answers for the last key read.
KeyPoll pollScanKeys(Console& console);

RETKA_MODULE_NAMESPACE_END
