// The protected DOS call turns a critical error into a failure and leaves the vector as found.
#include "module/frame/protected_dos.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace retka::module {
namespace {

// Runs three opens against one record: a critical error inside the protected call, an ordinary
// failure inside it, and a critical error outside it.
TEST(ProtectedDos, CriticalErrorBecomesFailureWithTheRecordFilled) {
    platform::Machine machine{platform::Clock::Kind::Virtual};
    int outerCalls = 0;
    // Installed before saveVector(), so this counting handler is the one that must be back after
    // each protected call.
    machine.dos.setCriticalErrorVector([&](const platform::CriticalError&) {
        ++outerCalls;
        return platform::CRIT_FAIL;
    });
    ProtectedDos dos(machine.dos);
    dos.saveVector();

    uint16_t handle = 0;
    platform::DosError result = dos.call([&] { return machine.dos.open("A:\\LETTER.TXT", 0, handle); });
    EXPECT_EQ(result, DOS_CRITICAL);
    EXPECT_TRUE(dos.lastCriticalError().occurred);
    // Drives are numbered from 0, so 0 is A here and selectDisk(2) below selects C.
    EXPECT_EQ(dos.lastCriticalError().drive, 0);
    EXPECT_EQ(dos.lastCriticalError().errorCode, platform::CRIT_NOT_READY);
    EXPECT_EQ(outerCalls, 0) << "the interrupted program's handler never sees it";

    const auto root = std::filesystem::temp_directory_path() / "retka-protected";
    std::filesystem::create_directories(root);
    machine.dos.mapDrive('C', {root.string(), false});
    machine.dos.selectDisk(2);
    result = dos.call([&] { return machine.dos.open("C:\\MISSING.TXT", 0, handle); });
    EXPECT_EQ(result, platform::DOS_FILE_NOT_FOUND) << "an ordinary failure keeps its code";
    // The record describes the latest call alone, so the earlier error on A must be gone.
    EXPECT_FALSE(dos.lastCriticalError().occurred);

    // The same kind of error outside dos.call() has to reach the outer handler, once.
    machine.dos.open("A:\\X", 0, handle);
    EXPECT_EQ(outerCalls, 1) << "outside a protected call the saved vector is back";
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace retka::module
