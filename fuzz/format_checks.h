// What the fuzz targets hold the document formats to, shared with the tests that replay the
// inputs the fuzzers once found failing.
#pragma once

#include "module/search/formats/file_format.h"
#include "settings/catalogue.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace retka::fuzz {

using namespace retka::module;

// The profile fields the module reads, from a delivered catalogue entry.
inline CurrentProfile fuzzProfile(const settings::Profile& entry, bool showControlCharacters) {
    CurrentProfile profile;
    profile.programCode = entry.programCode();
    profile.headerLength = entry.headerLength();
    profile.lineEndCount = entry.byte(settings::PROFILE_LINE_END_COUNT);
    for (size_t i = 0; i < profile.lineEndCodes.size(); ++i) {
        profile.lineEndCodes[i] = entry.byte(settings::PROFILE_LINE_END_CODES + i);
    }
    profile.paragraphEndCount = entry.byte(settings::PROFILE_PARAGRAPH_END_COUNT);
    for (size_t i = 0; i < profile.paragraphEndCodes.size(); ++i) {
        profile.paragraphEndCodes[i] = entry.byte(settings::PROFILE_PARAGRAPH_END_CODES + i);
    }
    profile.diskFormat = entry.byte(settings::PROFILE_DISK_FORMAT);
    profile.displayControl =
        showControlCharacters ? 1 : entry.byte(settings::PROFILE_CONTROL_CHARS);
    return profile;
}

// Input: a byte that chooses the program code, two bytes of the profile's header length, then
// the file. Whatever the bytes, the rule ends, and the text it gives lies inside the file.
inline bool headerRuleKeepsToTheFile(const uint8_t* data, size_t size) {
    if (size < 3) return true;
    constexpr uint8_t CODES[] = {0x14, 0x06, 0x16, 0x0C, 0x07, 0x02};
    uint8_t programCode = CODES[data[0] % sizeof CODES];
    auto headerLength = static_cast<uint16_t>(data[1] | data[2] << 8);
    std::span<const uint8_t> file(data + 3, size - 3);
    MemoryHeaderReader reader(file);
    HeaderRule rule =
        applyHeaderRule(programCode, headerLength, static_cast<uint32_t>(file.size()), reader);
    switch (rule.outcome) {
    case HeaderOutcome::Text: return rule.textStart < rule.textEnd && rule.textEnd <= file.size();
    case HeaderOutcome::PlainText: return rule.textStart == 0 && rule.textEnd == file.size();
    case HeaderOutcome::NoText: return true;
    }
    return false;
}

// Input: a byte that chooses a delivered profile (bit 7: its control characters shown, so that
// the program code's converter runs), a byte that chooses the block length, then the file.
// Read block by block, the text must be the same as read in one block, and the same again when
// every block is read anew from the state kept for it, last block first; a converter of control
// mode FEh leaves no control byte but CR, LF and the sentinel.
inline bool blocksConvertAloneFromTheirState(const uint8_t* data, size_t size) {
    if (size < 2) return true;
    const auto& catalogue = settings::deliveredCatalogue();
    CurrentProfile profile = fuzzProfile(catalogue[(data[0] & 0x7F) % 33], data[0] & 0x80);
    const size_t blockLength = 1 + data[1];
    std::vector<uint8_t> file(data + 2, data + size);
    MemoryHeaderReader reader(file);
    FileFormat format = decideFileFormat("FUZZ.DOC", static_cast<uint32_t>(file.size()), profile,
                                         CharacterType::Ascii7, false, reader);
    if (format.header.outcome == HeaderOutcome::NoText) return true;

    std::vector<std::pair<size_t, size_t>> blocks;
    size_t length0 = file.size() % blockLength ? file.size() % blockLength : blockLength;
    for (size_t start = 0; start < file.size(); start += blocks.back().second) {
        blocks.emplace_back(start, start == 0 ? std::min(length0, file.size()) : blockLength);
    }
    std::vector<uint8_t> once = file;
    std::vector<ConverterState> kept;
    ConverterState state = initialConverterState(format.type);
    for (auto [start, length] : blocks) {
        kept.push_back(state);
        prepareBlock(format, state, std::span<uint8_t>(once).subspan(start, length),
                     static_cast<uint32_t>(start));
    }
    std::vector<uint8_t> whole = file;
    ConverterState wholeState = initialConverterState(format.type);
    prepareBlock(format, wholeState, whole, 0);
    if (once != whole) return false;

    std::vector<uint8_t> again = file;
    for (size_t b = blocks.size(); b-- > 0;) {
        ConverterState from = kept[b];
        prepareBlock(format, from,
                     std::span<uint8_t>(again).subspan(blocks[b].first, blocks[b].second),
                     static_cast<uint32_t>(blocks[b].first));
    }
    if (once != again) return false;

    if (format.type.controlMode == CONTROL_CONVERTED) {
        for (size_t at = format.header.textStart; at < format.header.textEnd; ++at) {
            uint8_t b = once[at];
            if (b > 0 && b < 0x20 && b != 0x0A && b != 0x0D && b != format.type.sentinel) {
                return false;
            }
        }
    }
    return true;
}

} // namespace retka::fuzz
