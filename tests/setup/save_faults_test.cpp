// A save that fails at any of its system calls changes neither file, says which file and why,
// and ends with status 1.
#include "tests/setup/setup_harness.h"

#include "setup/options.h"
#include "setup/setup_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace retka::testing {
namespace {

// The fault callback returns error as the errno value for the chosen step; kind only labels the
// trace.
struct Fault {
    int error;
    const char* kind;
};

// QV.USR with one program selected, and the keys that change the command key and save.
void prepare(SetupHarness& h) {
    // A program has to be selected, because J on the main menu does nothing while the selection is
    // empty. The script stops right after J, so each caller adds the Enters for the screens that
    // follow.
    setup::UserSettings user = setup::defaultUserSettings();
    setup::toggleSelection(user, 5);
    h.writeFile("QV.USR", setup::encodeUserSettings(user));
    h.keys({charKey('b'), K_F9, charKey('y'), charKey('j')});
}

TEST(SaveFaults, EveryStepOfTheSaveCanFailAndBothOldFilesStay) {
    int steps = 0;
    {
        SetupHarness h;
        prepare(h);
        h.keys({K_ENTER, K_ENTER});
        // Returning 0 lets each step go ahead, so this run saves normally and only counts the
        // calls. A save that succeeds has two screens to dismiss, one that fails only its message.
        ASSERT_EQ(h.run([&](int) {
            ++steps;
            return 0;
        }),
                  0);
    }
    ASSERT_GE(steps, 10) << "writes, flushes, closes, the link and the renames of both files";
    const Fault faults[] = {
        {ENOSPC, "full disk"}, {EIO, "write error"}, {EROFS, "read-only directory"}};
    for (const Fault& fault : faults) {
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE(::testing::Message() << fault.kind << " at step " << step);
            SetupHarness h;
            prepare(h);
            const std::vector<uint8_t> exe = h.file("QV.EXE"), usr = h.file("QV.USR");
            // prepare() scripted four keys, so this is 4: the index of the Enter below, whose
            // screen is the error message.
            const size_t message = h.keysScripted();
            h.keys({K_ENTER});
            // Steps count from 0, so the last one to fail is steps - 1.
            EXPECT_EQ(h.run([&](int at) { return at == step ? fault.error : 0; }), 1);
            EXPECT_EQ(h.file("QV.EXE"), exe);
            EXPECT_EQ(h.file("QV.USR"), usr);
            const ScreenShot& shown = h.before(message);
            const std::string named = shown.text(9, 4, 74);
            EXPECT_EQ(named.find("Could not save " + h.driveC.string()), 0u) << shown.dump();
            EXPECT_TRUE(named.find("QV.EXE:") != std::string::npos ||
                        named.find("QV.USR:") != std::string::npos)
                << named;
            EXPECT_TEXT(shown, 10, 4, std::string(std::strerror(fault.error)) + ".");
            EXPECT_TEXT(shown, 12, 4,
                        "QV.EXE and QV.USR are kept as they were; nothing was saved.");
            int entries = 0;
            for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(h.driveC))
                ++entries;
            // The two entries are QV.EXE and QV.USR themselves.
            EXPECT_EQ(entries, 2) << "no temporary file is left behind";
        }
    }
}

} // namespace
} // namespace retka::testing
