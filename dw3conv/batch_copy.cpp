/*
 * Filters an open batch file block by block into a new temporary file, then puts that file in the
 * output's place. Whether the output may be replaced is checked first, so a refusal creates
 * nothing. Each later step runs only if the ones before it succeeded, and on a failure the
 * temporary file is deleted.
 */
#include "dw3conv/batch_copy.h"
#include "dw3conv/batch_names.h"
#include "dw3conv/kqe_lines.h"

#include <array>
#include <filesystem>

namespace retka::dw3conv {

namespace {

constexpr int TEMPORARY_NAMES = 10;
constexpr uint16_t READ_SIZE = 4096;

// A name beside the output that no file has yet: DWG0.$$$ to DWG9.$$$.
platform::DosError createTemporary(platform::Dos& dos, const std::string& outputName,
                                   std::string& name, uint16_t& handle) {
    // Starting with "file exists" lets the loop begin. Success or any other error ends it, and if
    // all ten names are taken this same error is returned.
    platform::DosError error = platform::DOS_FILE_EXISTS;
    for (int i = 0; i < TEMPORARY_NAMES && error == platform::DOS_FILE_EXISTS; ++i) {
        name = directoryPart(outputName) + "DWG" + std::to_string(i) + ".$$$";
        error = dos.createNew(name, 0, handle);
    }
    return error;
}

bool writeAll(platform::Dos& dos, uint16_t handle, const std::string& bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        // A DOS write takes a 16-bit count, so 70000 bytes go out as 65535 and then 4465.
        const auto count = static_cast<uint16_t>(std::min<size_t>(bytes.size() - written, 0xFFFF));
        uint16_t done = 0;
        const auto error = dos.write(
            handle, reinterpret_cast<const uint8_t*>(bytes.data()) + written, count, done);
        // A full disk shows as a short count without an error code, so the count is compared too.
        if (error != platform::DOS_OK || done != count) return false;
        written += done;
    }
    return true;
}

CopyOutcome copyLines(platform::Dos& dos, uint16_t from, uint16_t to) {
    // One filter serves all blocks, since a line can begin in one block of 4096 bytes and end in
    // the next.
    KqeLineFilter filter;
    std::array<uint8_t, READ_SIZE> buffer{};
    std::string kept;
    for (;;) {
        uint16_t done = 0;
        if (dos.read(from, buffer.data(), READ_SIZE, done) != platform::DOS_OK)
            return CopyOutcome::ReadFailed;
        if (done == 0) break;
        filter.feed({reinterpret_cast<const char*>(buffer.data()), done}, kept);
        if (!writeAll(dos, to, kept)) return CopyOutcome::WriteFailed;
        kept.clear();
    }
    // finish() can still add text once the input has ended, so one more write follows.
    filter.finish(kept);
    return writeAll(dos, to, kept) ? CopyOutcome::Done : CopyOutcome::WriteFailed;
}

// An old DWG.BAT makes way for the finished copy, unless it cannot be replaced at all.
bool replaceable(platform::Dos& dos, const std::string& outputName) {
    uint8_t attribute = 0;
    const auto error = dos.getAttributes(outputName, attribute);
    // A missing output is fine, but any error other than "file not found" counts as not
    // replaceable.
    if (error == platform::DOS_FILE_NOT_FOUND) return true;
    return error == platform::DOS_OK &&
           (attribute & (platform::ATTR_READ_ONLY | platform::ATTR_DIRECTORY)) == 0;
}

} // namespace

CopyOutcome copyWithoutKqe(platform::Dos& dos, uint16_t batchHandle,
                           const std::string& outputName) {
    if (!replaceable(dos, outputName)) return CopyOutcome::CannotCreateOutput;
    std::string temporary;
    uint16_t handle = 0;
    if (createTemporary(dos, outputName, temporary, handle) != platform::DOS_OK)
        return CopyOutcome::CannotCreateOutput;
    CopyOutcome outcome = copyLines(dos, batchHandle, handle);
    // The file is closed on every path. A failed close turns only a success into WriteFailed, so
    // an earlier cause is kept.
    if (dos.close(handle) != platform::DOS_OK && outcome == CopyOutcome::Done)
        outcome = CopyOutcome::WriteFailed;
    if (outcome == CopyOutcome::Done) {
        // DOS does not rename onto an existing name, so the old output has to go first; that there
        // was none is no failure.
        const auto removed = dos.deleteFile(outputName);
        if ((removed != platform::DOS_OK && removed != platform::DOS_FILE_NOT_FOUND) ||
            dos.rename(temporary, outputName) != platform::DOS_OK)
            outcome = CopyOutcome::WriteFailed;
    }
    if (outcome != CopyOutcome::Done) dos.deleteFile(temporary);
    return outcome;
}

bool isOutputFile(const platform::Dos& dos, const std::string& batchName,
                  const std::string& outputName) {
    const auto batch = dos.hostPathOf(batchName);
    const auto output = dos.hostPathOf(outputName);
    if (!batch || !output) return false;
    std::error_code error;
    // equivalent() compares the files themselves, not the spelling of their paths, so two names
    // for one file are recognised. An error counts as "not the same".
    return std::filesystem::equivalent(*batch, *output, error) && !error;
}

} // namespace retka::dw3conv
