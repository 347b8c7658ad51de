/*
 * Tests the wiring between the parts of a Machine rather than the parts themselves. Port writes
 * must reach the speaker and the video, DOS handle 4 must reach the printer and report its faults,
 * idle() must move the clock, and file dates must come from that clock. The virtual clock makes
 * the times exact, so the results can be compared with fixed values.
 */
#include "platform/machine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace retka::platform {
namespace {

TEST(Machine, PortsReachTheSpeakerAndTheCrtController) {
    Machine machine(Clock::Kind::Virtual);
    // The command byte selects timer channel 2 with the low byte of the divisor first, so 0x00 and
    // then 0x09 give 0x0900.
    machine.outPort(0x43, 0xB6);
    machine.outPort(0x42, 0x00);
    machine.outPort(0x42, 0x09);
    // The two low bits switch the speaker on; reading the port first keeps its other bits as they
    // were.
    machine.outPort(0x61, machine.inPort(0x61) | 0x03);
    // Time has to pass while the speaker is on for a tone to be recorded; clearing the bits
    // afterwards ends it.
    machine.speaker.delay(0x4FFF);
    machine.outPort(0x61, machine.inPort(0x61) & ~0x03);
    ASSERT_EQ(machine.speaker.tones().size(), 1u);
    EXPECT_EQ(machine.speaker.tones()[0].divisor, 0x0900);
    EXPECT_EQ(machine.inPort(0x61) & 0x03, 0);

    struct Case {
        uint8_t mode;
        uint16_t port;
    };
    // The controller's ports depend on the mode: 0x3D4 for colour, 0x3B4 for monochrome mode 7.
    for (const Case& c : {Case{3, 0x3D4}, Case{7, 0x3B4}}) {
        SCOPED_TRACE(testing::Message() << "mode " << int{c.mode});
        machine.video.setMode(c.mode);
        machine.video.setCursor(0, 10, 40);
        // Registers 0x0E and 0x0F hold the high and low byte of the cursor address, read through
        // the port after the index port. Row 10, column 40 is cell 840, or 0x0348, so they give
        // 0x03 and 0x48.
        machine.outPort(c.port, 0x0E);
        uint8_t high = machine.inPort(static_cast<uint16_t>(c.port + 1));
        machine.outPort(c.port, 0x0F);
        uint8_t low = machine.inPort(static_cast<uint16_t>(c.port + 1));
        EXPECT_EQ(high << 8 | low, 10 * 80 + 40);
    }
}

class MachinePrinterTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto sink = std::make_unique<MemoryPrinterSink>();
        // Taken before the move, as the printer owns the sink afterwards; the pointer is good only
        // while the printer keeps that sink.
        printed = sink.get();
        machine.printer.setSink(std::move(sink));
    }
    // Returns how many bytes were taken. A printer fault shows only as a short count, since the
    // call itself must still give DOS_OK.
    uint16_t writeToPrn(const std::string& text) {
        uint16_t done = 0;
        EXPECT_EQ(machine.dos.write(HANDLE_STDPRN, reinterpret_cast<const uint8_t*>(text.data()),
                                    static_cast<uint16_t>(text.size()), done),
                  DOS_OK);
        return done;
    }
    uint8_t outputStatus() {
        // The starting value is neither of the two answers, so a call that leaves the status
        // untouched is noticed.
        uint8_t status = 0x55;
        EXPECT_EQ(machine.dos.ioctlOutputStatus(HANDLE_STDPRN, status), DOS_OK);
        return status;
    }

    Machine machine{Clock::Kind::Virtual};
    MemoryPrinterSink* printed = nullptr;
};

TEST_F(MachinePrinterTest, Handle4PrintsWhileThePrinterIsReady) {
    EXPECT_EQ(outputStatus(), 0xFF);
    EXPECT_EQ(writeToPrn("AB"), 2);
    EXPECT_EQ(printed->bytes, "AB");
}

TEST_F(MachinePrinterTest, Handle4StopsAtEachPrinterFault) {
    struct Case {
        const char* name;
        PrinterFault fault;
    };
    const Case cases[] = {{"not ready", PrinterFault::NotReady},
                          {"out of paper", PrinterFault::OutOfPaper},
                          {"time-out", PrinterFault::Timeout}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printed->bytes.clear();
        machine.printer.setFault(c.fault);
        // One character still passes: C reaches the sink, D meets the fault, and the write reports
        // 1 of 2.
        machine.printer.setFaultAfter(1);
        EXPECT_EQ(writeToPrn("CD"), 1);
        EXPECT_EQ(printed->bytes, "C");
        EXPECT_EQ(outputStatus(), 0x00);
        machine.printer.setFault(PrinterFault::None);
        EXPECT_EQ(outputStatus(), 0xFF);
    }
}

TEST(Machine, IdleMovesTheVirtualClockUnlessTheHostTakesOver) {
    Machine machine(Clock::Kind::Virtual);
    machine.idle();
    EXPECT_EQ(machine.clock.ticks(), 1u);

    int idled = 0;
    machine.idleHook = [&] { ++idled; };
    machine.idle();
    // With a hook set, idle() calls it instead of moving the clock, so the count stays at the 1
    // from the call before.
    EXPECT_EQ(idled, 1);
    EXPECT_EQ(machine.clock.ticks(), 1u);
}

TEST(Machine, NewFilesTakeTheirDateFromTheMachinesClock) {
    std::string pattern = (std::filesystem::temp_directory_path() / "machine-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real directory name
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    std::filesystem::path root = pattern;

    {
        Machine machine(Clock::Kind::Virtual);
        machine.dos.mapDrive('C', {root.string(), false});
        uint16_t handle = 0, done = 0;
        ASSERT_EQ(machine.dos.create("C:\\NEW.TXT", 0, handle), DOS_OK);
        const uint8_t byte = 'x';
        EXPECT_EQ(machine.dos.write(handle, &byte, 1, done), DOS_OK);
        EXPECT_EQ(machine.dos.close(handle), DOS_OK);

        // Opened again so that the time is that of the closed file, not of the handle that wrote
        // it.
        ASSERT_EQ(machine.dos.open("C:\\NEW.TXT", OPEN_READ, handle), DOS_OK);
        uint16_t time = 0, date = 0;
        EXPECT_EQ(machine.dos.getFileTime(handle, time, date), DOS_OK);
        EXPECT_EQ(machine.dos.close(handle), DOS_OK);
        // The virtual clock's day: 1 January 1990, 12:00.
        EXPECT_EQ(date, (1990 - 1980) << 9 | 1 << 5 | 1);
        // Hours start at bit 11, so 12:00 is 0x6000. The date packs years since 1980, month and
        // day: 10, 1 and 1 give 0x1421.
        EXPECT_EQ(time, 12 << 11);
    }
    // The Machine went out of scope with the block above, before its drive's directory is removed.
    std::filesystem::remove_all(root);
}

} // namespace
} // namespace retka::platform
