/*
 * Runs a module on a machine object, with a temporary directory as drive C and keys from a script
 * in place of a person. The constructor prepares the machine and the memory blocks before it loads
 * the module. A test then calls initialise, queues keys, and makes a call that uses them up
 * whenever the module waits for input. Results are read straight from display memory, as text,
 * attributes or a dump of the whole screen.
 */
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <unistd.h>

namespace retka::testing {

// Hands over one key per wait, so beforeEachKey can look at the screen as it stood before that
// very key.
void ScriptedKeys::waitForKeys() {
    if (script.empty()) {
        // This records the failure without leaving the function. Abandoning the activation is what
        // ends the wait, since front() below needs a key in the script.
        ADD_FAILURE() << "the key script ran out while the module waits for a key\n"
                      << (screenDump ? screenDump() : std::string());
        module::abandonActivation();
    }
    if (beforeEachKey) beforeEachKey();
    keyboard_.push(script.front());
    script.pop_front();
}

ModuleHarness::ModuleHarness(ModuleLoader loader, HarnessOptions opts) : options(opts) {
    char pattern[] = "/tmp/retka-harness-XXXXXX";
    driveC = mkdtemp(pattern);
    machine.dos.mapDrive('C', {driveC.string(), false});
    // The clock moves on by 1 at each idle call, so waiting inside the module costs no real time.
    machine.idleHook = [this] { machine.clock.advance(1); };
    machine.keyboard.setSource(&scripted);
    // The hooks hold this harness's address, so it must stay where it was built.
    scripted.screenDump = [this] { return dump(); };
    machine.video.setMode(options.videoMode);
    machine.video.setActivePage(options.videoPage);
    // The loader receives the segment, so its blocks are filled first.
    writeBlocks();
    module = loader({machine, segment, regions});
}

ModuleHarness::~ModuleHarness() {
    // The module goes first, while the machine and drive it was loaded with still exist.
    module.reset();
    std::error_code ignored;
    // With an error code a failed removal does not throw out of the destructor.
    std::filesystem::remove_all(driveC, ignored);
}

void ModuleHarness::writeBlocks() {
    const uint16_t init = HARNESS_INIT_BLOCK;
    segment.setWord(init + 0x00, HARNESS_SAVE_SERVICE);
    segment.setWord(init + 0x02, HARNESS_RESTORE_SERVICE);
    segment.setByte(init + 0x04, HARNESS_INTERIOR);
    segment.setByte(init + 0x05, HARNESS_BORDER);
    segment.setByte(init + 0x06, HARNESS_HIGHLIGHT);
    // Fields are packed without padding: this word fills 07h and 08h, so the next byte is at 09h.
    segment.setWord(init + 0x07, options.bufferParagraphs);
    segment.setByte(init + 0x09, 66);
    segment.setByte(init + 0x0A, 80);
    segment.setByte(init + 0x0B, 1);
    segment.setByte(init + 0x0C, options.filterMode);
    segment.setByte(init + 0x0D, options.startupMode);
    segment.setWord(init + 0x0E, options.maxFiles);
    segment.setByte(init + 0x10, options.sound);

    const char name[] = "ASCII (editor)";
    // sizeof counts the closing zero: 15 bytes, well short of the fields from 29 on.
    std::memcpy(&segment.bytes[HARNESS_PROFILE_SLOT], name, sizeof name);
    segment.setByte(HARNESS_PROFILE_SLOT + 29, 2);
    segment.setByte(HARNESS_PROFILE_SLOT + 30, 13);
    segment.setByte(HARNESS_PROFILE_SLOT + 31, 10);
    // The same offsets and value that the setqv test expects for source and target in a saved
    // QV.EXE.
    segment.setWord(HARNESS_BLOCK + 42, 188);
    segment.setWord(HARNESS_BLOCK + 44, 188);
}

uint16_t ModuleHarness::initialise() {
    return module->call(0, HARNESS_INIT_BLOCK);
}

uint16_t ModuleHarness::call(uint16_t functionCode) {
    const uint16_t block = HARNESS_CALL_BLOCK;
    // The fields are written anew for each call, with the video mode and page as they are now, not
    // as the options first set them.
    segment.setWord(block + 0, HARNESS_CAPACITY);
    segment.setWord(block + 2, HARNESS_PROFILE_SLOT);
    segment.setByte(block + 4, machine.video.mode());
    segment.setByte(block + 5, machine.video.activePage());
    segment.setByte(block + 6, HARNESS_INTERIOR);
    segment.setByte(block + 7, HARNESS_BORDER);
    segment.setByte(block + 8, HARNESS_HIGHLIGHT);
    return module->call(functionCode, block);
}

void ModuleHarness::keys(std::initializer_list<KeyCode> list) {
    // Keys are appended, so several calls queue up in order; unused ones stay for the next wait.
    scripted.script.insert(scripted.script.end(), list.begin(), list.end());
}

void ModuleHarness::type(const std::string& text) {
    for (char ch : text) scripted.script.push_back(keyOf(ch));
}

std::string ModuleHarness::row(int r, int column, int length) const {
    const uint8_t* screen = machine.video.at(machine.video.displaySegment());
    std::string text;
    // Stops at the right edge: column 70 with length 20 gives 10 characters.
    for (int c = column; c < column + length && c < 80; ++c) {
        // A cell is a character byte and then its attribute, 80 cells to a row: row 1, column 2
        // has its character at byte 164 and its attribute at 165.
        text.push_back(static_cast<char>(screen[(r * 80 + c) * 2]));
    }
    return text;
}

uint8_t ModuleHarness::attribute(int r, int column) const {
    return machine.video.at(machine.video.displaySegment())[(r * 80 + column) * 2 + 1];
}

std::string ModuleHarness::dump() const {
    std::string text = "screen:\n";
    for (int r = 0; r < 25; ++r) {
        std::string line = row(r);
        for (char& ch : line) {
            auto byte = static_cast<uint8_t>(ch);
            // Keeps the dump printable: 20h to 7Eh stay, FFh shows as ~ and other bytes as #.
            if (byte < 0x20 || byte >= 0x7F) ch = byte == 0xFF ? '~' : '#';
        }
        char number[8];
        std::snprintf(number, sizeof number, "%2d|", r);
        text += number + line + "|\n";
    }
    return text;
}

// Builds a key code from the scan code in the high byte and the character in the low one. Each
// entry holds a scan code, then the plain and the shifted character: 'A' is found in the entry for
// 1Eh and gives 1E41h. The literals are split because a hex escape would swallow a following digit
// or letter from a to f.
KeyCode keyOf(char ch) {
    // US layout scan codes of the printable characters, by character.
    static constexpr const char* ROWS[] = {
        "\x02" "1!", "\x03" "2@", "\x04" "3#", "\x05" "4$", "\x06" "5%", "\x07" "6^",
        "\x08" "7&", "\x09" "8*", "\x0A" "9(", "\x0B" "0)", "\x0C" "-_", "\x0D" "=+",
        "\x10" "qQ", "\x11" "wW", "\x12" "eE", "\x13" "rR", "\x14" "tT", "\x15" "yY",
        "\x16" "uU", "\x17" "iI", "\x18" "oO", "\x19" "pP", "\x1A" "[{", "\x1B" "]}",
        "\x1E" "aA", "\x1F" "sS", "\x20" "dD", "\x21" "fF", "\x22" "gG", "\x23" "hH",
        "\x24" "jJ", "\x25" "kK", "\x26" "lL", "\x27" ";:", "\x28" "'\"", "\x29" "`~",
        "\x2B" "\\|", "\x2C" "zZ", "\x2D" "xX", "\x2E" "cC", "\x2F" "vV", "\x30" "bB",
        "\x31" "nN", "\x32" "mM", "\x33" ",<", "\x34" ".>", "\x35" "/?", "\x39" "  ",
    };
    for (const char* entry : ROWS) {
        if (entry[1] == ch || entry[2] == ch) {
            return static_cast<KeyCode>((entry[0] << 8) | static_cast<uint8_t>(ch));
        }
    }
    // A character not in the table gets scan code 0: a carriage return gives 000Dh.
    return static_cast<uint8_t>(ch);
}

} // namespace retka::testing
