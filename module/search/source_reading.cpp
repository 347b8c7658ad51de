/*
 * Reads a stretch of an open file by a seek and chunked reads, each DOS call made through the
 * protected call. One way turns a failure into a prompt and starts again from the given offset
 * until the read succeeds or the user's answer ends it; the other asks nothing and reports how
 * many bytes came.
 */
#include "module/search/source_reading.h"

#include "module/frame/device_prompt.h"
#include "module/frame/file_prompt.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
// The most one INT 21h read moves, in whole paragraphs.
constexpr uint32_t LARGEST_READ = 0xFFF0;

enum class Attempt : uint8_t { Read, Failed, GaveUp };

// Seeks first, so another attempt does not depend on where a failed one left the file position.
// The pointer and length are copies, so the caller's values stay whole for a retry.
Attempt readOnce(Frame& frame, uint16_t handle, uint32_t offset, uint8_t* into, uint32_t length) {
    platform::Dos& dos = frame.dos();
    auto protectedCall = [&](DosCall service) {
        return callWithDevicePrompt(frame.protectedDos, frame.console, DeviceVariant::Files,
                                    service);
    };
    uint32_t position = 0;
    platform::DosError result = protectedCall([&] {
        return dos.seek(handle, static_cast<int32_t>(offset), platform::SEEK_FROM_START, position);
    });
    if (result == DOS_CRITICAL) return Attempt::GaveUp;
    if (result != platform::DOS_OK) return Attempt::Failed;
    while (length > 0) {
        // The cap keeps the count within 16 bits: 70000 bytes go as 65520 and then 4480.
        const auto count = static_cast<uint16_t>(std::min(length, LARGEST_READ));
        uint16_t done = 0;
        result = protectedCall([&] { return dos.read(handle, into, count, done); });
        if (result == DOS_CRITICAL) return Attempt::GaveUp;
        if (result != platform::DOS_OK || done != count) return Attempt::Failed;
        into += count;
        length -= count;
    }
    return Attempt::Read;
}
} // namespace

ReadAnswer readSourceBytes(Frame& frame, uint16_t handle, uint32_t offset, uint8_t* into,
                           uint32_t length) {
    const RunKind run = frame.state.output_mode == MODE_EXPORT ? RunKind::Export : RunKind::Other;
    for (;;) {
        switch (readOnce(frame, handle, offset, into, length)) {
        case Attempt::Read: return ReadAnswer::Read;
        case Attempt::GaveUp: return ReadAnswer::LeaveFunction;
        case Attempt::Failed: break;
        }
        const Outcome answer = filePrompt(frame.console, MSG_UNABLE_TO_READ_SOURCE_FILE, run);
        // Trying again starts the whole read over, chunks already read included.
        if (answer.done) continue;
        return answer.reason == REASON_SKIP ? ReadAnswer::SkipFile : ReadAnswer::Stop;
    }
}

// The end of the file is no failure here: asked for 100 bytes with 60 left, it returns true with
// done at 60, so the caller must check done. After a false, done still counts the chunks read
// before the failure.
bool readSourceQuietly(Frame& frame, uint16_t handle, uint32_t offset, uint8_t* into,
                       uint32_t length, uint32_t& done) {
    platform::Dos& dos = frame.dos();
    done = 0;
    uint32_t position = 0;
    if (frame.protectedDos.call([&] {
            return dos.seek(handle, static_cast<int32_t>(offset), platform::SEEK_FROM_START,
                            position);
        }) != platform::DOS_OK) {
        return false;
    }
    while (length > 0) {
        const auto count = static_cast<uint16_t>(std::min(length, LARGEST_READ));
        uint16_t got = 0;
        if (frame.protectedDos.call([&] { return dos.read(handle, into + done, count, got); }) !=
            platform::DOS_OK) {
            return false;
        }
        done += got;
        if (got != count) break; // the end of the file
        length -= count;
    }
    return true;
}

RETKA_MODULE_NAMESPACE_END
