// The device prompts inside a real activation: a critical error met by a DOS call through the
// protected call shows the module's own prompt, Enter repeats the call and Esc gives up.
#include "module/frame/device_prompt.h"
#include "module/frame/frame.h"
#include "tests/harness/module_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace retka::module {
namespace {

using testing::HARNESS_BORDER;
using testing::HARNESS_INTERIOR;
using testing::keyOf;
using testing::ModuleHarness;

// The low byte 18h is the control character. The prompt test uses it as a key that has no meaning
// there.
constexpr KeyCode KEY_CTRL_X = 0x2D18;

// The smallest module image that can be activated: it passes calls straight to a Frame, whose
// behaviour comes from the function table the fixture supplies.
class PromptImage final : public ModuleImage {
public:
    PromptImage(const ModuleLoad& load, FunctionTable table)
        : frame(load, std::move(table), 0x0800) {}
    uint16_t call(uint16_t code, uint16_t block) override { return frame.call(code, block); }
    Frame frame;
};

// What the user saw when the module waited for a key.
struct Seen {
    // Copies, not references into the screen, because the prompt's region is restored before the
    // test looks at them. The two attributes and the corner tell the prompt's interior from its
    // frame.
    std::string row10, row12, row13;
    uint8_t letterAttribute = 0, cornerAttribute = 0;
    char corner = 0;
};

// Runs a DOS service inside an activated module and records the screen at each key. A test sets
// faults and keys, then goes through callInModule, which leads from the harness call to the
// activate function, to body, and on to callWithDevicePrompt. The number of attempts and the
// screens seen then tell whether the prompt came up and what it did.
class DevicePromptTest : public ::testing::Test {
protected:
    DevicePromptTest() {
        harness = std::make_unique<ModuleHarness>([this](const ModuleLoad& load) {
            FunctionTable table;
            // The lambda looks up body when the module is activated, not when the table is built.
            // That lets the harness be created once here while callInModule puts in the work
            // later.
            table.activate = [this](Frame& frame) { body(frame); };
            return std::make_unique<PromptImage>(load, std::move(table));
        });
        harness->initialise();
        // The screen is copied before atEachKey runs, so a test's own action cannot disturb what
        // is recorded for that key.
        harness->scripted.beforeEachKey = [this] {
            const ModuleHarness& h = *harness;
            seen.push_back({h.row(10), h.row(12), h.row(13), h.attribute(10, 35), h.attribute(8, 5),
                            h.row(8, 5, 1)[0]});
            if (atEachKey) atEachKey();
        };
        // The folder for drive A lies next to that of drive C and takes its name from it. It is
        // only created here; the drive stays empty until a test maps it.
        diskA = harness->driveC.parent_path() / (harness->driveC.filename().string() + "-A");
        std::filesystem::create_directories(diskA);
    }
    ~DevicePromptTest() override { std::filesystem::remove_all(diskA); }

    // Runs one DOS call the way an operation of the module does.
    platform::DosError
    callInModule(DeviceVariant variant,
                 const std::function<platform::DosError(platform::Dos&)>& service) {
        platform::DosError result = platform::DOS_OK;
        // The body refers to local variables and to the service by reference, so it is valid only
        // during the harness call below. The next use replaces it.
        body = [&](Frame& frame) {
            result = callWithDevicePrompt(frame.protectedDos, frame.console, variant, [&] {
                // Counted inside the repeated part, so each retry adds one. The total is not reset
                // here, so a test that calls this more than once must clear it first.
                ++attempts;
                return service(frame.dos());
            });
        };
        EXPECT_EQ(harness->call(9), 9);
        // These checks hold for every way out of the prompt: all scripted keys were used, and the
        // regions saved were given back in matching pairs.
        EXPECT_TRUE(harness->scripted.script.empty());
        EXPECT_EQ(harness->regions.depth(), 0u);
        EXPECT_EQ(harness->regions.unmatchedRestores, 0);
        return result;
    }

