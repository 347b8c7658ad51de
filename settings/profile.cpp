/*
 * Cuts text and code lists out of the fixed-size profile record, and translates the insert mode to
 * and from its stored form. That form is spread over the flag byte and the scan column.
 * encodeInsMode therefore writes both, and decodeInsMode tests them in a set order.
 */
#include "settings/profile.h"

#include <algorithm>

namespace retka::settings {

std::string Profile::text(size_t offset, size_t length) const {
    auto first = bytes.begin() + offset;
    auto last = first + length;
    return std::string(first, std::find(first, last, uint8_t{0}));
}

// The span points into this profile's own bytes, so it must not outlive the profile.
std::span<const uint8_t> Profile::codes(size_t countOffset, size_t codesOffset, size_t max) const {
    size_t count = std::min<size_t>(bytes[countOffset], max);
    return std::span<const uint8_t>(bytes).subspan(codesOffset, count);
}

InsMode decodeInsMode(const Profile& profile) {
    // The column goes first because both looking modes set the detect flag, which in turn outranks
    // an always-insert bit left over from an earlier mode.
    if (profile.scanColumn() == SCAN_COLUMN_CURSOR_SHAPE) return InsMode::UseCursorShape;
    if (profile.flags() & PROFILE_FLAG_DETECT_MODE) return InsMode::ReadScreenText;
    if (profile.flags() & PROFILE_FLAG_ALWAYS_INSERT) return InsMode::AlwaysInsert;
    return InsMode::AlwaysOvertype;
}

void encodeInsMode(Profile& profile, InsMode mode, bool positiveMeansInsert, uint8_t screenColumn) {
    uint8_t flags = profile.flags();
    // A screenColumn of 0 would wrap to FFh, the cursor shape marker.
    uint8_t column = static_cast<uint8_t>(screenColumn - 1);
    switch (mode) {
    case InsMode::ReadScreenText:
    case InsMode::UseCursorShape:
        // Bits 0 and 1 keep whatever they held: the resident program may still read them.
        flags |= PROFILE_FLAG_DETECT_MODE;
        flags &= static_cast<uint8_t>(~PROFILE_FLAG_POSITIVE_MEANS_INSERT);
        if (positiveMeansInsert) flags |= PROFILE_FLAG_POSITIVE_MEANS_INSERT;
        if (mode == InsMode::UseCursorShape) column = SCAN_COLUMN_CURSOR_SHAPE;
        break;
    case InsMode::AlwaysInsert:
        flags &= static_cast<uint8_t>(~PROFILE_FLAG_DETECT_MODE);
        flags |= PROFILE_FLAG_FIXED_MODE | PROFILE_FLAG_ALWAYS_INSERT;
        break;
    case InsMode::AlwaysOvertype:
        flags &= static_cast<uint8_t>(~(PROFILE_FLAG_DETECT_MODE | PROFILE_FLAG_ALWAYS_INSERT));
        flags |= PROFILE_FLAG_FIXED_MODE;
        break;
    }
    profile.setFlags(flags);
    profile.setScanColumn(column);
}

} // namespace retka::settings
