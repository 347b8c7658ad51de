#include "module/menu/command_line_request.h"
#include "module/files/path_rules.h"
#include "module/frame/device_prompt.h"
#include "module/menu/output_box.h"
#include "module/output/export_pieces.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// clang-format off
constexpr ScreenText INVALID_PATH      = {12, 5, "Invalid path specification on command line"};
// Said only in a run with nobody at the console, which then ends instead of searching.
constexpr ScreenText MISSING_DIRECTORY = {12, 5, "Directory on command line not found"};
constexpr ScreenText UNKNOWN_OPTION    = {12, 5, "Unknown option on command line"};
constexpr ScreenText TEXT_TOO_LONG     = {12, 5, "Search text on command line longer than 20 characters"};
constexpr ScreenText NOT_AN_EXPORT     = {12, 5, "Output file exists and is not an export file"};
// clang-format on
constexpr uint8_t EXIT_REFUSED = 2;    // the return code of a command line refused
constexpr int INVALID_PATH_PAUSE = 30; // clock ticks
constexpr size_t MAX_COMMAND_LINE_PATH = 64;
constexpr uint8_t EXPORT_TO_DISK_FILE = 2; // export_kind of "Write all finds to disk file"
constexpr uint8_t NORMAL_ATTRIBUTE = 0;

const OutputChoice VIEW_EACH_FIND = {0, MODE_VIEW, 0};

char upper(char ch) {
    return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 0x20) : ch;
}

platform::DosError protectedCall(Frame& frame, DosCall service) {
    return callWithDevicePrompt(frame.protectedDos, frame.console, DeviceVariant::Operation,
                                service);
}

void presetOutput(Frame& frame, FlowState& flow, const OutputChoice& choice) {
    MenuState& menu = flow.menu;
    frame.state.output_mode = frame.state.last_output_mode = choice.outputMode;
    menu.output_choice = static_cast<uint16_t>(2 * choice.item);
    menu.export_kind = choice.exportKind;
    menu.function_name = functionName(choice.outputMode);
    CommandLineRequest& request = flow.commandLine;
    request.outputMode = choice.outputMode;
    request.exportKind = choice.exportKind;
}

// The drive (checked against the drive table, else the current one) and the rest, upper-cased;
// below the drive's current directory unless it starts at the root; cut to the field's length.
std::optional<std::string> fullPath(Frame& frame, std::string_view typed) {
    std::string text(typed);
    for (char& ch : text) ch = upper(ch);
    char drive = static_cast<char>('A' + frame.survey.currentDrive);
    if (text.size() >= 2 && text[1] == ':') {
        drive = text[0];
        text.erase(0, 2);
    }
    if (!buildDriveTable(frame.survey).contains(drive)) return std::nullopt;

    std::string path = std::string(1, drive) + ":";
    if (text.empty() || text[0] != '\\') {
        std::string current; // 47h: without the drive and the leading backslash
        const uint8_t number = static_cast<uint8_t>(drive - 'A' + 1);
        if (protectedCall(frame, [&] { return frame.dos().currentDirectory(number, current); }) !=
            platform::DOS_OK) {
            return std::nullopt;
        }
        path += "\\" + current;
        if (!current.empty() && !text.empty()) path += '\\';
    }
    path += text;
    return path.substr(0, MAX_COMMAND_LINE_PATH);
}

void showBriefly(Frame& frame, const ScreenText& notice) {
    frame.console.showRecord(notice);
    frame.console.beep();
    frame.console.waitTicks(INVALID_PATH_PAUSE);
}

// Nobody can correct the command line: it is said, no search waits, and the program ends
// with 4Ch.
bool refused(Frame& frame, const ScreenText* notice) {
    if (notice != nullptr) showBriefly(frame, *notice);
    frame.state.startup_mode = 0;
    frame.dos().terminate(EXIT_REFUSED);
    return true;
}

// A directory that is not there: a search of it would find nothing and pass for done.
bool directoryMissing(Frame& frame, const std::string& path) {
    if (path.size() <= 3) return false; // "C:\": the root, looked at when the run starts
    uint8_t attribute = 0;
    const std::string directory = path.substr(0, path.size() - 1);
    return frame.dos().getAttributes(directory, attribute) != platform::DOS_OK ||
           (attribute & platform::ATTR_DIRECTORY) == 0;
}

// Handled like a path typed into the drive\path dialog; one that does not parse is shown
// briefly and ignored. False: it did not parse.
bool takePath(Frame& frame, std::string_view typed) {
    std::optional<std::string> path = fullPath(frame, typed);
    if (path) {
        PathAcceptance accepted = acceptPath(*path, frame.pathStep.fileSpecMode, frame);
        if (accepted.outcome == AcceptOutcome::Accepted) {
            frame.sourcePath = accepted.path;
            frame.pathStep.fileSpecMode = accepted.fileSpecMode;
            if (accepted.hasSpecification()) {
                frame.pathStep.typedSpecification = accepted.specification;
            }
            return true;
        }
    }
    showBriefly(frame, INVALID_PATH);
    return false;
}

// What a person would see and correct: without one at the console the start-up search is
// refused (the options took effect already). True: refused.
bool refuseUnanswerable(Frame& frame, const CommandLineOptions& options, bool pathParsed) {
    if (personAtConsole(frame)) return false;
    if (!pathParsed) return refused(frame, nullptr); // said already
    if (!options.notUnderstood.empty()) return refused(frame, &UNKNOWN_OPTION);
    if (options.textCut) return refused(frame, &TEXT_TOO_LONG);
    if (options.path && directoryMissing(frame, frame.sourcePath)) {
        return refused(frame, &MISSING_DIRECTORY);
    }
    return false;
}

