#include "module/frame/console.h"

RETKA_MODULE_NAMESPACE_BEGIN

// Timer channel 2 as a square wave at about 518 Hz, gated onto the speaker by port 61h for
// a busy loop of the given passes; not at all where nobody would hear it.
void Console::sound(uint32_t passes) {
    if (!machine_.audience.hears(passes)) return;
    machine_.outPort(0x43, 0xB6);
    machine_.outPort(0x42, static_cast<uint8_t>(BEEP_DIVISOR & 0xFF));
    machine_.outPort(0x42, static_cast<uint8_t>(BEEP_DIVISOR >> 8));
    uint8_t gate = machine_.inPort(0x61);
    machine_.outPort(0x61, static_cast<uint8_t>(gate | 0x03));
    machine_.speaker.delay(passes);
    machine_.outPort(0x61, static_cast<uint8_t>(gate & ~0x03));
}

void Console::beep() { sound(FULL_BEEP_PASSES); }

void Console::softBeep() { sound(beepAllowed && soundOn ? FULL_BEEP_PASSES : CLICK_PASSES); }

// INT 1Ah 00h polled until the count has changed, once per tick. The screen is seen meanwhile.
void Console::waitTicks(int ticks) {
    settleScreen();
    for (int i = 0; i < ticks; ++i) {
        uint32_t start = machine_.clock.ticks();
        while (machine_.clock.ticks() == start) machine_.idle();
    }
}

RETKA_MODULE_NAMESPACE_END