    std::unique_ptr<ModuleHarness> harness;
    std::function<void(Frame&)> body;
    std::function<void()> atEachKey;
    std::vector<Seen> seen;
    std::filesystem::path diskA;
    int attempts = 0;
};

TEST_F(DevicePromptTest, EmptyDriveAIsNotReadyAndEnterRepeatsTheOpenOnceTheDiskIsIn) {
    std::ofstream(diskA / "LETTER.TXT") << "Dear Sir";
    // The user puts the disk in while the prompt waits, tries a few other keys, then Enter.
    atEachKey = [this] { harness->machine.dos.mapDrive('A', {diskA.string(), true}); };
    harness->keys({keyOf('x'), KEY_CTRL_X, KEY_ENTER});
    uint16_t handle = 0;
    platform::DosError result = callInModule(DeviceVariant::Operation, [&](platform::Dos& dos) {
        return dos.open("A:\\LETTER.TXT", platform::OPEN_READ, handle);
    });
    EXPECT_EQ(result, platform::DOS_OK);
    EXPECT_EQ(attempts, 2) << "the same open once more after Enter, and only then";
    ASSERT_EQ(seen.size(), 3u) << "other keys are ignored";
    // The four leading spaces make up for a shorter message, so that "Drive" ends at the same
    // column in each text. The letter is the character at index 27, hence screen column 8 + 27 =
    // 35.
    EXPECT_EQ(seen[0].row10.substr(8, 45), "    Not ready error- Drive A- Please correct.");
    EXPECT_EQ(seen[0].row10[35], 'A') << "in the gap after \"Drive\"";
    EXPECT_EQ(seen[0].letterAttribute, HARNESS_INTERIOR);
    EXPECT_EQ(seen[0].row12.substr(12, 25), "Press <Enter> to continue");
    EXPECT_EQ(seen[0].row13.substr(18, 21), "<Esc> to exit to menu");
    EXPECT_EQ(static_cast<uint8_t>(seen[0].corner), 0xC9);
    EXPECT_EQ(seen[0].cornerAttribute, HARNESS_BORDER);
    // This looks at the screen after the call, when the saved region must have replaced the
    // prompt.
    EXPECT_EQ(harness->row(10).find("Not ready"), std::string::npos) << "the region is back";
    harness->machine.dos.close(handle);
}

TEST_F(DevicePromptTest, WriteProtectedDiskAndEscGiveUp) {
    platform::DiskFaults writeProtected;
    writeProtected.writeProtected = true;
    // Only the write is refused on this disk, so it is creating a file that brings up the prompt.
    harness->machine.dos.setDiskFaults('C', writeProtected);
    harness->keys({KEY_ESC});
    uint16_t handle = 0;
    platform::DosError result = callInModule(DeviceVariant::Operation, [&](platform::Dos& dos) {
        return dos.create("C:\\REPORT.QVD", 0, handle);
    });
    // After Esc the caller gets DOS_CRITICAL in place of a DOS error code, and the service has not
    // been run a second time.
    EXPECT_EQ(result, DOS_CRITICAL) << "the caller gives up and its function ends";
    EXPECT_EQ(attempts, 1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].row10.substr(8, 45), "Write protect error- Drive C- Please correct.");
    EXPECT_FALSE(std::filesystem::exists(harness->driveC / "REPORT.QVD"));
}

// The variant decides which errors are prompted for. A drive that is not ready brings up the
// prompt even for Files, but a read fault there goes back to the caller as a plain access-denied
// error without any box.
TEST_F(DevicePromptTest, ErrorCodesChooseTheMessageAndTheFilesVariantLeavesTheRestToFilePrompts) {
    std::ofstream(harness->driveC / "DATA.TXT") << "some text";
    struct Case {
        const char* what;
        DeviceVariant variant;
        const char* shown; // row 10 from column 8, or none: no prompt
        platform::DosError result;
    };
    // clang-format off
    const Case cases[] = {
        {"read fault",           DeviceVariant::Operation, "    Unable to access Drive C.", DOS_CRITICAL},
        {"read fault, files",    DeviceVariant::Files,     nullptr,                         platform::DOS_ACCESS_DENIED},
        {"not ready, files",     DeviceVariant::Files,     "    Not ready error- Drive C- Please correct.", DOS_CRITICAL},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        seen.clear();
        attempts = 0;
        harness->machine.dos.clearFaults();
        // The kind of fault is taken from the start of the case's description, so the wording in
        // the table is more than a label.
        const bool notReady = std::string(c.what).starts_with("not ready");
        // Esc is scripted only where a prompt is due. If the prompt fails to appear, the key stays
        // in the script and callInModule reports it.
        if (c.shown != nullptr) harness->keys({KEY_ESC});
        // The harness is shared by all cases and its save count keeps growing, so the check for no
        // box compares it with the count from before.
        const int savesBefore = harness->regions.saves;
        uint16_t handle = 0;
        // The file is opened before any fault is set, because the read cases need a valid handle
        // to fail on.
        ASSERT_EQ(harness->machine.dos.open("C:\\DATA.TXT", platform::OPEN_READ, handle),
                  platform::DOS_OK);
        platform::DiskFaults diskFaults;
        diskFaults.notReady = true;
        platform::FileFaults fileFaults;
        // With 0 the very first read fails, before any byte is delivered.
        fileFaults.failReadAfter = 0;
        if (notReady)
            harness->machine.dos.setDiskFaults('C', diskFaults);
        else
            harness->machine.dos.setFileFaults("C:\\DATA.TXT", fileFaults);
        platform::DosError result = callInModule(c.variant, [&](platform::Dos& dos) {
            uint8_t bytes[4];
            uint16_t done = 0;
            return notReady ? dos.open("C:\\DATA.TXT", platform::OPEN_READ, handle)
                            : dos.read(handle, bytes, sizeof bytes, done);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(attempts, 1);
        if (c.shown == nullptr) {
            EXPECT_TRUE(seen.empty());
            EXPECT_EQ(harness->regions.saves, savesBefore) << "no box at all";
        } else {
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].row10.substr(8, std::string(c.shown).size()), c.shown);
        }
        // The fault is lifted before the handle is closed, so the close cannot run into it.
        harness->machine.dos.clearFaults();
        harness->machine.dos.close(handle);
    }
}

} // namespace
} // namespace retka::module