// An existing file that is not an earlier export: nobody can answer whether to replace it.
bool replacesOtherFile(Frame& frame, const std::string& name) {
    platform::Dos& dos = frame.dos();
    uint16_t handle = HANDLE_NONE;
    if (protectedCall(frame, [&] { return dos.open(name, platform::OPEN_READ, handle); }) !=
        platform::DOS_OK) {
        return false;
    }
    // Its first line: "EXPORT File for the Following Search Text".
    const std::string bytes = fixedPiece(Piece::Title).bytes;
    const std::string title = bytes.substr(0, bytes.find('\n') + 1);
    std::string start(title.size(), '\0');
    uint16_t got = 0;
    protectedCall(frame, [&] {
        return dos.read(handle, reinterpret_cast<uint8_t*>(start.data()),
                        static_cast<uint16_t>(start.size()), got);
    });
    dos.close(handle);
    return start.substr(0, got) != title;
}

// Written at its end with /+ when it exists, else made anew.
bool openOutputFile(Frame& frame, const std::string& name, bool append, uint16_t& handle,
                    bool& created) {
    platform::Dos& dos = frame.dos();
    created = false;
    if (append) {
        const platform::DosError error =
            protectedCall(frame, [&] { return dos.open(name, platform::OPEN_WRITE, handle); });
        if (error == platform::DOS_OK) {
            uint32_t position = 0;
            protectedCall(frame,
                          [&] { return dos.seek(handle, 0, platform::SEEK_FROM_END, position); });
            return true;
        }
        if (error != platform::DOS_FILE_NOT_FOUND) return false;
    }
    created = protectedCall(frame, [&] { return dos.create(name, NORMAL_ATTRIBUTE, handle); }) ==
              platform::DOS_OK;
    return created;
}

void takeRange(ExportOptions& export_, const CommandLineRange& range) {
    switch (range.kind) {
    case RangeKind::NotGiven: break;
    case RangeKind::Lines: useLineCount(export_, range.digits); break;
    case RangeKind::Delimited: useDelimiter(export_, range.delimiter); break;
    case RangeKind::IndexOnly: useIndexOnly(export_); break;
    }
}

void takeOutputFile(Frame& frame, CommandLineRequest& request, const CommandLineOptions& options) {
    if (options.outputFile.empty() || request.outputMode != MODE_EXPORT ||
        request.exportKind != EXPORT_TO_DISK_FILE) {
        return;
    }
    if (!options.append && !personAtConsole(frame) &&
        replacesOtherFile(frame, options.outputFile)) {
        refused(frame, &NOT_AN_EXPORT);
        return;
    }
    uint16_t handle = HANDLE_NONE;
    bool created = false;
    if (!openOutputFile(frame, options.outputFile, options.append, handle, created)) return;
    frame.presetOutputName = options.outputFile;
    frame.presetOutputCreated = created;
    frame.state.output_handle = handle;
    frame.state.export_target = TARGET_DISK_FILE;
    frame.state.batch_run = 1;
    request.outputFile = options.outputFile;
}

} // namespace

void takeCommandLineRequest(Frame& frame, FlowState& flow) {
    const CommandLineOptions options = parseCommandTail(frame.commandTail());
    CommandLineRequest& request = flow.commandLine;
    request = {};
    request.allSubdirectories = options.allSubdirectories;
    request.range = options.range;
    takeRange(flow.exportOptions, options.range);

    if (options.filterMode) frame.settings.filterMode = *options.filterMode;
    if (options.output) presetOutput(frame, flow, *options.output);
    const bool pathParsed = !options.path || takePath(frame, *options.path);

    TextStepState& text = flow.text;
    if (options.exactness) text.entry.exactness = *options.exactness;
    for (const CommandLineText& field : options.texts) text.entry.setField(field.field, field.text);
    if (options.logicOperator) text.entry.logicOperator = *options.logicOperator;
    if (options.proximity) text.entry.proximity = *options.proximity;
    if (options.exactness || options.text || options.logicOperator) {
        text.request = compileSearchRequest(text.entry);
        // As the text step's proximity dialog would, for NEARBY between two groups.
        text.request.nearbyActive = text.entry.logicOperator == LogicOperator::Nearby &&
                                    text.request.group1Count > 0 && text.request.group2Count > 0;
    }

    // Only without an interrupted program does the text run a search by itself.
    if (!options.text || frame.state.startup_mode != 0) return;
    if (refuseUnanswerable(frame, options, pathParsed)) return;
    frame.state.startup_mode = STARTUP_REQUEST;
    if (!options.output) presetOutput(frame, flow, VIEW_EACH_FIND);
    takeOutputFile(frame, request, options);
}

bool personAtConsole(Frame& frame) {
    constexpr uint16_t CONSOLE_INPUT_DEVICE = 0x81;
    uint16_t info = 0;
    return frame.dos().ioctlDeviceInfo(platform::HANDLE_STDIN, info) != platform::DOS_OK ||
           (info & CONSOLE_INPUT_DEVICE) == CONSOLE_INPUT_DEVICE;
}

RETKA_MODULE_NAMESPACE_END
