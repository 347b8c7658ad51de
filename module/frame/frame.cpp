/*
 * Serves the calls of the resident program: an initialising call sets up memory, settings and the
 * survey, and later calls run a module function. Each function runs inside an Activation, which
 * can park halfway, let the call return with a result code, and be resumed by a later call. The
 * parked one is held in suspended_, and the result code of the previous call helps decide whether
 * to resume it, discard it or start anew. Text handed to the host uses the same mechanism: a full
 * block parks the function until the next call. Initialisation must come first, since the other
 * calls use the buffers and services it sets.
 */
#include "module/frame/frame.h"
#include "module/frame/resume_question.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {
// Offsets in a target program profile of the fields read at every call.
// clang-format off
enum : uint16_t {
    PROFILE_NAME = 0, PROFILE_CODE = 16, PROFILE_HEADER = 27, PROFILE_EOL_COUNT = 29,
    PROFILE_EOL_CODES = 30, PROFILE_EOP_COUNT = 32, PROFILE_EOP_CODES = 33,
    PROFILE_DISK_FORMAT = 37, PROFILE_CONTROL = 38, PROFILE_EXTENSION = 39,
};
// clang-format on

bool showsMainBar(uint16_t code) {
    return (code >= 3 && code <= 8) || code >= 12;
}
} // namespace

Frame::Frame(const ModuleLoad& load, FunctionTable functions, uint16_t imageParagraphs)
    : console(load.machine, load.services), protectedDos(load.machine.dos), machine_(load.machine),
      segment_(load.segment), functions_(std::move(functions)), imageParagraphs_(imageParagraphs),
      exportEncoding_(load.exportEncoding) {
    console.hostNames = load.names;
}

Frame::~Frame() = default;

uint16_t Frame::call(uint16_t functionCode, uint16_t blockOffset) {
    state.function_code = functionCode;
    callBlock_ = blockOffset;
    // This call answers with the memory requirement instead of a result code, and starts no
    // activation.
    if (functionCode == FN_INITIALISE) {
        initialise(blockOffset);
        return memory.requirement;
    }
    // On entry the first word of the block is its length. It has to be read now, because
    // handOutChunk later writes the count of text bytes into the same word.
    state.transfer_limit =
        static_cast<uint16_t>(blockOffset + segment_.word(blockOffset) - TRANSFER_SLACK);
    // Kept so that the host has its own handler back after the call, even when the function is
    // only parked.
    platform::CtrlBreakHandler savedBreak = dos().ctrlBreakVector();

    readCallBlock();
    surveyDrives(machine_, survey);
    // Ctrl-C and Ctrl-Break do nothing while the module runs.
    dos().setCtrlBreakVector([this] { ++ctrlBreaksAbsorbed; });

    // Taken before the body runs, since the body overwrites result_code but still has to know how
    // the last call ended.
    uint16_t previousResult = state.result_code;
    auto activation = std::make_unique<Activation>();
    activation->start(
        [this, functionCode, previousResult] { activationBody(functionCode, previousResult); });
    // A call that resumes an earlier function does so from within this new activation, which then
    // ends and is dropped; suspended_ still holds the earlier one if it parked again.
    if (activation->parked()) suspended_ = std::move(activation);
    console.settleScreen(); // parked or ended: the host may look at the screen now

    dos().setCtrlBreakVector(savedBreak);
    uint16_t result = state.result_code;
    if (result != RESULT_LAST_RETURN && result != RESULT_LAST_TEXT &&
        state.export_target != TARGET_CURRENT_PROGRAM) {
        closeExportFile();
    }
    return result;
}

