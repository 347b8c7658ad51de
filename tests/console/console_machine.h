// A machine for console program tests: drive C: on a fresh temporary directory, the virtual
// clock, keys from a script. When the script runs out the keyboard has no source left, so a
// prompt sees the input end instead of waiting for ever; ranOut() tells the test.
#pragma once

#include "platform/machine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace retka::testing {

inline constexpr platform::KeyCode SCRIPT_ENTER = 0x1C0D;
inline constexpr platform::KeyCode SCRIPT_ESC = 0x011B;

class ConsoleMachine : public platform::KeySource {
public:
    ConsoleMachine() : machine(platform::Clock::Kind::Virtual) {
        std::string pattern = (std::filesystem::temp_directory_path() / "console-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) root = pattern;
        machine.dos.mapDrive('C', {root.string(), false});
        machine.dos.selectDisk(2);
        machine.video.setMode(3);
        machine.keyboard.setSource(this);
    }
    ~ConsoleMachine() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void pollKeys() override {}
    void waitForKeys() override {
        if (script.empty()) {
            ranOut_ = true;
            machine.keyboard.setSource(nullptr);
            return;
        }
        machine.keyboard.push(script.front());
        script.pop_front();
    }
    bool ranOut() const { return ranOut_; }

    void type(std::string_view text) {
        for (char ch : text) script.push_back(static_cast<uint8_t>(ch));
    }
    void key(platform::KeyCode code) { script.push_back(code); }

    // The characters of a screen row, trailing blanks included.
    std::string row(int r) const {
        const uint8_t* cells = machine.video.at(machine.video.displaySegment());
        std::string text;
        for (int c = 0; c < platform::Video::COLUMNS; ++c)
            text += static_cast<char>(cells[(r * platform::Video::COLUMNS + c) * 2]);
        return text;
    }
    uint8_t attribute(int r, int c) const {
        return machine.video.at(
            machine.video.displaySegment())[(r * platform::Video::COLUMNS + c) * 2 + 1];
    }
    // Every row, trailing blanks cut, one line each: the dump a failing test prints.
    std::string screen() const {
        std::string text;
        for (int r = 0; r < platform::Video::ROWS; ++r) {
            std::string line = row(r);
            line.erase(line.find_last_not_of(' ') + 1);
            text += line + "\n";
        }
        return text;
    }

    void writeFile(const std::string& relative, const std::string& bytes) {
        const auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string readFile(const std::string& relative) const {
        std::ifstream in(root / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    bool exists(const std::string& relative) const {
        return std::filesystem::exists(root / relative);
    }

    platform::Machine machine;
    std::filesystem::path root;
    std::deque<platform::KeyCode> script;

private:
    bool ranOut_ = false;
};

} // namespace retka::testing
