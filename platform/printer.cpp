#include "platform/printer.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char** environ;

namespace retka::platform {

namespace {

// The file is made at the first byte printed, so that a session that prints nothing leaves
// nothing behind; a file that cannot be made is a printer that does not take the byte.
class FileSink : public PrinterSink {
public:
    explicit FileSink(std::string path) : path_(std::move(path)) {}
    ~FileSink() override { finish(); }
    bool put(uint8_t byte) override {
        if (file_ == nullptr) file_ = std::fopen(path_.c_str(), "ab");
        if (file_ == nullptr || std::fputc(byte, file_) == EOF) return false;
        // A line or a page is on the file as soon as it is printed.
        return (byte != '\n' && byte != '\f') || std::fflush(file_) == 0;
    }
    void finish() override {
        if (file_ != nullptr) std::fclose(file_);
        file_ = nullptr;
    }

private:
    std::string path_;
    std::FILE* file_ = nullptr;
};

class CommandSink : public PrinterSink {
public:
    explicit CommandSink(const std::vector<std::string>& argv) {
        if (argv.empty()) return;
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        // The command's own output would land on the full-screen display: it goes nowhere.
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[0], STDIN_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        // The command starts as from a shell: no blocked signals, SIGPIPE at its default.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t none, pipeSignal;
        sigemptyset(&none);
        sigemptyset(&pipeSignal);
        sigaddset(&pipeSignal, SIGPIPE);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &pipeSignal);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        if (posix_spawnp(&child_, args[0], &actions, &attributes, args.data(), environ) == 0) {
            fd_ = fds[1];
            // A command that went away must not kill us with SIGPIPE: ignored while it runs.
            struct sigaction ignore = {};
            ignore.sa_handler = SIG_IGN;
            pipeIgnored_ = sigaction(SIGPIPE, &ignore, &oldPipe_) == 0;
        } else {
            child_ = -1;
            close(fds[1]);
        }
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[0]);
    }
    ~CommandSink() override { finish(); }
    // Gathered to the end of a line or a page, then written at once: a system call a byte
    // would make a long printout crawl. A command that went away fails the byte that ends the
    // line.
    bool put(uint8_t byte) override {
        if (fd_ < 0) return false;
        line_ += static_cast<char>(byte);
        if (byte != '\n' && byte != '\f' && line_.size() < LONGEST_LINE) return true;
        return writeLine();
    }
    void finish() override {
        if (fd_ >= 0) {
            writeLine();
            close(fd_);
        }
        fd_ = -1;
        if (child_ > 0) {
            int status;
            while (waitpid(child_, &status, 0) < 0 && errno == EINTR) {
            }
        }
        child_ = -1;
        if (pipeIgnored_) sigaction(SIGPIPE, &oldPipe_, nullptr);
        pipeIgnored_ = false;
    }

private:
    static constexpr size_t LONGEST_LINE = 4096;

    bool writeLine() {
        size_t sent = 0;
        while (sent < line_.size()) {
            const ssize_t n = ::write(fd_, line_.data() + sent, line_.size() - sent);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            sent += static_cast<size_t>(n);
        }
        const bool whole = sent == line_.size();
        line_.clear();
        return whole;
    }

    pid_t child_ = -1;
    int fd_ = -1;
    std::string line_;
    struct sigaction oldPipe_ = {};
    bool pipeIgnored_ = false;
};

} // namespace

std::unique_ptr<PrinterSink> filePrinterSink(const std::string& hostPath) {
    return std::make_unique<FileSink>(hostPath);
}

std::unique_ptr<PrinterSink> commandPrinterSink(const std::vector<std::string>& argv) {
    return std::make_unique<CommandSink>(argv);
}

Printer::Printer() = default;
Printer::~Printer() {
    if (sink_) sink_->finish();
}

void Printer::setSink(std::unique_ptr<PrinterSink> sink) {
    if (sink_) sink_->finish();
    sink_ = std::move(sink);
}

PrinterFault Printer::activeFault() const {
    if (sink_ == nullptr) return PrinterFault::NotReady;
    return faultAfter_ > 0 ? PrinterFault::None : fault_;
}

namespace {

// INT 17h status byte for each fault, in the order of PrinterFault.
// clang-format off
constexpr uint8_t STATUS_OF_FAULT[] = {
    PRINTER_NOT_BUSY | PRINTER_SELECTED,     // None
    PRINTER_IO_ERROR,                        // NotReady: off line, so not selected and busy
    PRINTER_TIMEOUT | PRINTER_SELECTED,      // Timeout
    PRINTER_OUT_OF_PAPER | PRINTER_IO_ERROR, // OutOfPaper
};
// clang-format on
static_assert(std::size(STATUS_OF_FAULT) == static_cast<size_t>(PrinterFault::OutOfPaper) + 1);

uint8_t statusOf(PrinterFault fault) {
    return STATUS_OF_FAULT[static_cast<size_t>(fault)];
}

} // namespace

uint8_t Printer::status() const {
    return statusOf(activeFault());
}

uint8_t Printer::print(uint8_t ch) {
    if (activeFault() != PrinterFault::None) return status();
    if (!sink_->put(ch)) return PRINTER_IO_ERROR | PRINTER_TIMEOUT;
    if (faultAfter_ > 0) --faultAfter_;
    // The character was taken: a fault that starts with the next one must not make the
    // caller send this one again.
    return statusOf(PrinterFault::None);
}

bool Printer::ready() const {
    return activeFault() == PrinterFault::None;
}

} // namespace retka::platform
