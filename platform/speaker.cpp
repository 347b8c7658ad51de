#include "platform/speaker.h"

namespace retka::platform {

void Speaker::outPort(uint16_t port, uint8_t value) {
    switch (port) {
    case 0x43: {
        // Bits 6-7 pick the channel; only channel 2 drives the speaker. Access mode 0 latches
        // the count for reading and leaves the divisor alone.
        uint8_t access = (value >> 4) & 3;
        if ((value >> 6) != 2 || access == 0) break;
        accessMode_ = access;
        lowByteNext_ = true;
        break;
    }
    case 0x42:
        // A one-byte access mode loads the whole count, the other byte as 0.
        if (accessMode_ == 1)
            divisor_ = value;
        else if (accessMode_ == 2)
            divisor_ = static_cast<uint16_t>(value << 8);
        else if (lowByteNext_)
            divisor_ = static_cast<uint16_t>((divisor_ & 0xFF00) | value);
        else
            divisor_ = static_cast<uint16_t>((divisor_ & 0x00FF) | (value << 8));
        if (accessMode_ == 3) lowByteNext_ = !lowByteNext_;
        break;
    case 0x61: port61_ = value; break;
    default: break;
    }
}

uint8_t Speaker::inPort(uint16_t port) const {
    return port == 0x61 ? port61_ : 0xFF;
}

void Speaker::delay(uint32_t passes) {
    // Only a gated, driven speaker (bits 0 and 1 of port 61h) makes a sound.
    if ((port61_ & 0x03) != 0x03) return;
    Tone tone{divisor_, passes};
    if (tones_.size() == KEPT_TONES) tones_.erase(tones_.begin(), tones_.begin() + KEPT_TONES / 2);
    tones_.push_back(tone);
    if (listener_) listener_(tone);
}

} // namespace retka::platform
