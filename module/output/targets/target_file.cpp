#include "module/output/targets/target_file.h"

#include "module/frame/device_prompt.h"
#include "module/frame/full_disk_prompt.h"
#include "module/frame/prompt_box.h"
#include "module/output/targets/target_texts.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

using platform::DosError;
constexpr uint8_t NORMAL_ATTRIBUTE = 0;
constexpr size_t LARGEST_WRITE = 0xFFFF; // CX of one INT 21h write

// Through the protected call with the files variant of the device prompt: DOS_CRITICAL means
// the user gave up there.
template <typename Service> DosError protectedCall(Frame& frame, Service service) {
    return callWithDevicePrompt(frame.protectedDos, frame.console, DeviceVariant::Files,
                                std::move(service));
}

DosError seekTo(Frame& frame, uint16_t handle, uint32_t at) {
    uint32_t position = 0;
    // INT 21h AX=4200h
    return protectedCall(frame, [&] {
        return frame.dos().seek(handle, static_cast<int32_t>(at), platform::SEEK_FROM_START,
                                position);
    });
}

DosError closeHandle(Frame& frame, TargetFile& file) {
    if (!file.isOpen()) return platform::DOS_OK;
    const uint16_t handle = file.handle;
    file.handle = HANDLE_NONE;
    if (handle <= platform::HANDLE_STDPRN) return platform::DOS_OK; // the standard devices stay
    // INT 21h AH=3Eh
    return protectedCall(frame, [&] { return frame.dos().close(handle); });
}

// Function 3Ch with the normal attribute. Access denied: "Unable to open target file." (set
// A); any other failure: "Target directory not found." (set B); Enter creates again.
Outcome createTarget(Frame& frame, TargetFile& file, TargetUse use) {
    const std::string path = file.path();
    for (;;) {
        uint16_t handle = HANDLE_NONE;
        const DosError error = protectedCall(
            frame, [&] { return frame.dos().create(path, NORMAL_ATTRIBUTE, handle); });
        if (error == platform::DOS_OK) {
            file.handle = handle;
            file.created = true;
            file.blockStart = file.bytesWritten = 0;
            return OUTCOME_DONE;
        }
        if (error == DOS_CRITICAL) return OUTCOME_STOP;
        const MessageNumber message = error == platform::DOS_ACCESS_DENIED
                                          ? MSG_UNABLE_TO_OPEN_TARGET_FILE
                                          : MSG_TARGET_DIRECTORY_NOT_FOUND;
        const Outcome answer = filePrompt(frame.console, message, runKindOf(use));
        if (!answer.done) return answer;
    }
}

// Beep, the notice for a moment, and the file is passed over.
Outcome cannotAppend(Frame& frame, TargetFile& file) {
    closeHandle(frame, file);
    Console& console = frame.console;
    console.beep();
    openPromptBox(console);
    console.showRecord(CANNOT_APPEND);
    console.waitTicks(NOTICE_TICKS);
    closePromptBox(console);
    return OUTCOME_SKIP;
}

// New text goes after the old, over an end-of-file mark that ends it; an empty file is
// written from its start.
Outcome appendTo(Frame& frame, TargetFile& file) {
    platform::Dos& dos = frame.dos();
    const uint16_t handle = file.handle;
    uint32_t length = 0;
    // INT 21h AX=4202h: the length, in 32 bits.
    if (protectedCall(frame, [&] {
            return dos.seek(handle, 0, platform::SEEK_FROM_END, length);
        }) != platform::DOS_OK) {
        return cannotAppend(frame, file);
    }
    uint32_t start = 0;
    if (length > 0) {
        uint8_t last = 0;
        uint16_t got = 0;
        if (seekTo(frame, handle, length - 1) != platform::DOS_OK ||
            protectedCall(frame, [&] { return dos.read(handle, &last, 1, got); }) !=
                platform::DOS_OK ||
            got != 1) {
            return cannotAppend(frame, file);
        }
        start = last == END_OF_FILE_MARK ? length - 1 : length;
    }
    if (seekTo(frame, handle, start) != platform::DOS_OK) return cannotAppend(frame, file);
    file.created = false;
    file.blockStart = file.bytesWritten = file.completeBytes = start;
    return OUTCOME_DONE;
}

