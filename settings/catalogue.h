// The delivered catalogue of target program profiles that the setup program carries. Entries
// 0-32 are the default profile table and what "Restore Delivered Program Settings" offers;
// entry 32, "available", also fills the unused profile slots of the settings block.
#pragma once

#include <array>
#include <cstddef>

#include "settings/profile.h"

namespace retka::settings {

constexpr size_t CATALOGUE_SIZE = 39; // 33-38 are spare copies of "available"
constexpr size_t PROFILE_TABLE_SIZE = 33;
constexpr size_t AVAILABLE_ENTRY = 32;

const std::array<Profile, CATALOGUE_SIZE>& deliveredCatalogue();

// A fresh profile table: catalogue entries 0-32.
std::array<Profile, PROFILE_TABLE_SIZE> deliveredProfileTable();

} // namespace retka::settings
