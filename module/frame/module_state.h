// The module's persistent variables and the records kept between calls. Everything here
// survives from one activation to the next.
#pragma once

#include "module/build_options.h"

#include <array>
#include <cstdint>
#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

// clang-format off
enum : uint8_t {
    MODE_BROWSE = 0, MODE_VIEW = 1, MODE_SUMMARIZE = 2, MODE_EXPORT = 3, MODE_LOCATE = 5,
    MODE_COMPRESS = 6, MODE_EXPAND = 7, MODE_COPY = 8, MODE_DELETE = 9, MODE_RENAME = 10,
    MODE_NONE = 0xFF,
};
enum : uint16_t { HANDLE_NONE = 0xFF, HANDLE_SUSPENDED = 0xFE };
enum : uint16_t { TARGET_NONE = 0, TARGET_DISK_FILE = 2, TARGET_PRINTER = 4, TARGET_CURRENT_PROGRAM = 6 };
enum : uint8_t { SELECTION_VALID = 0, SELECTION_KEEP_PATH = 1, SELECTION_ASK_PATH = 2 };
enum : uint8_t { CHARACTERS_ASCII_8 = 0, CHARACTERS_ASCII_7 = 1 };
enum : uint8_t { COMPRESSION_LOWER = 0, COMPRESSION_UPPER = 1 };
// clang-format on

struct PersistentState {
    uint16_t function_code = 0;
    uint16_t result_code = 9;
    uint16_t save_region_service = 0;
    uint16_t restore_region_service = 0;
    uint16_t transfer_limit = 0;
    uint8_t output_mode = MODE_NONE;
    uint8_t last_output_mode = MODE_NONE;
    uint8_t selection_state = SELECTION_ASK_PATH;
    uint16_t selected_count = 0;
    uint16_t source_handle = HANDLE_NONE;
    uint16_t output_handle = HANDLE_NONE;
    uint16_t export_target = TARGET_NONE;
    uint8_t batch_run = 0;
    uint8_t startup_mode = 0;
};

// What the init block configures, kept for the module's life.
struct ModuleSettings {
    uint16_t bufferParagraphs = 0;
    uint8_t printLines = 66;
    uint8_t printColumns = 80;
    uint8_t continuousForms = 1;
    uint8_t filterMode = 0;
    uint16_t maxFiles = 0;
    uint8_t soundFlag = 1;
    uint16_t defaultExportTarget = TARGET_DISK_FILE;
    // Not in the init block: the configuration screen sets them, and every load starts here.
    uint8_t characterType = CHARACTERS_ASCII_7;  // files read without the target's format
    uint8_t compressionCase = COMPRESSION_LOWER; // the case most text to compress is in
};

// The fields of the current target program profile the module reads at every call.
struct CurrentProfile {
    std::array<char, 15> name{};
    uint8_t programCode = 0;
    uint16_t headerLength = 0;
    uint8_t lineEndCount = 0;
    std::array<uint8_t, 2> lineEndCodes{};
    uint8_t paragraphEndCount = 0;
    std::array<uint8_t, 4> paragraphEndCodes{};
    uint8_t diskFormat = 0;
    uint8_t displayControl = 0;
    std::string extension; // at most three characters, up to the first one at or below 20h
};

RETKA_MODULE_NAMESPACE_END