enum class Opened : uint8_t { Exists, Missing, Failed };

// Function 3D02h until it opens or says the file is not there; any other error asks
// "Target disk access error." (set A), Enter opens again.
Opened openExisting(Frame& frame, TargetFile& file, TargetUse use, Outcome& failure) {
    const std::string path = file.path();
    for (;;) {
        uint16_t handle = HANDLE_NONE;
        const DosError error = protectedCall(
            frame, [&] { return frame.dos().open(path, platform::OPEN_READ_WRITE, handle); });
        if (error == platform::DOS_OK) {
            file.handle = handle;
            return Opened::Exists;
        }
        if (error <= platform::DOS_PATH_NOT_FOUND) return Opened::Missing;
        failure = OUTCOME_STOP;
        if (error == DOS_CRITICAL) return Opened::Failed;
        failure = filePrompt(frame.console, MSG_TARGET_DISK_ACCESS_ERROR, runKindOf(use));
        if (!failure.done) return Opened::Failed;
    }
}

TargetDrive driveKind(const Frame& frame, const TargetFile& file) {
    const DriveEntry* drive =
        file.directory.empty() ? nullptr : frame.survey.find(file.directory[0]);
    return drive != nullptr && (drive->flags & DRIVE_REMOVABLE) != 0 ? TargetDrive::Removable
                                                                     : TargetDrive::Fixed;
}

BlockWritten writePart(Frame& frame, TargetFile& file, std::span<const uint8_t> bytes,
                       TargetUse use) {
    platform::Dos& dos = frame.dos();
    const uint16_t handle = file.handle;
    const auto count = static_cast<uint16_t>(bytes.size());
    // INT 21h AX=4201h: the position the block starts at, to write it again from there.
    const DosError where = protectedCall(
        frame, [&] { return dos.seek(handle, 0, platform::SEEK_FROM_CURRENT, file.blockStart); });
    if (where == DOS_CRITICAL) return {OUTCOME_STOP};
    for (;;) {
        uint16_t done = 0;
        // INT 21h AH=40h
        const DosError error =
            protectedCall(frame, [&] { return dos.write(handle, bytes.data(), count, done); });
        if (error == DOS_CRITICAL) return {OUTCOME_STOP};
        if (error != platform::DOS_OK) {
            const Outcome answer =
                filePrompt(frame.console, MSG_UNABLE_TO_WRITE_TARGET_FILE, runKindOf(use));
            if (!answer.done) return {answer};
            if (seekTo(frame, handle, file.blockStart) == DOS_CRITICAL) return {OUTCOME_STOP};
            continue;
        }
        if (done < count) {
            const FullDiskAnswer answer =
                fullDiskPrompt(frame.console, runKindOf(use), driveKind(frame, file));
            return {answer.outcome, answer.newDisk};
        }
        file.bytesWritten += count;
        return {OUTCOME_DONE};
    }
}

// Over-writing the target would empty the file it is being made from.
bool isTheSource(Frame& frame, const TargetFile& file) {
    if (file.source.empty()) return false;
    const auto target = frame.dos().hostPathOf(file.path());
    const auto source = frame.dos().hostPathOf(file.source);
    return target && source && *target == *source;
}

void refuseOverWritingSource(Frame& frame) {
    Console& console = frame.console;
    console.beep();
    openPromptBox(console);
    console.showRecord(SAME_FILE_NOTICE);
    console.showRecord(SAME_FILE_ADVICE);
    console.waitTicks(NOTICE_TICKS);
    closePromptBox(console);
}

// A record cut short would read as a damaged one at the end of the user's file.
void cutBackToLastRecord(Frame& frame, TargetFile& file) {
    if (!file.isOpen() || file.handle <= platform::HANDLE_STDPRN) return;
    platform::Dos& dos = frame.dos();
    uint32_t length = 0;
    if (protectedCall(frame,
                      [&] { return dos.seek(file.handle, 0, platform::SEEK_FROM_END, length); }) !=
            platform::DOS_OK ||
        length <= file.completeBytes ||
        seekTo(frame, file.handle, file.completeBytes) != platform::DOS_OK) {
        return;
    }
    uint16_t done = 0;
    // INT 21h AH=40h with no bytes: the file ends here.
    if (protectedCall(frame, [&] { return dos.write(file.handle, nullptr, 0, done); }) !=
        platform::DOS_OK) {
        return;
    }
    file.bytesWritten = file.completeBytes;
    Console& console = frame.console;
    openPromptBox(console);
    console.showRecord(PARTIAL_WARNING);
    console.showRecord({PARTIAL_WARNING.row, PARTIAL_NAME_COLUMN, file.name.c_str()});
    console.showRecord(CUT_BACK_ADVICE);
    console.waitTicks(NOTICE_TICKS);
    closePromptBox(console);
}

} // namespace

