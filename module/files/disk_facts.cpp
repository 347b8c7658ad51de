/*
 * Asks DOS for a drive's free space and volume label, and formats byte counts for display. Both
 * queries go through protectedDos and turn a failure into a plain value, so callers cannot tell an
 * error from a full disk or a blank label.
 */
#include "module/files/disk_facts.h"

RETKA_MODULE_NAMESPACE_BEGIN

uint32_t freeBytes(Frame& frame, uint8_t drive) {
    platform::FreeSpace space;
    if (frame.protectedDos.call([&] { return frame.dos().freeSpace(drive, space); }) !=
        platform::DOS_OK) {
        return 0;
    }
    return static_cast<uint32_t>(space.sectorsPerCluster) * space.bytesPerSector *
           space.availableClusters;
}

// Repeated subtraction of the powers of ten, as the field has always been made.
std::string bytesField(uint32_t value) {
    std::string field;
    bool leading = true;
    for (uint32_t power = 1000000000; power >= 10; power /= 10) {
        char digit = '0';
        while (value >= power) {
            value -= power;
            ++digit;
        }
        // Blanks replace leading zeros: 1205 becomes six blanks and 1205.
        leading = leading && digit == '0';
        field.push_back(leading ? ' ' : digit);
    }
    // The units digit is always written, so 0 shows as nine blanks and a 0.
    field.push_back(static_cast<char>('0' + value));
    return field;
}

std::string volumeLabel(Frame& frame, uint8_t drive) {
    std::string label;
    if (frame.protectedDos.call([&] { return frame.dos().volumeLabel(drive, label); }) !=
        platform::DOS_OK) {
        return std::string(11, ' ');
    }
    label.resize(11, ' ');
    return label;
}

RETKA_MODULE_NAMESPACE_END
