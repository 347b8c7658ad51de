/*
 * Compares the delivered profile catalogue with expected values, first as raw bytes and then
 * through the Profile accessors. The byte comparison pins the record layout on a few entries; the
 * other tests read mode, scan position, keys, extension and format from the same records. Entries
 * below PROFILE_TABLE_SIZE are also what deliveredProfileTable() returns, and those from there on
 * repeat the AVAILABLE_ENTRY record.
 */
#include "settings/catalogue.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

namespace retka::settings {
namespace {

// Turns a record into hex text, so that a failed comparison prints both records in full and the
// differing byte can be found.
std::string dump(const Profile& profile) {
    std::string text;
    for (uint8_t byte : profile.bytes) {
        // Two digits, a blank and the terminating zero fill the four characters exactly.
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X ", byte);
        text += hex;
    }
    return text;
}

Profile fromBytes(const std::array<uint8_t, PROFILE_SIZE>& bytes) {
    return Profile{bytes};
}

// Whole records, byte for byte, written out from the printed catalogue.
TEST(Catalogue, SpotEntriesByteForByte) {
    struct Case {
        size_t entry;
        std::array<uint8_t, PROFILE_SIZE> bytes;
    };
    // clang-format off
    const Case cases[] = {
        {3, {'D','i','s','p','l','a','y','W','r','i','t','e',' ','3', 0,
             0x55, 7, 0, 1, 20, 'I','n','s', 0, 0, 0, 0,
             0x80, 0x0A, 1, 133, 0, 1, 134, 0, 0, 0, 2, 0, 0, 0, 0,
             0x00, 0x52, 0x00, 0x00, 0x00, 0x52, 0x00, 0x00}},
        {6, {'F','r','a','m','e','w','o','r','k',' ',' ',' ',' ',' ', 0,
             0x35, 11, 0, 24, 0, 'v','e','r',' ','o','n', 0,
             0x80, 0x00, 1, 13, 0, 2, 0, 1, 0, 0, 0, 0, 'F','W','2',
             0x05, 0x12, 0x14, 0x14, 0x05, 0x12, 0x14, 0x14}},
        {7, {'I','B','M',' ','W','r','t','.',' ','A','s','t','n','.', 0,
             0x14, 4, 50, 23, 0xFF, 0, 0, 0, 0, 0, 0, 0,
             0x00, 0x04, 1, 13, 0, 1, 13, 0, 0, 0, 1, 0, 0, 0, 0,
             0x00, 0x52, 0x00, 0x00, 0x00, 0x52, 0x00, 0x00}},
        {22, {'S','y','m','p','h','o','n','y',' ',' ',' ',' ',' ',' ', 0,
              0x1D, 12, 1, 24, 45, 'O','v','r', 0, 0, 0, 0,
              0x80, 0x02, 2, 0, 15, 3, 20, 0, 15, 0, 0, 0, 0, 0, 0,
              0x00, 0x52, 0x00, 0x00, 0x00, 0x52, 0x00, 0x00}},
        {32, {'a','v','a','i','l','a','b','l','e',' ',' ',' ',' ',' ', 0,
              0x53, 0, 1, 0, 0, 'I','N','S','E','R','T', 0,
              0x00, 0x00, 2, 13, 10, 2, 13, 10, 0, 0, 0, 0, 0, 0, 0,
              0x00, 0x52, 0x00, 0x00, 0x00, 0x52, 0x00, 0x00}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Comparing whole records also covers the padding and other bytes that no accessor test
        // looks at.
        EXPECT_EQ(dump(deliveredCatalogue()[c.entry]), dump(fromBytes(c.bytes)));
    }
}

TEST(Catalogue, ModesAndScanPositionsOfEveryEntry) {
    // Screen row and column as printed; 0 where the entry does not read the screen.
    struct Case {
        InsMode mode;
        // True where finding the text means insert is on, as with "INSERT"; false where the text
        // marks the opposite, as with "OVR" or "rt OFF".
        bool positiveMeansInsert;
        int row;
        int column;
        // No text here is longer than six characters, so long words appear shortened, as "Overwr"
        // and "Typeov".
        const char* text;
    };
    // The table below carries no entry numbers: position is the index, three entries to a line, so
    // the third line starts with entry 6. A case added or removed in the middle shifts all that
    // follow.
    constexpr InsMode RST = InsMode::ReadScreenText, UCS = InsMode::UseCursorShape,
                      AI = InsMode::AlwaysInsert;
    // clang-format off
    const std::array<Case, PROFILE_TABLE_SIZE> cases = {{
        {AI, true, 0, 0, ""},               {AI, false, 0, 0, ""},           {RST, true, 1, 46, "INSERT"},
        {RST, true, 2, 21, "Ins"},          {RST, true, 1, 46, "Ins"},       {RST, false, 5, 41, "rt OFF"},
        {RST, false, 25, 1, "ver on"},      {UCS, false, 0, 0, ""},          {RST, false, 25, 58, "OVR"},
        {RST, false, 2, 78, "OT"},          {RST, false, 25, 46, "OT"},      {RST, true, 1, 69, "INSERT"},
        {RST, true, 25, 51, "Insert"},      {RST, true, 1, 58, "Insert"},    {RST, true, 1, 31, "Insert"},
        {RST, true, 1, 10, "P"},            {UCS, false, 0, 0, ""},          {UCS, false, 0, 0, ""},
        {UCS, false, 0, 0, ""},             {AI, false, 0, 0, ""},           {RST, false, 11, 51, "Overwr"},
        {RST, true, 25, 46, "Insert"},      {RST, false, 25, 46, "Ovr"},     {RST, true, 22, 66, "insert"},
        {UCS, false, 0, 0, ""},             {RST, false, 25, 1, "Typeov"},   {RST, false, 25, 1, "Typeov"},
        {RST, true, 1, 46, "INSERT"},       {RST, true, 1, 33, "Insert"},    {RST, true, 1, 33, "Insert"},
        {RST, true, 1, 46, "Insert"},       {UCS, false, 0, 0, ""},          {AI, true, 0, 0, "INSERT"},
    }};
    // clang-format on
    for (size_t entry = 0; entry < PROFILE_TABLE_SIZE; ++entry) {
        const Profile& profile = deliveredCatalogue()[entry];
        const Case& c = cases[entry];
        SCOPED_TRACE(std::to_string(entry) + " " + profile.name());
        EXPECT_EQ(decodeInsMode(profile), c.mode);
        EXPECT_EQ(profile.scanText(), c.text);
        if (c.mode != InsMode::AlwaysInsert) { // bit 6 means nothing under a fixed mode
            EXPECT_EQ((profile.flags() & PROFILE_FLAG_POSITIVE_MEANS_INSERT) != 0,
                      c.positiveMeansInsert);
        }
        if (c.mode == InsMode::ReadScreenText) {
            // The record counts from 0 and the printed position from 1: entry 3 is listed as 2, 21
            // and stored as 1, 20.
            EXPECT_EQ(profile.scanRow(), c.row - 1);
            EXPECT_EQ(profile.scanColumn(), c.column - 1);
        } else {
            // Entries that do not read the screen still hold position bytes, and these are pinned
            // too. Three of the cursor shape entries keep row 23 and the rest have 0; the column
            // is FFh for a cursor shape entry and 0 for a fixed mode.
            bool atRow24 = entry == 7 || entry == 16 || entry == 17;
            EXPECT_EQ(profile.scanRow(), atRow24 ? 23 : 0);
            EXPECT_EQ(profile.scanColumn(), c.mode == InsMode::UseCursorShape ? 0xFF : 0);
        }
    }
}

TEST(Catalogue, WhatEveryEntryShares) {
    for (size_t entry = 0; entry < CATALOGUE_SIZE; ++entry) {
        const Profile& profile = deliveredCatalogue()[entry];
        SCOPED_TRACE(std::to_string(entry) + " " + profile.name());
        EXPECT_EQ(profile.flags() & PROFILE_FLAG_BIOS_CURSOR, 0);
        // This zero and the one after the name end the two texts even when they fill their fields.
        EXPECT_EQ(profile.byte(PROFILE_SCAN_TEXT_END), 0);
        EXPECT_EQ(profile.byte(PROFILE_NAME + PROFILE_NAME_LENGTH), 0);
        // Names are padded with blanks to the full 14 characters and name() returns the padding as
        // well, so "Framework" comes back with five blanks behind it.
        EXPECT_EQ(profile.name().size(), PROFILE_NAME_LENGTH);
        EXPECT_NE(profile.name()[0], ' ');
        // Only the first key of a pair must be present; the second may be 0.
        EXPECT_NE(profile.insertOnKeys().first, 0);
        EXPECT_NE(profile.insertOffKeys().first, 0);
    }
}

TEST(Catalogue, SpareEntriesAreCopiesOfAvailable) {
    for (size_t entry = PROFILE_TABLE_SIZE; entry < CATALOGUE_SIZE; ++entry)
        EXPECT_EQ(deliveredCatalogue()[entry], deliveredCatalogue()[AVAILABLE_ENTRY]) << entry;
    // The table has to agree with the start of the catalogue entry by entry, so that an entry
    // number means the same profile in both.
    auto table = deliveredProfileTable();
    for (size_t entry = 0; entry < PROFILE_TABLE_SIZE; ++entry)
        EXPECT_EQ(table[entry], deliveredCatalogue()[entry]) << entry;
}

TEST(Catalogue, KeysExtensionsAndFormatsWhereTheyDiffer) {
    struct Case {
        size_t entry;
        // A second key of 0 means that the pair has just one. On and off are listed apart because
        // they can differ: entry 12 has 5200h alone for on, but 4000h and 5200h for off.
        KeyPair insertOn;
        KeyPair insertOff;
        // Compared as stored, so the question mark in "WK?" is an ordinary character here.
        const char* extension;
        DiskFormat format;
        bool controlChars;
    };
    const Case cases[] = {
        {0, {0x5200, 0}, {0x5200, 0}, "", DiskFormat::Ascii8, false},
        {8, {0x5200, 0}, {0x5200, 0}, "WK?", DiskFormat::Ascii8, true},
        {9, {0x6C00, 0}, {0x6C00, 0}, "DOC", DiskFormat::Ascii8, false},
        {10, {0x3F00, 0}, {0x3F00, 0}, "", DiskFormat::Ascii8, false},
        {12, {0x5200, 0}, {0x4000, 0x5200}, "", DiskFormat::Ascii8, false},
        {13, {0x5200, 0}, {0x4E2B, 0}, "WP", DiskFormat::Ascii8, false},
        {15, {0x2F16, 0}, {0x2F16, 0}, "", DiskFormat::Ascii8, false},
        {21, {0x180F, 0x2549}, {0x180F, 0x2549}, "", DiskFormat::Ascii8, false},
        {27, {0x5200, 0}, {0x5200, 0}, "", DiskFormat::Ascii7, true},
        {30, {0x5200, 0}, {0x5200, 0}, "", DiskFormat::Ascii8, false},
    };
    for (const auto& c : cases) {
        const Profile& profile = deliveredCatalogue()[c.entry];
        SCOPED_TRACE(std::to_string(c.entry) + " " + profile.name());
        EXPECT_EQ(profile.insertOnKeys(), c.insertOn);
        EXPECT_EQ(profile.insertOffKeys(), c.insertOff);
        EXPECT_EQ(profile.extension(), c.extension);
        EXPECT_EQ(profile.diskFormat(), c.format);
        EXPECT_EQ(profile.displayControlChars(), c.controlChars);
    }
}

} // namespace
} // namespace retka::settings
