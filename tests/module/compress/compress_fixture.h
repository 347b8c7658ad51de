// Helpers for the compressed-format tests: files made by hand from a code sequence, the code
// sequence the compressor wrote, texts of every kind, and bytes printed for failure messages.
#pragma once

#include "module/compress/memory_coding.h"

#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace retka::module::compress_testing {

using Bytes = std::vector<uint8_t>;

inline Bytes bytesOf(std::string_view text) {
    return Bytes(text.begin(), text.end());
}
inline std::string textOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

inline std::string hex(const Bytes& bytes, size_t most = 200) {
    std::string out;
    char cell[4];
    for (size_t i = 0; i < bytes.size() && i < most; ++i) {
        std::snprintf(cell, sizeof cell, "%02X ", bytes[i]);
        out += cell;
    }
    if (bytes.size() > most) out += "...";
    return out;
}

struct HeaderFields {
    uint32_t decodedLength = 0;
    uint8_t version = FORMAT_VERSION;
    uint8_t caseFlag = CASE_STORED;
    uint8_t startIndex = INITIAL_SCRAMBLE_INDEX;
};

// A file whose code stream is `codes`, scrambled from the header's start index.
inline Bytes handMadeFile(Bytes codes, const HeaderFields& fields) {
    Bytes file(HEADER_SIZE, 0);
    file[HEADER_VERSION] = fields.version;
    writeLength24(&file[HEADER_DECODED_LENGTH], fields.decodedLength);
    file[HEADER_CASE_FLAG] = fields.caseFlag;
    file[HEADER_START_INDEX] = fields.startIndex;
    scramble(codes, fields.startIndex);
    file.insert(file.end(), codes.begin(), codes.end());
    writeLength24(&file[HEADER_TARGET_LENGTH], static_cast<uint32_t>(file.size()));
    return file;
}

// The code stream of a file, descrambled.
inline Bytes codeStreamOf(const Bytes& file) {
    Bytes codes(file.begin() + HEADER_SIZE, file.end());
    scramble(codes, file[HEADER_START_INDEX]);
    return codes;
}

inline EncoderSettings settingsWithBlock(uint32_t blockSize) {
    EncoderSettings settings;
    settings.blockSize = blockSize;
    return settings;
}

// Buffer sizes the settings allow: 125 paragraphs (6 K entered) to 3750 (180 K).
inline constexpr uint32_t SMALLEST_BUFFER = 125 * 16;
inline constexpr uint32_t MIDDLE_BUFFER = 1250 * 16;
inline constexpr uint32_t LARGEST_BUFFER = 3750 * 16;

// Texts of one kind, from pieces drawn at random.
enum class TextKind {
    AllBytes,     // every byte value, uniformly
    Prose,        // words, capitals, punctuation, CR LF
    Capitals,     // mostly capitals and blanks, q and z among them
    Figures,      // digits among the characters numeric mode takes
    Runs,         // repeats of blanks, dots, hyphens, tabs, line ends and other bytes
    ControlBytes, // 1Ah, CR and LF alone and in pairs, soft returns, backspace-underscore
    Mixed,        // all of the above, piece by piece
};

inline std::string piece(TextKind kind, std::mt19937& random) {
    auto pick = [&](std::initializer_list<const char*> choices) {
        std::uniform_int_distribution<size_t> at(0, choices.size() - 1);
        return std::string(*(choices.begin() + at(random)));
    };
    auto count = [&](int most) { return std::uniform_int_distribution<int>(1, most)(random); };
    switch (kind) {
    case TextKind::AllBytes: {
        std::string bytes(static_cast<size_t>(count(40)), '\0');
        for (auto& ch : bytes) ch = static_cast<char>(random() & 0xFF);
        return bytes;
    }
    case TextKind::Prose:
        return pick({"the ",   "The ",     "of the ", "quick ",   "Quiet ",    "which ",
                     "NOTE: ", "were ",    "isn't ",  "it's ",    "\"said\" ", "buzz; ",
                     "fox, ",  "end.\r\n", ". The ",  ".  Then ", "hello",     " ",
                     "ation ", "you ",     "a ",      "Zebra ",   "(x) "});
    case TextKind::Capitals:
        return pick({"THE ", "QUICK ", "QQ ", "Q", "ZAP ", "A", "AA ", "NOTE:", " Q#", "QA#x##",
                     "QU", "Qx", "HELLO WORLD ", "   ", "  X", "OF THE ", "Z", "q", "QqQ"});
    case TextKind::Figures:
        return pick({"1", "12", "1,234", "3.14 ", "1/2", "12-34", "\"5\"", "7\r\n", "8\r", "1    2",
                     "9                  0", "0.", "42a", "1 2 3 4 ", "2024-01-31"});
    case TextKind::Runs: {
        std::string repeated(static_cast<size_t>(count(140)),
                             pick({" ", ".", "-", "\t", "#", "Z", "z", "\x90", "q"})[0]);
        if (random() % 4 == 0) {
            std::string lineEnds;
            std::string pair = pick({"\r\n", "\r", "\x8D\n", "\n"});
            for (int i = count(70); i > 0; --i) lineEnds += pair;
            return lineEnds;
        }
        return repeated;
    }
    case TextKind::ControlBytes:
        return pick({"\x1A", "x\x1A", "\r", "\n", "\r\n", "\n\r", "\x8D\n", "\x8D", "\b_", "\b",
                     "word\x8D\nwrap", "\x1A\x1A", "\t", "\x0C", "\xFF", "\x80"});
    case TextKind::Mixed: break;
    }
    return piece(static_cast<TextKind>(random() % 6), random);
}

inline Bytes randomText(TextKind kind, size_t length, uint32_t seed) {
    std::mt19937 random(seed);
    std::string text;
    while (text.size() < length) text += piece(kind, random);
    text.resize(length);
    return bytesOf(text);
}

inline const char* kindName(TextKind kind) {
    constexpr const char* NAMES[] = {"all bytes", "prose",         "capitals", "figures",
                                     "runs",      "control bytes", "mixed"};
    return NAMES[static_cast<int>(kind)];
}

inline constexpr TextKind ALL_KINDS[] = {
    TextKind::AllBytes, TextKind::Prose,        TextKind::Capitals, TextKind::Figures,
    TextKind::Runs,     TextKind::ControlBytes, TextKind::Mixed};

} // namespace retka::module::compress_testing
