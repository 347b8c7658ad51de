// The equipment and drive survey: printers and diskette drives from the equipment word, the
// DOS version, the current drive, and a drive-letter table with the current directory of
// every fixed drive.
#pragma once

#include "module/build_options.h"
#include "platform/machine.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr uint8_t DRIVE_REMOVABLE = 0x80;
inline constexpr int DIRECTORY_SLOTS = 5; // fixed drives C to G; later ones share the last
inline constexpr int DIRECTORY_SLOT_SIZE = 67;
inline constexpr uint8_t MAX_DRIVES = 26;

struct DriveEntry {
    char letter = 0;
    uint8_t flags = 0; // bit 7: removable, no directory kept
    int slot = -1;     // the directory slot of a fixed drive
};

struct DriveSurvey {
    uint8_t printers = 0;
    uint8_t disketteDrives = 0;
    uint8_t dosMajor = 0;
    uint8_t currentDrive = 0;
    uint8_t driveCount = 0;
    std::vector<DriveEntry> drives;
    // Each slot: the letter, ":\" and the current directory, NUL terminated.
    std::array<std::array<char, DIRECTORY_SLOT_SIZE>, DIRECTORY_SLOTS> directories{};

    const DriveEntry* find(char letter) const;
    std::string directoryOf(const DriveEntry& drive) const; // "C:\DIR"
};

// INT 11h: taken once, at initialisation.
void surveyEquipment(const platform::Machine& machine, DriveSurvey& survey);
// INT 21h 30h, 19h, 0Eh, 4408h and 47h: taken afresh at every call.
void surveyDrives(platform::Machine& machine, DriveSurvey& survey);

RETKA_MODULE_NAMESPACE_END
