// What a user at the terminal sees and hears of the machine: the screen as the terminal is
// drawn, before every wait for a key or the clock; the speaker as the terminal's bell, which
// rings for a tone longer than a click (a click goes unheard).
#pragma once

#include "platform/machine.h"

namespace retka::terminal {

inline constexpr uint32_t SHORTEST_BELL_TONE = 0x101;

// The speaker rings the bell on the descriptor, and the machine knows its audience.
void attendOnTerminal(platform::Machine& machine, int fd);
// Nobody attends any more: the speaker is silent and the machine is seen and heard fully.
void leaveUnattended(platform::Machine& machine);

} // namespace retka::terminal
