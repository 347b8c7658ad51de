/*
 * Tests the printer from its status byte down to the places where bytes end up. A Printer turns
 * faults and a refusing sink into status bits, and it owns its sink, finishing it when it is
 * replaced or when the printer is destroyed. The file and command sinks are tested on their own in
 * a temporary directory: when they write bytes out, what they do when they cannot open or start,
 * and what they leave behind. The two moduleSees helpers judge the status as a caller of INT 17h
 * would.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace retka::platform {
namespace {

// What the module reads in the status (INT 17h): I/O error before printing, time-out or I/O
// error after each character, either meaning "not ready".
bool moduleSeesNotReadyBefore(uint8_t status) {
    // A time-out does not count here, so a printer set to time out still looks usable until the
    // first character is printed.
    return status & PRINTER_IO_ERROR;
}
bool moduleSeesNotReadyAfter(uint8_t status) {
    return status & (PRINTER_IO_ERROR | PRINTER_TIMEOUT);
}

// The printer owns the sink; the pointer returned for looking at the bytes dies when the sink is
// replaced or the printer is destroyed.
MemoryPrinterSink* attachMemorySink(Printer& printer) {
    auto sink = std::make_unique<MemoryPrinterSink>();
    MemoryPrinterSink* memory = sink.get();
    printer.setSink(std::move(sink));
    return memory;
}

void printText(Printer& printer, const std::string& text) {
    for (char ch : text) printer.print(static_cast<uint8_t>(ch));
}

TEST(Printer, StatusBitsForEachFault) {
    struct Case {
        const char* name;
        PrinterFault fault;
        uint8_t mustHave;
        uint8_t mustNotHave;
        bool notReadyBefore; // the status check before a block
    };
    // clang-format off
    const Case cases[] = {
        {"ready",        PrinterFault::None,       PRINTER_NOT_BUSY | PRINTER_SELECTED,
                                                   PRINTER_IO_ERROR | PRINTER_TIMEOUT | PRINTER_OUT_OF_PAPER, false},
        {"not ready",    PrinterFault::NotReady,   PRINTER_IO_ERROR,
                                                   PRINTER_NOT_BUSY | PRINTER_SELECTED,                       true},
        {"out of paper", PrinterFault::OutOfPaper, PRINTER_OUT_OF_PAPER | PRINTER_IO_ERROR, PRINTER_NOT_BUSY, true},
        {"time-out",     PrinterFault::Timeout,    PRINTER_TIMEOUT,                         PRINTER_NOT_BUSY, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Printer printer;
        MemoryPrinterSink* memory = attachMemorySink(printer);
        printer.setFault(c.fault);
        uint8_t status = printer.status();
        EXPECT_EQ(status & c.mustHave, c.mustHave) << std::hex << int{status};
        EXPECT_EQ(status & c.mustNotHave, 0) << std::hex << int{status};
        EXPECT_EQ(moduleSeesNotReadyBefore(status), c.notReadyBefore);
        // Initialising reports the same status and does not clear the fault, as the checks after
        // it show.
        EXPECT_EQ(printer.initialise(), status);

        bool ready = c.fault == PrinterFault::None;
        EXPECT_EQ(printer.ready(), ready);
        // After a character all three faults look alike, the time-out included, though it passed
        // the check before printing.
        EXPECT_EQ(moduleSeesNotReadyAfter(printer.print('x')), !ready);
        // Under a fault the character must not reach the sink, or a retry would print it twice.
        EXPECT_EQ(memory->bytes, ready ? "x" : "");
    }
}

TEST(Printer, WithoutASinkIsNotReady) {
    Printer printer;
    EXPECT_FALSE(printer.ready());
    EXPECT_TRUE(moduleSeesNotReadyBefore(printer.status()));
    EXPECT_TRUE(moduleSeesNotReadyAfter(printer.print('x')));
}

TEST(Printer, FaultAfterLetsThatManyCharactersThrough) {
    Printer printer;
    MemoryPrinterSink* memory = attachMemorySink(printer);
    printer.setFault(PrinterFault::Timeout);
    printer.setFaultAfter(3);
    // The fault is set but three characters are still allowed, so the printer counts as ready
    // until they are used up.
    EXPECT_TRUE(printer.ready());
    for (char ch : std::string("ABC")) {
        SCOPED_TRACE(ch);
        EXPECT_FALSE(moduleSeesNotReadyAfter(printer.print(static_cast<uint8_t>(ch))));
    }
    EXPECT_FALSE(printer.ready());
    // The failed character is not taken, so a retry after the fault is cleared prints it once.
    EXPECT_TRUE(moduleSeesNotReadyAfter(printer.print('D')));
    EXPECT_TRUE(moduleSeesNotReadyAfter(printer.print('D')));
    printer.setFault(PrinterFault::None);
    printText(printer, "DE");
    // D was tried three times, but only the try after the fault was cleared counts, so it stands
    // here once.
    EXPECT_EQ(memory->bytes, "ABCDE");
}

TEST(Printer, SinkThatRefusesMakesThePrintFail) {
    class RefusingSink : public PrinterSink {
    public:
        bool put(uint8_t) override { return false; }
    };
    Printer printer;
    printer.setSink(std::make_unique<RefusingSink>());
    // No fault is set; the refusal by the sink alone has to show in the status.
    EXPECT_TRUE(moduleSeesNotReadyAfter(printer.print('x')));
}

TEST(Printer, ReplacingTheSinkFinishesTheOldOne) {
    class FinishCounter : public PrinterSink {
    public:
        explicit FinishCounter(int& finished) : finished_(finished) {}
        bool put(uint8_t) override { return true; }
        void finish() override { ++finished_; }

    private:
        int& finished_;
    };
    // Declared outside the block because the sinks hold a reference to it and the last one counts
    // while the printer is being destroyed.
    int finished = 0;
    {
        Printer printer;
        printer.setSink(std::make_unique<FinishCounter>(finished));
        printer.setSink(std::make_unique<MemoryPrinterSink>());
        // The second setSink finishes the first counter at once, without waiting for the printer's
        // end.
        EXPECT_EQ(finished, 1);
        printer.setSink(std::make_unique<FinishCounter>(finished));
    }
    // The second counter was still attached when the block ended, so the printer's destruction
    // finished it.
    EXPECT_EQ(finished, 2);
}

class PrinterSinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "retka-printer-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static std::string contents(const std::filesystem::path& path) {
        // Binary mode keeps the bytes as they are, line ends included.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Stops at the first byte refused, so true means that the sink took them all.
    static bool putAll(PrinterSink& sink, const std::string& bytes) {
        for (char ch : bytes)
            if (!sink.put(static_cast<uint8_t>(ch))) return false;
        return true;
    }

    std::filesystem::path dir;
    // Every byte value a print job may carry, form feed and NUL included.
    const std::string job = std::string("line\r\n\f\x00\xFF\x1B", 10);
};

TEST_F(PrinterSinkTest, FileSinkAppendsToWhatIsThere) {
    std::filesystem::path file = dir / "lpt1.txt";
    std::ofstream(file, std::ios::binary) << "old\n";
    auto sink = filePrinterSink(file.string());
    EXPECT_TRUE(putAll(*sink, job));
    sink->finish();
    // The job has a NUL in the middle and was built with its length of 10; comparing strings by
    // length also checks the bytes after it.
    EXPECT_EQ(contents(file), "old\n" + job);

    auto again = filePrinterSink(file.string());
    EXPECT_TRUE(putAll(*again, "more"));
    // No finish() this time: destroying the sink must itself write out "more", which has no line
    // end to push it to the file.
    again.reset();
    EXPECT_EQ(contents(file), "old\n" + job + "more");
}

TEST_F(PrinterSinkTest, FileSinkMakesItsFileAtTheFirstByteAndHasEachLineOnItAtOnce) {
    const std::filesystem::path file = dir / "PRN";
    // A sink made and destroyed without a byte in between.
    filePrinterSink(file.string()).reset();
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing printed, nothing made";
    auto sink = filePrinterSink(file.string());
    EXPECT_TRUE(putAll(*sink, "first line\r\nsecond"));
    // The text after the last line end is held back, so "second" is not in the file yet.
    EXPECT_EQ(contents(file), "first line\r\n") << "the line is there while the sink is open";
    // A form feed sends out the held text just as a line end does, which completes the page in the
    // file.
    EXPECT_TRUE(putAll(*sink, "\f"));
    EXPECT_EQ(contents(file), "first line\r\nsecond\f");
}

TEST_F(PrinterSinkTest, FileSinkThatCannotOpenRefusesBytes) {
    auto sink = filePrinterSink((dir / "no-such-dir" / "lpt1.txt").string());
    // The missing directory shows at the first byte; making the sink does not fail.
    EXPECT_FALSE(sink->put('x'));
    // Finishing a sink that never opened must simply return.
    sink->finish();
}

TEST_F(PrinterSinkTest, CommandSinkPipesEveryByteIntoTheCommand) {
    std::filesystem::path file = dir / "printed";
    auto sink = commandPrinterSink({"tee", file.string()});
    EXPECT_TRUE(putAll(*sink, job));
    // finish() must wait for the command to end, or the file could be read before tee has written
    // all of it.
    sink->finish();
    EXPECT_EQ(contents(file), job);
    // Once finished, the sink does not start the command again for a further byte.
    EXPECT_FALSE(sink->put('x'));
}

TEST_F(PrinterSinkTest, CommandOutputDoesNotReachTheDisplay) {
    // tee copies to its standard output and complains on its standard error about the file it
    // cannot open: neither may land on ours.
    std::filesystem::path out = dir / "stdout", err = dir / "stderr";
    // Text still buffered would otherwise be written after the switch, land in the capture files
    // and spoil the comparison.
    std::fflush(stdout);
    std::fflush(stderr);
    int savedOut = dup(STDOUT_FILENO), savedErr = dup(STDERR_FILENO);
    std::FILE* outFile = std::fopen(out.c_str(), "w");
    std::FILE* errFile = std::fopen(err.c_str(), "w");
    ASSERT_NE(outFile, nullptr);
    ASSERT_NE(errFile, nullptr);
    // Redirected before the sink is made, because a child process inherits the descriptors open at
    // its start.
    dup2(fileno(outFile), STDOUT_FILENO);
    dup2(fileno(errFile), STDERR_FILENO);

    auto sink = commandPrinterSink({"tee", (dir / "missing" / "x").string()});
    bool taken = putAll(*sink, "visible?");
    sink->finish();

    // Restored before the checks below, so that a failure message reaches the real output.
    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    close(savedOut);
    close(savedErr);
    std::fclose(outFile);
    std::fclose(errFile);
    // tee goes on reading when it cannot open its file, so the bytes are still taken.
    EXPECT_TRUE(taken);
    EXPECT_EQ(contents(out), "");
    EXPECT_EQ(contents(err), "");
}

TEST_F(PrinterSinkTest, CommandThatCannotStartRefusesBytes) {
    struct Case {
        const char* name;
        std::vector<std::string> argv;
    };
    const Case cases[] = {
        {"not on PATH", {"retka-no-such-print-command"}},
        {"no such file", {(std::filesystem::path(dir) / "nothing").string()}},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto sink = commandPrinterSink(c.argv);
        // Like the file sink, a command that cannot start shows at the first byte, and an empty
        // argument list is treated the same way.
        EXPECT_FALSE(sink->put('x'));
        sink->finish();
    }
}

TEST_F(PrinterSinkTest, CommandThatGoesAwayFailsThePrintWithoutSigpipe) {
    Printer printer;
    // The command true reads nothing and ends at once, which closes the reading end of the pipe.
    printer.setSink(commandPrinterSink({"true"}));
    // Once the pipe is full the writes wait for the command, which ends: every later write
    // meets a closed pipe. A SIGPIPE would end this test program here.
    bool failed = false;
    // The limit of 2097152 characters is far more than a pipe holds by default on Linux, and it
    // ends the loop if no failure comes. There is no line end among them, so the sink has to write
    // out a long line before it is complete.
    for (int i = 0; i < (1 << 21) && !failed; ++i)
        failed = moduleSeesNotReadyAfter(printer.print('x'));
    EXPECT_TRUE(failed);

    // Ignored once while the command runs, not swapped around every byte; given back after.
    struct sigaction current = {};
    // With a null new action sigaction only reports the current one and changes nothing.
    sigaction(SIGPIPE, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
    // Dropping the sink ends its command and must put the handling of SIGPIPE back.
    printer.setSink(nullptr);
    sigaction(SIGPIPE, nullptr, &current);
    // Expects the default because that is how the test program runs before the sink is attached.
    EXPECT_EQ(current.sa_handler, SIG_DFL) << "SIGPIPE left ignored for the whole process";
}

// The command gets whole lines; what follows the last line end goes at the end.
TEST_F(PrinterSinkTest, CommandSinkWritesALineAtATime) {
    std::filesystem::path file = dir / "printed";
    auto sink = commandPrinterSink({"tee", file.string()});
    EXPECT_TRUE(putAll(*sink, "first line\r\nsecond"));
    // tee has the first line by now at the latest when it is read; the rest is still ours.
    for (int wait = 0; wait < 200 && contents(file).empty(); ++wait) usleep(10000);
    // The loop above waits up to 200 times 10 ms, about two seconds, for tee to write something.
    // Only the finished line may be there; "second" has not been sent.
    EXPECT_EQ(contents(file), "first line\r\n");
    // Finishing sends the rest without a line end and closes the pipe, which lets tee end.
    sink->finish();
    EXPECT_EQ(contents(file), "first line\r\nsecond");
}

} // namespace
} // namespace retka::platform
