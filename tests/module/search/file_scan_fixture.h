// A bare frame on a temporary drive C: with tiny buffers, so that a few kilobytes make a file
// of hundreds of blocks; files written on the host and scanned through the DOS services.
// Anything that shows a prompt or waits for a key runs inside an activation.
#pragma once

#include "module/search/file_scan.h"
#include "tests/harness/frame_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace retka::module {

class FileScanTest : public ::testing::Test {
protected:
    // One paragraph: S = 16, blocks of 15 bytes.
    explicit FileScanTest(uint16_t paragraphs = 1) : harness(optionsFor(paragraphs), functions()) {}

    uint32_t blockLength() const { return 16u * harness.options.bufferParagraphs - 1; }

    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(harness.driveC / name, std::ios::binary) << bytes;
    }
    bool exists(const std::string& hostName) const {
        return std::filesystem::exists(harness.driveC / hostName);
    }
    uintmax_t sizeOf(const std::string& hostName) const {
        return std::filesystem::file_size(harness.driveC / hostName);
    }

    // The file opened for reading, described for a scan.
    ScanSetup setupFor(const std::string& name, const std::string& bytes) {
        write(name, bytes);
        ScanSetup setup;
        setup.path = "C:\\" + name;
        EXPECT_EQ(harness.machine.dos.open(setup.path, platform::OPEN_READ, setup.handle),
                  platform::DOS_OK);
        setup.size = static_cast<uint32_t>(bytes.size());
        return setup;
    }

    // Every text byte the matcher would see, read forward through the buffers until the data
    // ends; the step that ended it is left in `ended`.
    static std::string textOf(FileScan& scan, BlockStep* ended = nullptr) {
        std::string text;
        for (;;) {
            const BlockView view = scan.current();
            text.append(reinterpret_cast<const char*>(view.buffer + view.begin),
                        view.end - view.begin);
            const BlockStep step = scan.nextBlock();
            if (step != BlockStep::Moved) {
                if (ended != nullptr) *ended = step;
                return text;
            }
        }
    }

    // The text between two positions of a scan, both included.
    static std::string between(const std::string& file, const FileScan& scan, TextPosition first,
                               TextPosition last) {
        const uint64_t from = scan.layout().fileOffset(first);
        const uint64_t to = scan.layout().fileOffset(last);
        return file.substr(from, to - from + 1);
    }

    // Runs the code inside an activation of the module, as a function would.
    uint16_t inActivation(std::function<void()> body) {
        body_ = std::move(body);
        return harness.call(FN_ACTIVATE);
    }

    Frame& frame() { return harness.frame(); }

    std::function<void()> body_;
    testing::FrameHarness harness;

private:
    static testing::HarnessOptions optionsFor(uint16_t paragraphs) {
        testing::HarnessOptions options;
        options.bufferParagraphs = paragraphs;
        return options;
    }
    FunctionTable functions() { return testing::runningOnce(body_); }
};

} // namespace retka::module