void Frame::initialise(uint16_t initBlock) {
    using namespace retka::settings;
    const ResidentSegment& s = segment_;
    auto byte = [&](size_t field) { return s.byte(static_cast<uint16_t>(initBlock + field)); };
    auto word = [&](size_t field) { return s.word(static_cast<uint16_t>(initBlock + field)); };
    state.save_region_service = word(INIT_SAVE_SERVICE);
    state.restore_region_service = word(INIT_RESTORE_SERVICE);
    console.setRegionServices(state.save_region_service, state.restore_region_service);
    console.colours = {byte(INIT_INTERIOR_COLOUR), byte(INIT_BORDER_COLOUR),
                       byte(INIT_HIGHLIGHT_COLOUR)};
    settings.bufferParagraphs = word(INIT_BUFFER_PARAGRAPHS);
    settings.printLines = byte(INIT_LINES_PER_PAGE);
    settings.printColumns = byte(INIT_CHARS_PER_LINE);
    settings.continuousForms = byte(INIT_CONTINUOUS_PAPER);
    settings.filterMode = byte(INIT_EXTENSION_FILTERING);
    state.startup_mode = byte(INIT_STARTUP_MODE);
    settings.maxFiles = word(INIT_MAX_FILES);
    settings.soundFlag = byte(INIT_SOUND);
    console.soundOn = settings.soundFlag != 0;
    settings.defaultExportTarget =
        state.startup_mode != 0 ? TARGET_CURRENT_PROGRAM : TARGET_DISK_FILE;

    // The layout depends on the buffer size and file limit, so it follows the reading of the
    // settings.
    memory = layOutMemory(0, imageParagraphs_, settings.bufferParagraphs, settings.maxFiles);
    workArea.assign(memory.workAreaBytes, 0);
    // The two block buffers hold a sentinel after their last byte.
    buffers[0].assign(memory.bufferBytes + 1, 0);
    buffers[1].assign(memory.bufferBytes + 1, 0);
    buffers[2].assign(memory.bufferBytes, 0);

    surveyEquipment(machine_, survey);
    protectedDos.saveVector();
    surveyDrives(machine_, survey);
    // Both paths start in the current directory, or in the root when the current drive is
    // removable. If the drive is not in the table, they stay as they were.
    if (const DriveEntry* current = survey.find(static_cast<char>('A' + survey.currentDrive))) {
        sourcePath = targetPath = survey.directoryOf(*current);
    }

    // The command tail of the resident program's prefix, for the start-up request.
    uint8_t length = std::min<uint8_t>(s.byte(ResidentSegment::COMMAND_TAIL), 126);
    // The first byte of the tail is its length, so the text starts one byte further on.
    commandTail_.assign(reinterpret_cast<const char*>(&s.bytes[ResidentSegment::COMMAND_TAIL + 1]),
                        length);

    state.source_handle = HANDLE_NONE;
    state.output_handle = HANDLE_NONE;
    // Last: the command line may open the output file of a batch run.
    if (functions_.initialised) functions_.initialised(*this);
}

// Read at each call after initialisation, because the host may have changed video mode, page or
// colours since the last one.
void Frame::readCallBlock() {
    const ResidentSegment& s = segment_;
    console.chooseScreenBuffer(s.byte(callBlock_ + CALL_VIDEO_MODE),
                               s.byte(callBlock_ + CALL_VIDEO_PAGE));
    console.colours = {s.byte(callBlock_ + CALL_INTERIOR), s.byte(callBlock_ + CALL_BORDER),
                       s.byte(callBlock_ + CALL_HIGHLIGHT)};
}

void Frame::readProfile() {
    const ResidentSegment& s = segment_;
    // The call block holds only the offset of the profile, which lies in the same segment.
    const uint16_t at = s.word(callBlock_ + CALL_PROFILE);
    for (size_t i = 0; i < profile.name.size(); ++i) {
        profile.name[i] = static_cast<char>(s.byte(static_cast<uint16_t>(at + PROFILE_NAME + i)));
    }
    profile.programCode = s.byte(at + PROFILE_CODE);
    profile.headerLength = s.word(at + PROFILE_HEADER);
    profile.lineEndCount = s.byte(at + PROFILE_EOL_COUNT);
    for (uint16_t i = 0; i < 2; ++i) profile.lineEndCodes[i] = s.byte(at + PROFILE_EOL_CODES + i);
    profile.paragraphEndCount = s.byte(at + PROFILE_EOP_COUNT);
    for (uint16_t i = 0; i < 4; ++i) {
        profile.paragraphEndCodes[i] = s.byte(at + PROFILE_EOP_CODES + i);
    }
    profile.diskFormat = s.byte(at + PROFILE_DISK_FORMAT);
    profile.displayControl = s.byte(at + PROFILE_CONTROL);
    profile.extension.clear();
    for (uint16_t i = 0; i < 3; ++i) {
        uint8_t ch = s.byte(at + PROFILE_EXTENSION + i);
        // A blank or control character ends the extension early: "C" and two blanks give "C",
        // while three printable characters need no terminator.
        if (ch <= 0x20) break;
        profile.extension.push_back(static_cast<char>(ch));
    }
}

