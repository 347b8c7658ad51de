// The module frame: the entry of every call, the persistent state, the suspended function and
// the transfer of text to the interrupted program. Each build hands the frame the actions
// behind the function codes; the frame runs them on an execution context of their own, so a
// function can pause and go on exactly where it stopped at a later call.
#pragma once

#include "module/frame/activation.h"
#include "module/frame/blocks.h"
#include "module/frame/console.h"
#include "module/frame/drive_survey.h"
#include "module/frame/memory_layout.h"
#include "module/frame/module_state.h"
#include "module/frame/path_field.h"
#include "module/frame/protected_dos.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

RETKA_MODULE_NAMESPACE_BEGIN

class Frame;

// What a build does for each function code once the entry sequence is through.
struct FunctionTable {
    std::function<void(Frame&)> mainBar;       // codes 3 after 8, 4 to 8, 12 and above
    std::function<void(Frame&)> activate;      // code 9
    std::function<void(Frame&)> startupRun;    // code 9 with a command-line request waiting
    std::function<void(Frame&)> utilities;     // code 10
    std::function<void(Frame&)> configuration; // code 11
    std::function<void(Frame&)> initialised;   // end of code 0: the command-line request
};

class Frame {
public:
    Frame(const ModuleLoad& load, FunctionTable functions, uint16_t imageParagraphs);
    ~Frame();

    // The FAR call at the entry: function code, block offset in the resident segment.
    uint16_t call(uint16_t functionCode, uint16_t blockOffset);

    platform::Machine& machine() { return machine_; }
    platform::Dos& dos() { return machine_.dos; }
    ResidentSegment& segment() { return segment_; }
    uint16_t callBlock() const { return callBlock_; }
    const std::string& commandTail() const { return commandTail_; }
    ExportEncoding exportEncoding() const { return exportEncoding_; }

    // --- inside a function ---
    // Leave the module with the function kept: the source file is closed, and at the next
    // activation the user may go on (the result decides whether the user is asked).
    // onDiscard runs when the user declines to go on.
    void suspendFunction(uint16_t resultCode, std::function<void()> onDiscard = {});
    // Output gathered for a target is written out before the module leaves in the middle of
    // a function.
    std::function<void()> beforeSuspending;
    bool functionSuspended() const { return suspended_ != nullptr; }
    bool pausingAllowed() const { return state.startup_mode != 0; }

    // Text for the interrupted program, placed in the call block from +2 on. A full chunk
    // leaves the module with result 1 and goes on at the next code 1 or 2; the end of the
    // text leaves it with the final code (2 or 15), the function suspended.
    void beginTransfer();
    void transferText(std::string_view text);
    void endTransfer(uint16_t finalCode);

    PersistentState state;
    ModuleSettings settings;
    CurrentProfile profile;
    DriveSurvey survey;
    MemoryLayout memory;
    Console console;
    ProtectedDos protectedDos; // every DOS call that can touch a device goes through it
    std::vector<uint8_t> workArea;
    std::vector<uint8_t> buffers[3];
    std::string sourcePath; // default drive\path of the source files
    std::string targetPath; // default drive\path for targets
    // The command line's output file, opened at initialisation: its name as typed, and
    // whether it was made then (so that an export that cannot be completed deletes it).
    std::string presetOutputName;
    bool presetOutputCreated = false;
    PathStepMemory pathStep; // the field's insert state and the typed specification
    uint16_t ctrlBreaksAbsorbed = 0;

private:
    void initialise(uint16_t initBlock);
    void readCallBlock();
    void readProfile();
    void activationBody(uint16_t code, uint16_t previousResult);
    bool askResume();
    void resumeSuspended(uint16_t previousResult);
    void discardSuspended();
    void handOutChunk(uint16_t resultCode);
    void closeExportFile();

    platform::Machine& machine_;
    ResidentSegment& segment_;
    FunctionTable functions_;
    uint16_t imageParagraphs_;
    uint16_t callBlock_ = 0;
    uint16_t writePosition_ = 0;
    std::string commandTail_;
    ExportEncoding exportEncoding_;
    std::function<void()> onDiscard_;
    std::unique_ptr<Activation> suspended_; // last, so it unwinds before the rest goes
};

RETKA_MODULE_NAMESPACE_END
