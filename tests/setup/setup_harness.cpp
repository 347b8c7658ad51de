/*
 * Runs the setup program, or any other body that reads keys, against a scripted keyboard and a
 * throwaway drive C:, and records what was on the screen at each key wait. Tests first append keys
 * to the script and then start the run, which installs a key source that takes a picture and hands
 * over one key per wait. Picture i therefore belongs to key i, and the script's length before a
 * key is added is the index for looking up its screen later. A wait with no key left throws, which
 * unwinds the program and fails the test.
 */
#include "tests/setup/setup_harness.h"

#include "settings/delivered_block.h"
#include "settings/qv_image.h"
#include "setup/setup_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdlib.h>

namespace retka::testing {
namespace {

// Thrown out of the program's key wait when the script has no key left: the run is over.
struct ScriptRanOut {};

} // namespace

KeyCode charKey(char ch) {
    // Each entry is a scan code, the plain character and the shifted one. The literals are split
    // because a hex escape would otherwise swallow a following digit. The result has the scan code
    // in the high byte: 'j' is found under 0x24 and gives 0x246A.
    static constexpr const char* ROWS[] = {
        "\x02"
        "1!",
        "\x03"
        "2@",
        "\x04"
        "3#",
        "\x05"
        "4$",
        "\x06"
        "5%",
        "\x07"
        "6^",
        "\x08"
        "7&",
        "\x09"
        "8*",
        "\x0A"
        "9(",
        "\x0B"
        "0)",
        "\x0C"
        "-_",
        "\x0D"
        "=+",
        "\x10"
        "qQ",
        "\x11"
        "wW",
        "\x12"
        "eE",
        "\x13"
        "rR",
        "\x14"
        "tT",
        "\x15"
        "yY",
        "\x16"
        "uU",
        "\x17"
        "iI",
        "\x18"
        "oO",
        "\x19"
        "pP",
        "\x1A"
        "[{",
        "\x1B"
        "]}",
        "\x1E"
        "aA",
        "\x1F"
        "sS",
        "\x20"
        "dD",
        "\x21"
        "fF",
        "\x22"
        "gG",
        "\x23"
        "hH",
        "\x24"
        "jJ",
        "\x25"
        "kK",
        "\x26"
        "lL",
        "\x27"
        ";:",
        "\x28"
        "'\"",
        "\x29"
        "`~",
        "\x2B"
        "\\|",
        "\x2C"
        "zZ",
        "\x2D"
        "xX",
        "\x2E"
        "cC",
        "\x2F"
        "vV",
        "\x30"
        "bB",
        "\x31"
        "nN",
        "\x32"
        "mM",
        "\x33"
        ",<",
        "\x34"
        ".>",
        "\x35"
        "/?",
        "\x39"
        "  ",
    };
    for (const char* entry : ROWS)
        if (entry[1] == ch || entry[2] == ch)
            return static_cast<KeyCode>((entry[0] << 8) | static_cast<uint8_t>(ch));
    // A character that is not in the table gets scan code 0.
    return static_cast<uint8_t>(ch);
}

// Takes the low byte of each cell and stops at column 80, so the result can be shorter than
// length. The row is not checked and must be 0 to 24.
std::string ScreenShot::text(int row, int column, int length) const {
    std::string out;
    for (int c = column; c < column + length && c < 80; ++c)
        out += static_cast<char>(cells[static_cast<size_t>(row * 80 + c)] & 0xFF);
    return out;
}

uint8_t ScreenShot::attribute(int row, int column) const {
    return static_cast<uint8_t>(cells[static_cast<size_t>(row * 80 + column)] >> 8);
}

std::string ScreenShot::dump() const {
    std::string out;
    for (int row = 0; row < 25; ++row) out += text(row) + "\n";
    return out;
}

ScreenShot screenOf(const platform::Video& video) {
    ScreenShot shot;
    const uint8_t* cells = video.at(video.displaySegment());
    // Video memory holds the character at the even byte and its attribute at the odd one; the cell
    // keeps the attribute in its high byte.
    for (size_t i = 0; i < shot.cells.size(); ++i)
        shot.cells[i] = static_cast<uint16_t>(cells[2 * i] | (cells[2 * i + 1] << 8));
    return shot;
}

class SetupHarness::Source : public platform::KeySource {
public:
    // next refers to a local of runBody(), which checks it after the run to find unused keys.
    Source(SetupHarness& harness, size_t& next) : harness_(harness), next_(next) {}
    void pollKeys() override {}
    void waitForKeys() override {
        // The picture is taken before the script is checked, so that seen_.back() shows the screen
        // the program was stuck on.
        harness_.seen_.push_back(screenOf(harness_.machine.video));
        if (next_ >= harness_.script_.size()) throw ScriptRanOut{};
        harness_.machine.keyboard.push(harness_.script_[next_++]);
    }

private:
    SetupHarness& harness_;
    size_t& next_;
};

SetupHarness::SetupHarness() {
    char pattern[] = "/tmp/retka-setup-XXXXXX";
    // mkdtemp replaces the X's in place, so pattern has to be a writable array.
    driveC = mkdtemp(pattern);
    machine.dos.mapDrive('C', {driveC.string(), false});
    // Drives count from A as 0, so 2 is C.
    machine.dos.selectDisk(2);
    // The hook captures this, so the harness must stay at its address while the machine can call
    // it.
    machine.idleHook = [this] { machine.clock.advance(1); };
    machine.video.setMode(3);
    settings::writeQvImage(driveC / "QV.EXE", settings::deliveredSettingsBlock());
}

SetupHarness::~SetupHarness() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(driveC, ignored);
}

void SetupHarness::keys(std::initializer_list<KeyCode> keys) {
    script_.insert(script_.end(), keys);
}

void SetupHarness::type(const std::string& text) {
    for (char c : text) script_.push_back(charKey(c));
}

bool SetupHarness::runBody(const std::function<void()>& body) {
    // Each run starts at the first key again, since the script is not cleared.
    size_t next = 0;
    Source source(*this, next);
    machine.keyboard.setSource(&source);
    seen_.clear();
    bool finished = true;
    try {
        body();
    } catch (const ScriptRanOut&) {
        ADD_FAILURE() << "the key script ran out while the program waits for a key\n"
                      << seen_.back().dump();
        finished = false;
    }
    // source is about to go out of scope, so the keyboard must let go of it first.
    machine.keyboard.setSource(nullptr);
    final_ = screenOf(machine.video);
    EXPECT_EQ(next, script_.size()) << "keys left over in the script";
    return finished;
}

int SetupHarness::run(settings::ReplaceFault fault) {
    // Stays -1 when the exception skips the assignment.
    int status = -1;
    runBody([&] { status = setup::runSetupProgram(machine, fault); });
    return status;
}

const ScreenShot& SetupHarness::before(size_t keyIndex) const {
    // at() throws for an index whose key wait never came.
    return seen_.at(keyIndex);
}

std::vector<uint8_t> SetupHarness::file(const std::string& name) const {
    std::ifstream in(driveC / name, std::ios::binary);
    // A file that cannot be opened gives an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void SetupHarness::writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
    std::ofstream out(driveC / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

settings::SettingsBlock SetupHarness::savedBlock() const {
    settings::SettingsBlock block{};
    const std::vector<uint8_t> image = file("QV.EXE");
    // The block starts at byte 512 of QV.EXE; where the file is shorter, the rest stays 0.
    for (size_t i = 0; i < block.size() && 512 + i < image.size(); ++i) block[i] = image[512 + i];
    return block;
}

} // namespace retka::testing
