/*
 * Sets the machine's speaker listener and audience as a pair, or resets both.
 */
#include "terminal/terminal_audience.h"

#include "terminal/fd_output.h"

namespace retka::terminal {

void attendOnTerminal(platform::Machine& machine, int fd) {
    machine.speaker.setListener([fd](const platform::Tone& tone) {
        // A tone of 100h passes stays silent, 101h rings; the descriptor must outlive the
        // listener.
        if (tone.passes >= SHORTEST_BELL_TONE) writeAll(fd, "\a");
    });
    machine.audience = {platform::ScreenSight::AtWaits, SHORTEST_BELL_TONE};
}

void leaveUnattended(platform::Machine& machine) {
    machine.speaker.setListener({});
    machine.audience = {};
}

} // namespace retka::terminal
