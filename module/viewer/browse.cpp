/*
 * Shows a whole file in the viewer and reports how the user left it. browseFileAt opens the file,
 * sets up and starts a scan, and passes it to browseFile, which also serves a caller that has
 * started its own scan. There a viewer runs over the scan with a table of key handlers, and its
 * exit becomes a ViewingEnd. The handle can change while the scan lives, so it is taken back from
 * the scan before it is closed.
 */
#include "module/viewer/browse.h"

#include "module/frame/device_prompt.h"
#include "module/frame/file_prompt.h"
#include "module/output/output_line_codes.h"
#include "module/viewer/export_marking.h"
#include "module/viewer/find_review.h"
#include "module/viewer/review_export.h"
#include "module/viewer/viewer.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// With no finds to step through, NextFind means the same as NextFile.
ViewingEnd endOf(ViewerExit exit) {
    switch (exit) {
    case ViewerExit::NextFind:
    case ViewerExit::NextFile: break;
    case ViewerExit::SkipDirectory: return ViewingEnd::SkipDirectory;
    case ViewerExit::Stop: return ViewingEnd::Stop;
    }
    return ViewingEnd::NextFile;
}

bool isCompressedName(const std::string& path) {
    // A dot counts only after the last backslash: A.CMP\NOTES has its dot at 1 and its backslash
    // at 5, so it has no extension, while DIR\TEXT.cmp gives CMP.
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('\\');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string extension = path.substr(dot + 1);
    // toupper takes no negative value but EOF, and a signed char of 80h or more would be one.
    for (char& ch : extension) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return extension == "CMP";
}

// Opened through the protected call; a failure asks whether to try again.
bool openForReading(Frame& frame, const std::string& path, uint16_t& handle) {
    platform::Dos& dos = frame.dos();
    for (;;) {
        const platform::DosError result =
            callWithDevicePrompt(frame.protectedDos, frame.console, DeviceVariant::Files,
                                 [&] { return dos.open(path, platform::OPEN_READ, handle); });
        if (result == platform::DOS_OK) return true;
        // A critical error gives up at once; other errors ask, and only a done answer goes round
        // to open again.
        if (result == DOS_CRITICAL) return false;
        if (!filePrompt(frame.console, MSG_UNABLE_TO_OPEN_FILE, RunKind::Other).done) return false;
    }
}

} // namespace

ViewingEnd browseFile(Frame& frame, FileScan& scan, const ViewingHooks& hooks) {
    ViewerScreen screen{[&frame] { showViewerHelp(frame.console); },
                        [&frame, &hooks] {
                            if (hooks.drawRunScreen) hooks.drawRunScreen(frame);
                        }};
    Viewer viewer(frame, scan, std::move(screen));
    viewer.home();
    viewer.redraw(false);
    ViewerHandlers handlers = browseHandlers(hooks.fileManagement, hooks.compressedFile);
    if (hooks.exporting != nullptr && hooks.exporting->offered()) {
        // E: the target made ready (asked for when there is none), a block marked and exported.
        const ViewerHandler mark = [&hooks](Viewer& shown) -> std::optional<ViewerExit> {
            if (hooks.exporting->ready()) markForExport(shown, *hooks.exporting, hooks);
            shown.redraw(true); // a dialog may have left the screen
            return std::nullopt;
        };
        handlers[static_cast<size_t>(ViewerCommand::Export)] = mark;
        if constexpr (HAS_EXPORT) {
            // mark is copied, since it is local to this block and the handlers run after the block
            // has ended. With the target dropped first, ready() has to ask for a new one.
            handlers[static_cast<size_t>(ViewerCommand::Redefine)] = [mark, &hooks](Viewer& shown) {
                hooks.exporting->drop();
                return mark(shown);
            };
        }
    }
    return endOf(viewer.run(handlers));
}

void browseFileAt(Frame& frame, const std::string& path, ReviewExport* exporting) {
    uint16_t handle = 0;
    if (!openForReading(frame, path, handle)) return;
    platform::Dos& dos = frame.dos();
    uint32_t size = 0;
    dos.seek(handle, 0, platform::SEEK_FROM_END, size);
    const bool compressed = HAS_COMPRESSION && isCompressedName(path);
    const CharacterType alternate = frame.settings.characterType == CHARACTERS_ASCII_8
                                        ? CharacterType::Ascii8
                                        : CharacterType::Ascii7;
    ScanSetup setup;
    setup.handle = handle;
    setup.size = size;
    setup.path = path;
    setup.compressed = compressed;
    setup.viewing = true;
    setup.reading = {&frame.profile, alternate};
    {
        // The inner block destroys the scan before the handle is closed below.
        FileScan scan(frame);
        ViewingHooks hooks;
        hooks.compressedFile = compressed;
        if (scan.start(setup) == ScanStart::Ready) {
            hooks.exporting = exporting;
            hooks.path = path;
            hooks.codes = lineCodesForOutput(path, setup.reading, compressed, scan.conventions());
            browseFile(frame, scan, hooks);
        }
        handle = scan.sourceHandle(); // opened again if the viewing paused
    }
    // While the state says suspended the close is skipped; the state is reset either way.
    if (frame.state.source_handle != HANDLE_SUSPENDED) dos.close(handle);
    frame.state.source_handle = HANDLE_NONE;
}

RETKA_MODULE_NAMESPACE_END