// Chooses between continuing a transfer, resuming or discarding a suspended function, and starting
// a new one. A function started here may park, and the rest of this body then runs only during the
// call that resumes it.
void Frame::activationBody(uint16_t code, uint16_t previousResult) {
    // Codes 1 and 2 continue a transfer, unless the transfer has already ended with 15.
    bool asActivation = code == FN_ACTIVATE ||
                        ((code == FN_CONTINUE_TRANSFER || code == FN_CONTINUE_TRANSFER_2) &&
                         (previousResult == RESULT_LAST_RETURN || !suspended_)) ||
                        (code == FN_BACK_FROM_OPTIONS && previousResult != RESULT_OPTIONS);
    // suspended_ is set here: with nothing suspended, a continue code has counted as an activation
    // above.
    if ((code == FN_CONTINUE_TRANSFER || code == FN_CONTINUE_TRANSFER_2) && !asActivation) {
        suspended_->resume();
        // If the function parked again, it is kept for the next call.
        if (suspended_->finished()) suspended_.reset();
        return;
    }
    if (asActivation || (code >= 4 && code != FN_CONFIGURATION)) {
        state.selection_state = SELECTION_ASK_PATH;
    }

    console.hideCursor();
    if (suspended_) {
        // After RESULT_LAST_RETURN the function goes on at once; otherwise the user is asked, and
        // a no discards it.
        if (previousResult == RESULT_LAST_RETURN || askResume()) {
            resumeSuspended(previousResult);
            return;
        }
        discardSuspended();
    }

    // From here on nothing is suspended and a new function starts. RESULT_DONE is the answer of a
    // function that sets no code.
    state.source_handle = HANDLE_NONE;
    state.result_code = RESULT_DONE;
    if (code == FN_CONFIGURATION) {
        if (functions_.configuration) functions_.configuration(*this);
        return;
    }
    // Saved before readProfile replaces it; with filter mode 2, a changed extension makes the main
    // bar ask for the path again.
    std::string previousExtension = profile.extension;
    readProfile();
    bool mainBar = !asActivation && showsMainBar(code);
    if (mainBar && settings.filterMode == 2 && profile.extension != previousExtension) {
        state.selection_state = SELECTION_ASK_PATH;
    }

    const std::function<void(Frame&)>* action = &functions_.mainBar;
    if (asActivation) {
        action = state.startup_mode == 2 ? &functions_.startupRun : &functions_.activate;
    } else if (code == FN_UTILITIES) {
        action = &functions_.utilities;
    }
    // A function that was not supplied is empty; the call then ends with RESULT_DONE.
    if (*action) (*action)(*this);
}

bool Frame::askResume() {
    return askResumePreviousFunction(console);
}

void Frame::resumeSuspended(uint16_t previousResult) {
    state.export_target = previousResult == RESULT_DONE ? TARGET_NONE : TARGET_CURRENT_PROGRAM;
    // The result that suspended the function has been acted on; a function that now ends
    // without a word of its own ends the call normally.
    state.result_code = RESULT_DONE;
    suspended_->resume();
    if (suspended_->finished()) suspended_.reset();
}

void Frame::discardSuspended() {
    suspended_.reset();
    // Runs after the activation is destroyed, so the callback must not refer to anything that
    // lived inside it.
    if (onDiscard_) onDiscard_();
    onDiscard_ = {};
    state.selected_count = 0;
    state.source_handle = HANDLE_NONE;
}

// Parks the running function and returns only when a later call resumes it; if the function is
// discarded, it does not return normally. Outside an activation it does nothing.
void Frame::suspendFunction(uint16_t resultCode, std::function<void()> onDiscard) {
    Activation* self = Activation::current();
    if (self == nullptr) return;
    if (beforeSuspending) beforeSuspending();
    // A source file does not stay open while the function is parked, so a resumed function has to
    // open it again. The standard handles up to the printer are left alone.
    if (state.source_handle < HANDLE_SUSPENDED && state.source_handle > platform::HANDLE_STDPRN) {
        dos().close(state.source_handle);
    }
    state.source_handle = HANDLE_SUSPENDED;
    state.result_code = resultCode;
    // Stored before parking, because discardSuspended can need it only while the function is
    // parked.
    onDiscard_ = std::move(onDiscard);
    self->park();
    // Resumed, so the callback no longer applies and must not run at a later discard.
    onDiscard_ = {};
}

void Frame::beginTransfer() {
    writePosition_ = static_cast<uint16_t>(callBlock_ + CALL_TEXT);
}

void Frame::transferText(std::string_view text) {
    for (char ch : text) {
        segment_.setByte(writePosition_++, static_cast<uint8_t>(ch));
        // Tested after each byte. If the text ends exactly at the limit, that chunk goes out as
        // RESULT_MORE_TEXT and endTransfer then hands out an empty one with the final code.
        if (writePosition_ >= state.transfer_limit) handOutChunk(RESULT_MORE_TEXT);
    }
}

void Frame::endTransfer(uint16_t finalCode) {
    handOutChunk(finalCode);
}

void Frame::handOutChunk(uint16_t resultCode) {
    // The host finds the number of text bytes in the first word, not counting what stands in front
    // of the text.
    segment_.setWord(callBlock_, static_cast<uint16_t>(writePosition_ - (callBlock_ + CALL_TEXT)));
    suspendFunction(resultCode);
    // The resuming call may have passed another block, so the position is taken from callBlock_
    // again.
    beginTransfer(); // the block of the call that goes on
}

void Frame::closeExportFile() {
    // Standard handles, such as the printer, are not closed. Setting HANDLE_NONE below lets this
    // be called again without closing twice.
    if (state.output_handle != HANDLE_NONE && state.output_handle > platform::HANDLE_STDPRN) {
        dos().close(state.output_handle);
    }
    state.output_handle = HANDLE_NONE;
}

RETKA_MODULE_NAMESPACE_END
