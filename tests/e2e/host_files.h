// What the end-to-end tests share: where the built qv is, and a host file's bytes.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace retka::testing {

inline const std::string QV = std::string(RETKA_BINARY_DIR) + "/bin/qv";

// The file's bytes; empty when it is not there.
inline std::string contentOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace retka::testing
