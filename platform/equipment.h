// The BIOS equipment word (INT 11h).
#pragma once

#include <cstdint>

namespace retka::platform {

struct Equipment {
    uint8_t printers = 1;       // bits 14-15
    uint8_t disketteDrives = 2; // bit 0 set and bits 6-7 = count - 1 when non-zero
    uint8_t initialVideo = 2;   // bits 4-5: 2 = 80x25 colour, 3 = 80x25 monochrome

    uint16_t word() const {
        uint16_t w = static_cast<uint16_t>((printers & 3) << 14);
        w |= static_cast<uint16_t>((initialVideo & 3) << 4);
        if (disketteDrives > 0)
            w |= static_cast<uint16_t>(0x0001 | (((disketteDrives - 1) & 3) << 6));
        return w;
    }
};

} // namespace retka::platform
