// The machine's video page and keyboard on the real terminal: the session, the decoder of
// typed bytes, the input source and the renderer, with the page drawn whenever the program
// waits and kept to the window's size. The programs hook it to the machine as they need.
#pragma once

#include "platform/machine.h"
#include "terminal/key_decoder.h"
#include "terminal/renderer.h"
#include "terminal/session.h"
#include "terminal/terminal_input.h"

#include <memory>
#include <string>

namespace retka::terminal {

class MachineTerminal {
public:
    explicit MachineTerminal(platform::Machine& machine) : machine_(machine) {}

    // False, with a message naming the program, when there is no terminal to run in.
    bool start(const std::string& program, std::string& message);
    // Gives the terminal back as it was found.
    void leave() { session_.leave(); }
    bool entered() const { return session_.entered(); }

    void draw();
    const std::string& term() const { return term_; }
    TerminalInput& input() { return *input_; }
    Renderer& renderer() { return *renderer_; }

private:
    platform::Machine& machine_;
    std::string term_;
    TerminalSession session_;
    std::unique_ptr<KeyDecoder> decoder_;
    std::unique_ptr<TerminalInput> input_;
    std::unique_ptr<Renderer> renderer_;
};

} // namespace retka::terminal
