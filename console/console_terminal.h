// A small program's screen and keyboard on the real terminal: the machine's video page drawn by
// the renderer, typed bytes decoded into BIOS key codes by the same decoder as qv's, the bell.
#pragma once

#include "platform/machine.h"
#include "terminal/key_decoder.h"
#include "terminal/renderer.h"
#include "terminal/session.h"
#include "terminal/terminal_input.h"

#include <memory>
#include <string>

namespace retka::console {

class ConsoleTerminal {
public:
    explicit ConsoleTerminal(platform::Machine& machine) : machine_(machine) {}
    ~ConsoleTerminal() { stop(); }

    // False, with a message naming the program, when there is no terminal to run in.
    bool start(const std::string& program, std::string& message);
    // Draws the last screen and gives the terminal back.
    void stop();

private:
    void draw();

    platform::Machine& machine_;
    terminal::TerminalSession session_;
    std::unique_ptr<terminal::KeyDecoder> decoder_;
    std::unique_ptr<terminal::TerminalInput> input_;
    std::unique_ptr<terminal::Renderer> renderer_;
};

} // namespace retka::console
