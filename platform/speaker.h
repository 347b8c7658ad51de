// The PC speaker on timer channel 2 (ports 42h, 43h, 61h): a tone held for a number of
// delay-loop passes. Each tone is an event that the host can sound and tests can read.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace retka::platform {

struct Tone {
    uint16_t divisor = 0; // timer divisor: 1193180 / divisor Hz
    uint32_t passes = 0;  // length as delay-loop passes
};

class Speaker {
public:
    // Port writes as the program makes them: 43h control, 42h divisor low then high, 61h gate.
    void outPort(uint16_t port, uint8_t value);
    uint8_t inPort(uint16_t port) const;
    // The busy loop while the gate is open: the tone lasts that many passes.
    void delay(uint32_t passes);

    // The latest tones, oldest first: a long search sounds one for every find, so only the
    // last few thousand are kept.
    const std::vector<Tone>& tones() const { return tones_; }
    static constexpr size_t KEPT_TONES = 4096;
    void clearTones() { tones_.clear(); }
    // Called with every finished tone (the host rings the terminal bell for long ones).
    void setListener(std::function<void(const Tone&)> listener) { listener_ = std::move(listener); }

private:
    uint8_t accessMode_ = 3; // bits 4-5 of channel 2's control word: 1 low, 2 high, 3 both
    uint16_t divisor_ = 0;
    bool lowByteNext_ = true;
    uint8_t port61_ = 0;
    std::vector<Tone> tones_;
    std::function<void(const Tone&)> listener_;
};

} // namespace retka::platform
