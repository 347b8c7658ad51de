// The block converters: a block of a word processor's file becomes the text the matcher sees.
// Function codes and their parameters become 00h (ignorable, and hidden by the viewer), CR, LF
// and the sentinel value stay, TAB becomes a blank, extended characters become PC characters.
// Every converter works in place and carries its state from one block to the next, so that the
// file scan can keep the state at the start of each block and convert any block again alone.
#pragma once

#include "module/build_options.h"
#include "module/search/formats/file_type.h"

#include <cstdint>
#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

// The state at a block boundary: the per-block state byte, and for the converters of control
// mode FEh a further 16-bit value.
struct ConverterState {
    uint8_t phase = 0;
    uint16_t value = 0;

    friend constexpr bool operator==(const ConverterState&, const ConverterState&) = default;
};

// The state at the start of the file's text.
constexpr ConverterState initialConverterState(const FileType& type) {
    return ConverterState{type.initialState, 0};
}

// Converts the block in place. On entry the state is the state at the block's first byte, on
// return the state at the byte after its last. A file type without a converter is left alone.
void convertBlock(const FileType& type, ConverterState& state, std::span<uint8_t> block);

RETKA_MODULE_NAMESPACE_END
