/*
 * Opens, reads and closes a utility's source file, turning DOS errors and the user's answers into
 * an Outcome. openSource fills in the SourceFile, readSourceBlock uses its handle with an explicit
 * offset, and closeSource resets the handle, so a second close does nothing.
 */
#include "module/menu/utilities/source_file.h"

#include "module/frame/device_prompt.h"
#include "module/frame/file_prompt.h"
#include "module/search/source_reading.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
template <typename Service> platform::DosError protectedCall(Frame& frame, Service service) {
    return callWithDevicePrompt(frame.protectedDos, frame.console, DeviceVariant::Files,
                                std::move(service));
}
} // namespace

Outcome openSource(Frame& frame, const std::string& path, SourceFile& source) {
    platform::Dos& dos = frame.dos();
    for (;;) {
        uint16_t handle = HANDLE_NONE;
        // INT 21h AX=3D00h
        const platform::DosError error =
            protectedCall(frame, [&] { return dos.open(path, platform::OPEN_READ, handle); });
        if (error == platform::DOS_OK) {
            // Set only after success: a failed open leaves the caller's handle as it was.
            source.handle = handle;
            break;
        }
        if (error == DOS_CRITICAL) return OUTCOME_STOP;
        // DOS gives 2 for a missing file and 3 for a missing path, so both get the "find" message;
        // access denied, 5, gets the "open" one.
        const MessageNumber message = error <= platform::DOS_PATH_NOT_FOUND
                                          ? MSG_UNABLE_TO_FIND_FILE
                                          : MSG_UNABLE_TO_OPEN_FILE;
        const Outcome answer = filePrompt(frame.console, message, RunKind::Other);
        // A done answer means try again, so the loop repeats the open.
        if (!answer.done) return answer;
    }
    // INT 21h AX=4202h, then AX=5700h: the length, and the date and time the target gets.
    dos.seek(source.handle, 0, platform::SEEK_FROM_END, source.size);
    dos.getFileTime(source.handle, source.time, source.date);
    return OUTCOME_DONE;
}

void closeSource(Frame& frame, SourceFile& source) {
    if (source.handle == HANDLE_NONE) return;
    // INT 21h AH=3Eh
    frame.dos().close(source.handle);
    source.handle = HANDLE_NONE;
}

Outcome readSourceBlock(Frame& frame, const SourceFile& source, uint32_t offset,
                        std::span<uint8_t> into) {
    switch (readSourceBytes(frame, source.handle, offset, into.data(),
                            static_cast<uint32_t>(into.size()))) {
    case ReadAnswer::Read: return OUTCOME_DONE;
    case ReadAnswer::SkipFile: return OUTCOME_SKIP;
    // Both leave the switch for the stop below, since an Outcome here makes no difference between
    // them.
    case ReadAnswer::Stop:
    case ReadAnswer::LeaveFunction: break;
    }
    return OUTCOME_STOP;
}

RETKA_MODULE_NAMESPACE_END
