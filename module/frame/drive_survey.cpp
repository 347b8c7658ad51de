/*
 * Fills a DriveSurvey from the equipment word and the DOS drive calls, and answers lookups in it.
 * The two survey functions write separate fields and can run in either order. surveyDrives
 * rebuilds the drive table, so a pointer from find must not be kept across it.
 */
#include "module/frame/drive_survey.h"

#include <algorithm>
#include <cstring>

RETKA_MODULE_NAMESPACE_BEGIN

const DriveEntry* DriveSurvey::find(char letter) const {
    for (const auto& drive : drives) {
        if (drive.letter == letter) return &drive;
    }
    return nullptr;
}

std::string DriveSurvey::directoryOf(const DriveEntry& drive) const {
    // A negative slot marks a drive with no directory kept; its root stands in, such as "A:\".
    if (drive.slot < 0) return std::string(1, drive.letter) + ":\\";
    return directories[drive.slot].data();
}

void surveyEquipment(const platform::Machine& machine, DriveSurvey& survey) {
    uint16_t equipment = machine.equipment.word();
    // Bits 14 and 15 count the printers; bits 6 and 7 hold the diskette drives less one. 0x8040
    // gives 2 printers and 2 drives.
    survey.printers = static_cast<uint8_t>(equipment >> 14);
    survey.disketteDrives = static_cast<uint8_t>(((equipment >> 6) & 3) + 1);
}

void surveyDrives(platform::Machine& machine, DriveSurvey& survey) {
    auto& dos = machine.dos;
    survey.dosMajor = static_cast<uint8_t>(dos.version() & 0xFF);
    survey.currentDrive = dos.currentDrive();
    // Selecting the drive that is already current changes nothing; the call is made for the count
    // of drive letters it returns.
    survey.driveCount = std::min<uint8_t>(dos.selectDisk(survey.currentDrive), MAX_DRIVES);
    survey.drives.clear();
    survey.drives.push_back({'A', DRIVE_REMOVABLE, -1});
    survey.drives.push_back({'B', DRIVE_REMOVABLE, -1});

    int nextSlot = 0;
    // A copy, because driveCount goes down inside the loop for each missing letter and would end
    // the scan too early.
    const uint8_t lastDrive = survey.driveCount;
    for (uint8_t drive = 2; drive < lastDrive; ++drive) {
        DriveEntry entry{static_cast<char>('A' + drive), 0, -1};
        // The removable check exists from DOS 3 on. On an older DOS, or when the check fails, the
        // drive is treated as fixed.
        if (survey.dosMajor >= 3) {
            bool fixed = true;
            if (dos.ioctlRemovable(static_cast<uint8_t>(drive + 1), fixed) == platform::DOS_OK &&
                !fixed) {
                entry.flags = DRIVE_REMOVABLE;
                survey.drives.push_back(entry);
                continue;
            }
        }
        std::string directory;
        // Only this error drops the letter; on any other the drive stays in the table.
        if (dos.currentDirectory(static_cast<uint8_t>(drive + 1), directory) ==
            platform::DOS_INVALID_DRIVE) {
            --survey.driveCount; // no such drive after all
            continue;
        }
        entry.slot = std::min(nextSlot, DIRECTORY_SLOTS - 1);
        if (nextSlot < DIRECTORY_SLOTS) ++nextSlot;
        auto& slot = survey.directories[entry.slot];
        std::string text = std::string(1, entry.letter) + ":\\" + directory;
        // Cut to 66 characters, so that one of the NULs filled in below is left as the terminator.
        text.resize(std::min<size_t>(text.size(), DIRECTORY_SLOT_SIZE - 1));
        std::fill(slot.begin(), slot.end(), '\0');
        std::memcpy(slot.data(), text.data(), text.size());
        survey.drives.push_back(entry);
    }
}

RETKA_MODULE_NAMESPACE_END
