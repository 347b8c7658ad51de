// What the keys the viewer hands on do when nobody gives them another meaning: Browse's keys.
#include "module/menu/output_box.h"
#include "module/viewer/viewer.h"

RETKA_MODULE_NAMESPACE_BEGIN

std::optional<ViewerExit> pauseFromViewer(Viewer& viewer) {
    Frame& frame = viewer.frame();
    // The empty answer keeps the page on screen, so P does nothing when pausing is not allowed.
    if (!frame.pausingAllowed()) return std::nullopt;
    viewer.removeMark();
    const Outcome resumed = viewer.scan().suspend(RESULT_DONE);
    // When the scan does not come back, the page cannot be shown again: a reason of REASON_SKIP
    // gives up this file only, any other failure ends the viewing.
    if (!resumed.done)
        return resumed.reason == REASON_SKIP ? ViewerExit::NextFile : ViewerExit::Stop;
    viewer.redraw(true);
    return std::nullopt;
}

ViewerHandlers browseHandlers(std::function<void(Frame&, uint8_t utility)> fileManagement,
                              bool compressedFile) {
    // Commands without an assignment below keep an empty handler, so whoever runs one must test it
    // first. Enter, Export and Redefine stay empty here.
    ViewerHandlers handlers;
    // Builds a handler that ignores its viewer and returns the captured exit, which is held by
    // value and so outlives this call.
    auto leave = [](ViewerExit exit) { return [exit](Viewer&) { return std::optional(exit); }; };
    handlers[static_cast<size_t>(ViewerCommand::NextFile)] = leave(ViewerExit::NextFile);
    handlers[static_cast<size_t>(ViewerCommand::SkipDirectory)] = leave(ViewerExit::SkipDirectory);
    handlers[static_cast<size_t>(ViewerCommand::Stop)] = leave(ViewerExit::Stop);
    handlers[static_cast<size_t>(ViewerCommand::Pause)] = pauseFromViewer;
    // Without the utilities M does nothing at all.
    auto& management = handlers[static_cast<size_t>(ViewerCommand::FileManagement)];
    if constexpr (HAS_UTILITIES) {
        management = [fileManagement, compressedFile](Viewer& viewer) -> std::optional<ViewerExit> {
            const std::optional<uint8_t> utility =
                runFileManagementBox(viewer.frame(), compressedFile);
            // A box closed without a choice leads to no redraw here; after a utility the run's
            // rows 0-3 are redrawn too.
            if (utility && fileManagement) {
                fileManagement(viewer.frame(), *utility);
                viewer.redraw(true);
            }
            return std::nullopt;
        };
    } else {
        management = [](Viewer&) -> std::optional<ViewerExit> { return std::nullopt; };
    }
    return handlers;
}

RETKA_MODULE_NAMESPACE_END
