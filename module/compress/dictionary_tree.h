// The compressor's lookup structure: for each letter a to y the code of the single letter
// (none for q) and a tree of continuations, so that the longest dictionary entry at a text
// position is found in one walk. It holds the entries that begin with a lower-case letter,
// as version 3 reads them, except "nt" and a blank (2Bh), which the compressor never writes.
#pragma once

#include "module/compress/compressed_format.h"

RETKA_MODULE_NAMESPACE_BEGIN

struct DictionaryMatch {
    uint8_t code = 0;
    uint8_t length = 0; // 0: no entry begins here
};

// The longest entry that the text at `text` begins with. The text must end with a byte
// that no entry holds (the block's end mark does).
DictionaryMatch longestDictionaryMatch(const uint8_t* text);

RETKA_MODULE_NAMESPACE_END
