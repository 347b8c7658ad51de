// LPT1 as the BIOS printer services (INT 17h) see it, with a sink behind it: a file, or a
// print command started without a shell. Tests can make the printer not ready or time out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace retka::platform {

// INT 17h status byte (AH).
enum : uint8_t {
    PRINTER_TIMEOUT = 0x01,
    PRINTER_IO_ERROR = 0x08,
    PRINTER_SELECTED = 0x10,
    PRINTER_OUT_OF_PAPER = 0x20,
    PRINTER_ACKNOWLEDGE = 0x40,
    PRINTER_NOT_BUSY = 0x80,
};

class PrinterSink {
public:
    virtual ~PrinterSink() = default;
    virtual bool put(uint8_t byte) = 0;
    virtual void finish() {}
};

// Appends every byte to a host file, made at the first byte; each line is on it once printed.
std::unique_ptr<PrinterSink> filePrinterSink(const std::string& hostPath);
// Pipes every byte into a command (argv[0] looked up on PATH, no shell involved).
std::unique_ptr<PrinterSink> commandPrinterSink(const std::vector<std::string>& argv);
// Keeps the bytes in memory (tests).
class MemoryPrinterSink : public PrinterSink {
public:
    bool put(uint8_t byte) override {
        bytes.push_back(static_cast<char>(byte));
        return true;
    }
    std::string bytes;
};

enum class PrinterFault { None, NotReady, Timeout, OutOfPaper };

class Printer {
public:
    Printer();
    ~Printer();

    void setSink(std::unique_ptr<PrinterSink> sink);
    PrinterSink* sink() const { return sink_.get(); }
    void setFault(PrinterFault fault) { fault_ = fault; }
    // After this many more characters the fault takes effect (-1: at once).
    void setFaultAfter(int characters) { faultAfter_ = characters; }

    // INT 17h 02h: status.
    uint8_t status() const;
    // INT 17h 00h: print a character; returns the status after it.
    uint8_t print(uint8_t ch);
    // INT 17h 01h: initialise the port.
    uint8_t initialise() { return status(); }
    // Whether the printer takes characters now (IOCTL 4407h on handle 4).
    bool ready() const;

private:
    PrinterFault activeFault() const;

    std::unique_ptr<PrinterSink> sink_;
    PrinterFault fault_ = PrinterFault::None;
    int faultAfter_ = -1;
};

} // namespace retka::platform
