/*
 * Hands a block to the one converter its file type names. Block and state go through by reference,
 * so the phase that converter leaves behind is what the next block starts from.
 */
#include "module/search/formats/converter.h"

#include "module/search/formats/converter_rules.h"

RETKA_MODULE_NAMESPACE_BEGIN

void convertBlock(const FileType& type, ConverterState& state, std::span<uint8_t> block) {
    switch (type.converter) {
    case ConverterKind::None: return;
    case ConverterKind::ThreeByteSequences: return convertThreeByteSequences(type, state, block);
    case ConverterKind::WordPerfect5: return convertWordPerfect5(type, state, block);
    case ConverterKind::MultiMate: return convertMultiMate(type, state, block);
    case ConverterKind::LotusRecords: return convertLotusRecords(type, state, block);
    case ConverterKind::LeadInPattern: return convertLeadInPattern(type, state, block);
    }
}

RETKA_MODULE_NAMESPACE_END
