// Who can see the screen and hear the speaker, as the host tells it: a program need not draw
// at once what nobody can look at yet, nor sound a tone that nobody hears.
#pragma once

#include <cstdint>

namespace retka::platform {

enum class ScreenSight : uint8_t {
    // The video memory may be read at any moment: everything is drawn as it happens.
    Always,
    // Read only when the program waits for a key or for the clock, or returns to the host;
    // a keyboard poll does not show the screen.
    AtWaits,
};

struct Audience {
    static constexpr uint32_t SILENCE = UINT32_MAX;

    ScreenSight sight = ScreenSight::Always;
    // A tone of fewer delay-loop passes goes unheard; SILENCE: no tone is heard.
    uint32_t shortestHeardTone = 0;

    bool hears(uint32_t passes) const {
        return shortestHeardTone != SILENCE && passes >= shortestHeardTone;
    }
};

} // namespace retka::platform
