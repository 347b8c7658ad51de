// The dictionary as the decoder keeps it: one text of every entry in code order, with an
// offset and a length per code. The backspace-underscore pair sits just before the "nt" of
// code 2Dh, so that opening a file only has to point that one code at one or the other.
#pragma once

#include "module/compress/compressed_format.h"

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr size_t DICTIONARY_TEXT_SIZE = 643;

struct DictionaryEntry {
    uint16_t offset = 0;
    uint8_t length = 0; // 0 for the escapes
};
using DictionaryEntries = std::array<DictionaryEntry, 256>;

struct StoredDictionary {
    std::array<char, DICTIONARY_TEXT_SIZE> text{};
    DictionaryEntries withUnderline{}; // every version but 1
    DictionaryEntries withNt{};        // version 1
};

constexpr size_t storedTextSize() {
    size_t size = UNDERLINE_PAIR.size();
    for (auto text : CODE_TEXT) size += text.size();
    return size;
}
static_assert(storedTextSize() == DICTIONARY_TEXT_SIZE);

constexpr StoredDictionary storeDictionary() {
    StoredDictionary stored;
    size_t end = 0;
    auto append = [&](std::string_view piece) {
        for (char ch : piece) stored.text[end++] = ch;
    };
    for (unsigned code = 0; code < 256; ++code) {
        if (code == CODE_UNDERLINE) {
            stored.withUnderline[code] = {static_cast<uint16_t>(end),
                                          static_cast<uint8_t>(UNDERLINE_PAIR.size())};
            append(UNDERLINE_PAIR);
        }
        DictionaryEntry entry{static_cast<uint16_t>(end),
                              static_cast<uint8_t>(CODE_TEXT[code].size())};
        stored.withNt[code] = entry;
        if (code != CODE_UNDERLINE) stored.withUnderline[code] = entry;
        append(CODE_TEXT[code]);
    }
    return stored;
}

inline constexpr StoredDictionary DICTIONARY = storeDictionary();

constexpr const DictionaryEntries& dictionaryEntries(uint8_t version) {
    return version == VERSION_WITH_NT ? DICTIONARY.withNt : DICTIONARY.withUnderline;
}

RETKA_MODULE_NAMESPACE_END
