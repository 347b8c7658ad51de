// Replacing files whole, so that a failure at any point leaves every old file as it was: each
// new content goes to a temporary file beside its file and is flushed to the disk with the old
// file's permissions; only then are they renamed over the old files, and should a later rename
// fail the earlier files are put back from links kept until the end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace retka::settings {

// The system calls that can fail, counted from 0 in the order they are made; a test fails the
// one it names with the errno it returns (0 lets the call run).
using ReplaceFault = std::function<int(int step)>;

struct FileContents {
    std::filesystem::path path;
    std::vector<uint8_t> bytes;
};

struct ReplaceResult {
    bool ok = false;
    std::filesystem::path failedPath; // the file whose step failed
    std::string reason;               // the system's text of the error
};

ReplaceResult replaceFiles(std::span<const FileContents> files, const ReplaceFault& fault = {});

} // namespace retka::settings
