/*
 * Turns catalogue entries into the profiles the module reads, loads fixture files, and runs a file
 * through format decision and block conversion in memory. scanFile is the centre: it decides the
 * format from the raw bytes, then converts a copy block by block, handing one converter state
 * along and keeping a snapshot of it before each block. The text is cut out only after the last
 * block. The two string helpers make that text comparable and readable in failure messages.
 */
#include "tests/module/search/formats/format_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace retka::module::formats_test {

// Copies the fields by their byte offsets in the settings record. The code arrays are copied at
// full width whatever their counts say, and the name keeps its padding.
CurrentProfile currentProfileOf(const settings::Profile& profile) {
    CurrentProfile current;
    for (size_t i = 0; i < current.name.size(); ++i) {
        current.name[i] = static_cast<char>(profile.byte(settings::PROFILE_NAME + i));
    }
    current.programCode = profile.programCode();
    current.headerLength = profile.headerLength();
    current.lineEndCount = profile.byte(settings::PROFILE_LINE_END_COUNT);
    for (size_t i = 0; i < current.lineEndCodes.size(); ++i) {
        current.lineEndCodes[i] = profile.byte(settings::PROFILE_LINE_END_CODES + i);
    }
    current.paragraphEndCount = profile.byte(settings::PROFILE_PARAGRAPH_END_COUNT);
    for (size_t i = 0; i < current.paragraphEndCodes.size(); ++i) {
        current.paragraphEndCodes[i] = profile.byte(settings::PROFILE_PARAGRAPH_END_CODES + i);
    }
    current.diskFormat = profile.byte(settings::PROFILE_DISK_FORMAT);
    current.displayControl = profile.byte(settings::PROFILE_CONTROL_CHARS);
    for (size_t i = 0; i < settings::PROFILE_EXTENSION_LENGTH; ++i) {
        uint8_t c = profile.byte(settings::PROFILE_EXTENSION + i);
        // The extension ends at the first blank or control byte, so a padded "WP " becomes "WP". A
        // field that starts with a blank gives an empty extension, which puts no condition on the
        // file's ending.
        if (c <= 0x20) break;
        current.extension.push_back(static_cast<char>(c));
    }
    return current;
}

CurrentProfile deliveredProfile(std::string_view name) {
    for (const settings::Profile& profile : settings::deliveredCatalogue()) {
        std::string stored = profile.name();
        // For a name of blanks only, find_last_not_of returns npos, and adding 1 wraps to 0, so
        // the whole name is erased.
        stored.erase(stored.find_last_not_of(' ') + 1);
        if (stored == name) return currentProfileOf(profile);
    }
    // ADD_FAILURE marks the test as failed but doesn't stop it, so the caller goes on with a
    // default profile.
    ADD_FAILURE() << "no delivered profile " << name;
    return {};
}

// A file that can't be opened gives an empty result and no failure.
Bytes readFixture(std::string_view name) {
    std::string path = std::string(RETKA_SOURCE_DIR) + "/tests/fixtures/" + std::string(name);
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ScannedFile scanFile(const Bytes& file, std::string_view name, const CurrentProfile& profile,
                     size_t blockLength, CharacterType alternate) {
    MemoryHeaderReader reader(file);
    ScannedFile scanned;
    scanned.format = decideFileFormat(name, static_cast<uint32_t>(file.size()), profile, alternate,
                                      false, reader);
    // There is no text range to cut out, so nothing is converted.
    if (scanned.format.header.outcome == HeaderOutcome::NoText) return scanned;
    Bytes prepared = file;
    ConverterState state = initialConverterState(scanned.format.type);
    // The short block comes first, so that the last block ends exactly at the end of the file.
    // With blocks of 10, a file of 23 bytes is split into 3, 10 and 10, and one of 20 into 10 and
    // 10. An empty file gives length 0 and the loop doesn't run.
    size_t length0 = file.size() % blockLength;
    if (length0 == 0) length0 = std::min(blockLength, file.size());
    for (size_t start = 0; start < file.size();) {
        size_t length = start == 0 ? length0 : blockLength;
        // Kept before prepareBlock changes it, so entry b is the state that block b starts from.
        scanned.blockStates.push_back(state);
        // The blocks cover the header too, so each one is passed with its offset in the file.
        prepareBlock(scanned.format, state, std::span<uint8_t>(prepared).subspan(start, length),
                     static_cast<uint32_t>(start));
        start += length;
    }
    const HeaderRule& header = scanned.format.header;
    scanned.text.assign(prepared.begin() + header.textStart, prepared.begin() + header.textEnd);
    return scanned;
}

std::string withoutIgnorable(std::string_view text) {
    std::string kept;
    std::copy_if(text.begin(), text.end(), std::back_inserter(kept), [](char c) { return c != 0; });
    return kept;
}

std::string printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        // Where char is signed, 82h would be negative and would print with extra F digits.
        auto b = static_cast<uint8_t>(c);
        if (b >= 0x20 && b < 0x7F) {
            out.push_back(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            out += hex;
        }
    }
    return out;
}

} // namespace retka::module::formats_test
