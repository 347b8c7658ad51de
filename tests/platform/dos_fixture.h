// A Dos whose C: is a fresh temporary directory ("c" inside a scratch directory that also
// holds "outside", a place no DOS path may reach), removed again after each test.
#pragma once

#include "platform/dos.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace retka::platform {

class DosFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "dos-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        scratch = pattern;
        root = scratch / "c";
        outside = scratch / "outside";
        std::filesystem::create_directories(root);
        std::filesystem::create_directories(outside);
        dos.mapDrive('C', {root.string(), false});
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }

    void makeFile(const std::filesystem::path& relative, const std::string& bytes = "x") {
        std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    void makeDir(const std::filesystem::path& relative) {
        std::filesystem::create_directories(root / relative);
    }

    static std::string contentsOf(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The names find first / find next give for a search path, in order.
    std::vector<std::string> found(const std::string& pattern, uint8_t attribute,
                                   uint8_t required = 0) {
        uint8_t area[DTA_LENGTH] = {};
        dos.setDta(area);
        std::vector<std::string> names;
        for (DosError e = dos.findFirst(pattern, attribute, required); e == DOS_OK;
             e = dos.findNext())
            names.emplace_back(reinterpret_cast<const char*>(area + DTA_NAME));
        dos.setDta(nullptr);
        return names;
    }

    // Installs an INT 24h handler that records every call and gives the answer.
    void answerCriticalErrors(uint8_t answer) {
        dos.setCriticalErrorVector([this, answer](const CriticalError& error) {
            raised.push_back(error);
            return answer;
        });
    }

    std::filesystem::path scratch;
    std::filesystem::path root;
    std::filesystem::path outside;
    Dos dos;
    std::vector<CriticalError> raised;
};

} // namespace retka::platform