Outcome openTarget(Frame& frame, TargetFile& file, TargetUse use) {
    if constexpr (!HAS_EXPORT) return OUTCOME_STOP;
    file.created = false;
    file.blockStart = file.bytesWritten = 0;
    for (;;) {
        Outcome failure = OUTCOME_STOP;
        switch (openExisting(frame, file, use, failure)) {
        case Opened::Failed: return failure;
        case Opened::Missing: return createTarget(frame, file, use);
        case Opened::Exists: break;
        }
        const ConflictAnswer answer = askAboutExistingFile(frame.console, use);
        if (answer == ConflictAnswer::Append) return appendTo(frame, file);
        closeHandle(frame, file);
        if (answer == ConflictAnswer::OverWrite && isTheSource(frame, file)) {
            refuseOverWritingSource(frame);
            continue; // the other choices are asked for again
        }
        switch (answer) {
        case ConflictAnswer::OverWrite: return createTarget(frame, file, use);
        case ConflictAnswer::Stop: return OUTCOME_STOP;
        case ConflictAnswer::Skip: return OUTCOME_SKIP;
        case ConflictAnswer::Append: break;
        case ConflictAnswer::NewName: {
            RenameAnswer renamed = askForNewName(frame.console, file.name, presetOf(use));
            if (!renamed.outcome.done) return renamed.outcome;
            file.name = std::move(renamed.name);
            break;
        }
        }
    }
}

BlockWritten writeBlock(Frame& frame, TargetFile& file, std::span<const uint8_t> bytes,
                        TargetUse use) {
    if constexpr (!HAS_EXPORT) return {OUTCOME_STOP};
    // A write of no bytes would cut the file at the current position.
    while (!bytes.empty()) {
        const size_t part = std::min(bytes.size(), LARGEST_WRITE);
        const BlockWritten written = writePart(frame, file, bytes.first(part), use);
        if (!written.outcome.done) return written;
        bytes = bytes.subspan(part);
    }
    return {OUTCOME_DONE};
}

void abandonTarget(Frame& frame, TargetFile& file) {
    if (!file.created) cutBackToLastRecord(frame, file);
    closeHandle(frame, file);
    if (!file.created) return; // appended to: the old text and the complete records stay
    file.created = false;
    const std::string path = file.path();
    // INT 21h AH=41h
    if (protectedCall(frame, [&] { return frame.dos().deleteFile(path); }) != platform::DOS_OK) {
        warnPartiallyWritten(frame, file);
        return;
    }
    file.bytesWritten = 0; // nothing of it is left
}

// Beep, "Warning the target file" with its name, the advice below, for a moment.
void warnPartiallyWritten(Frame& frame, const TargetFile& file) {
    Console& console = frame.console;
    console.beep();
    openPromptBox(console);
    console.showRecord(PARTIAL_WARNING);
    console.showRecord({PARTIAL_WARNING.row, PARTIAL_NAME_COLUMN, file.name.c_str()});
    console.showRecord(PARTIAL_ADVICE);
    console.waitTicks(NOTICE_TICKS);
    closePromptBox(console);
}

void closeTarget(Frame& frame, TargetFile& file, TargetUse use) {
    if (closeHandle(frame, file) == platform::DOS_OK) return;
    // The last bytes may not have reached the disk: a write error like any other, where
    // going on keeps the file as it stands.
    const Outcome answer =
        filePrompt(frame.console, MSG_UNABLE_TO_WRITE_TARGET_FILE, runKindOf(use));
    if (!answer.done) abandonTarget(frame, file);
}

RETKA_MODULE_NAMESPACE_END
