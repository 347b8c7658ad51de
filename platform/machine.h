// The whole machine a program believes it runs on. The host builds one and hands it to the
// programs; nothing in it knows of Retka.
#pragma once

#include "platform/audience.h"
#include "platform/clock.h"
#include "platform/dos.h"
#include "platform/equipment.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/speaker.h"
#include "platform/video.h"

#include <functional>

namespace retka::platform {

struct Machine {
    explicit Machine(Clock::Kind clockKind = Clock::Kind::Real) : clock(clockKind) {
        dos.setClock(&clock);
        // A character is taken unless the status after it says time-out, I/O error or no paper.
        dos.setPrinterWriter([this](uint8_t ch) {
            return (printer.print(ch) &
                    (PRINTER_TIMEOUT | PRINTER_IO_ERROR | PRINTER_OUT_OF_PAPER)) == 0;
        });
        dos.setPrinterReady([this] { return printer.ready(); });
        dos.setPrinterReady([this] { return printer.ready(); });
    }

    // IN and OUT to the ports the programs touch: the speaker's and the CRT controller's.
    void outPort(uint16_t port, uint8_t value) {
        if (port == 0x42 || port == 0x43 || port == 0x61)
            speaker.outPort(port, value);
        else
            video.outPort(port, value);
    }
    uint8_t inPort(uint16_t port) const {
        if (port == 0x61) return speaker.inPort(port);
        return video.inPort(port);
    }

    // Let time pass while a program waits: the host draws the screen and takes input, the
    // tests' machine moves the virtual clock on. Without a hook the clock's own wait is used.
    void idle() {
        if (idleHook)
            idleHook();
        else
            clock.waitTick();
    }

    std::function<void()> idleHook;

    // A program shows a screen that it will not wait on (one page of a report nobody is there
    // to page through): the host may pass it on. Without a hook nothing happens.
    void screenShown() {
        if (screenShownHook) screenShownHook();
    }
    std::function<void()> screenShownHook;
    // Set by the host that runs the programs; a machine nobody attends is seen and heard fully.
    Audience audience;
    Clock clock;
    Dos dos;
    Video video;
    Keyboard keyboard;
    Speaker speaker;
    Printer printer;
    Equipment equipment;
};

} // namespace retka::platform
