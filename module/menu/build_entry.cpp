// The module image of this build: the frame with the main menu's actions behind the codes.
#include "module/frame/frame.h"
#include "module/frame/module_image.h"
#include "module/menu/command_line_request.h"
#include "module/menu/configuration_screen.h"
#include "module/menu/main_bar.h"
#include "module/menu/utilities_flow.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// Paragraphs of code and constant data of each build, as the memory requirement counts them.
constexpr uint16_t IMAGE_PARAGRAPHS[] = {0x0C00, 0x0A00, 0x0880};

// Joins the frame to the menu's actions: call() passes each function code to the frame, which is
// given the actions as a table of callbacks; all but the configuration screen work on the one
// flow_.
class BuildImage final : public ModuleImage {
public:
    // functions() runs before frame_ exists, which works because the callbacks only capture this
    // and receive the frame as an argument.
    explicit BuildImage(const ModuleLoad& load)
        : frame_(load, functions(), IMAGE_PARAGRAPHS[static_cast<int>(BUILD)]) {}

    uint16_t call(uint16_t functionCode, uint16_t blockOffset) override {
        return frame_.call(functionCode, blockOffset);
    }

private:
    // The callbacks hold this, so the object must stay at its address: those in a copy would still
    // use the first object's flow_.
    FunctionTable functions() {
        FunctionTable table;
        table.mainBar = [this](Frame& frame) { runMainBar(frame, flow_); };
        table.activate = [this](Frame& frame) { runActivation(frame, flow_); };
        table.startupRun = [this](Frame& frame) { runStartup(frame, flow_); };
        table.utilities = [this](Frame& frame) { runUtilities(frame, flow_); };
        table.initialised = [this](Frame& frame) { takeCommandLineRequest(frame, flow_); };
        // The result code is set last, replacing whatever the screen left there.
        table.configuration = [](Frame& frame) {
            runConfigurationScreen(frame);
            frame.state.result_code = RESULT_OPTIONS;
        };
        return table;
    }

    // Declared before frame_, so it is built first and destroyed last, and callbacks never find it
    // gone while the frame lives.
    FlowState flow_;
    Frame frame_;
};

} // namespace

RETKA_MODULE_NAMESPACE_END

namespace retka::module {

#if RETKA_BUILD_LEVEL == 0
std::unique_ptr<ModuleImage> loadFullBuild(const ModuleLoad& load) {
    return std::make_unique<BuildImage>(load);
}
#elif RETKA_BUILD_LEVEL == 1
std::unique_ptr<ModuleImage> loadReducedBuild(const ModuleLoad& load) {
    return std::make_unique<BuildImage>(load);
}
#else
std::unique_ptr<ModuleImage> loadSmallestBuild(const ModuleLoad& load) {
    return std::make_unique<BuildImage>(load);
}
#endif

} // namespace retka::module
