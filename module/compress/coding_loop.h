// The coding loop of the compressor: the decisions that turn one source block into codes.
#pragma once

#include "module/compress/code_writer.h"

RETKA_MODULE_NAMESPACE_BEGIN

// `text` holds `length` bytes of source, then the end mark 1Ah, then at least seven more
// bytes. Capitals are turned to lower case in the block as the coding reaches them.
void codeBlock(uint8_t* text, size_t length, CodeWriter& writer);

// The case setting U: every letter A-Z and a-z is inverted before coding.
void invertLetters(std::span<uint8_t> text);

RETKA_MODULE_NAMESPACE_END
