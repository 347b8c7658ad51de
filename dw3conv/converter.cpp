/*
 * Runs the dialogue that copies a DisplayWrite batch file without its KQE lines. run() asks for
 * diskettes or fixed disk, and install() takes the chosen Installation through the name prompt,
 * the copy and the closing notes. batchName_ carries the name from one try to the next;
 * openBatch() hands on an open handle, which convert() closes. Flow::End, after Esc or a failed
 * copy, is passed up at once so that no later step runs.
 */
#include "dw3conv/converter.h"
#include "console/console_keys.h"
#include "console/line_field.h"
#include "dw3conv/batch_copy.h"
#include "dw3conv/batch_names.h"
#include "dw3conv/dw3_texts.h"

#include <cctype>

namespace retka::dw3conv {

namespace {
constexpr uint8_t FIELD_ATTRIBUTE = 0x70;
// Both examples, of 10 and 14 characters, fit and are shown whole.
constexpr size_t EXAMPLE_SHOWN = 20;
constexpr size_t NAME_SHOWN = 21;
constexpr size_t BASE_NAME_SHOWN = 8;

std::string shown(std::string_view text, size_t length) {
    return std::string(text.substr(0, length));
}
} // namespace

// What differs between the two answers. The texts are views, so what they point to must outlive
// it, as the constants of dw3_texts.h do. heading must not be empty, since install() takes its
// front without a check.
struct Installation {
    std::string_view example;
    std::string_view defaultName;
    std::vector<std::string_view> heading; // the title, then the lines about the default
    bool secondCopyInRoot;
};

namespace {
// clang-format off
const Installation DISKETTES{texts::DISKETTE_EXAMPLE, texts::DISKETTE_DEFAULT,
    {texts::DISKETTE_TITLE, texts::DISKETTE_ROOT_1, texts::DISKETTE_ROOT_2}, false};
const Installation FIXED_DISK{texts::FIXED_EXAMPLE, texts::FIXED_DEFAULT,
    {texts::FIXED_TITLE, texts::FIXED_ROOT_1, texts::FIXED_ROOT_2, texts::FIXED_ROOT_3}, true};
// clang-format on
} // namespace

void Dw3Converter::halt() {
    out_.write("\n\n");
    out_.write(texts::HALTED);
    out_.write("\n");
}

Dw3Converter::Flow Dw3Converter::askWhere(char& answer) {
    for (;;) {
        out_.write("\n\n");
        for (auto line : {texts::QUESTION_1, texts::QUESTION_2}) {
            out_.write(line);
            out_.write("\n");
        }
        out_.write("\n");
        out_.write(texts::ANSWER_D);
        out_.write("\n");
        out_.write(texts::ANSWER_F);
        const platform::KeyCode key = console::readEchoedKey(machine_.keyboard, machine_.video);
        if (console::isEscape(key)) {
            halt();
            return Flow::End;
        }
        // The low byte holds the character: 'd' (64h) becomes 'D', and anything but D or F brings
        // the question again. The cast keeps toupper's argument within the range it accepts.
        answer = static_cast<char>(std::toupper(static_cast<unsigned char>(key & 0xFF)));
        if (answer == 'D' || answer == 'F') return Flow::Continue;
    }
}

Dw3Converter::Flow Dw3Converter::promptForName(std::string_view example) {
    // Taken before the new name is stored: Enter on an empty field keeps this one, which is the
    // default at first and the refused name after a failed try.
    const std::string remembered = batchName_;
    out_.write("\n");
    out_.write(texts::PROMPT_1);
    out_.write("\n");
    out_.write(texts::PROMPT_2);
    out_.write(" " + shown(example, EXAMPLE_SHOWN) + ") \n \n\t    ");
    const console::LineFieldResult field = console::editLineField(
        machine_.keyboard, machine_.video, BATCH_NAME_LENGTH, FIELD_ATTRIBUTE);
    if (field.escaped) {
        halt();
        return Flow::End;
    }
    batchName_ = upperCased(field.text.empty() ? remembered : field.text);
    if (const auto drive = disketteDriveOf(batchName_)) {
        out_.write("\n\n");
        out_.write(texts::DISKETTE_1);
        out_.write(std::string(" ") + *drive + " and \n");
        out_.write(texts::DISKETTE_2);
        // Waits here because openBatch() opens the name as soon as this returns, and the diskette
        // must be in by then.
        if (!console::readLineUntilEnter(machine_.keyboard, machine_.video)) {
            halt();
            return Flow::End;
        }
    }
    return Flow::Continue;
}

// Asks until a name can be used. On Continue, handle is open for reading and the caller must see
// to its closing; on End, no file is left open.
Dw3Converter::Flow Dw3Converter::openBatch(std::string_view example, uint16_t& handle) {
    for (;;) {
        if (promptForName(example) == Flow::End) return Flow::End;
        const bool opened =
            machine_.dos.open(batchName_, platform::OPEN_READ, handle) == platform::DOS_OK;
        // The comparison is made only for a file that opened; a name that did not open goes to the
        // not-found message instead.
        const bool isOutput =
            opened && isOutputFile(machine_.dos, batchName_, outputNameOf(batchName_));
        if (opened && !isOutput) return Flow::Continue;
        out_.write("\n\n");
        out_.write(texts::SORRY);
        out_.write(" " + shown(batchName_, NAME_SHOWN) + " ");
        if (!opened) {
            out_.write(texts::NOT_FOUND);
            out_.write("\n");
            out_.write(texts::RENAMED_1);
            out_.write("\n");
            out_.write(texts::RENAMED_2);
            continue;
        }
        // This file did open, so its handle is given back before the next try overwrites the
        // variable.
        machine_.dos.close(handle);
        out_.write("\n");
        out_.write(texts::IS_OUTPUT_1);
        out_.write("\n");
        out_.write(texts::IS_OUTPUT_2);
    }
}

Dw3Converter::Flow Dw3Converter::convert(uint16_t handle, const std::string& batchName) {
    const CopyOutcome outcome = copyWithoutKqe(machine_.dos, handle, outputNameOf(batchName));
    // Closed before the outcome is looked at, so that success and failure alike release the
    // handle.
    machine_.dos.close(handle);
    std::string_view failure;
    switch (outcome) {
    case CopyOutcome::Done: return Flow::Continue;
    case CopyOutcome::CannotCreateOutput: failure = texts::OUTPUT_ERROR; break;
    case CopyOutcome::ReadFailed: failure = texts::READ_ERROR; break;
    case CopyOutcome::WriteFailed: failure = texts::WRITE_ERROR; break;
    }
    out_.write("\n");
    out_.write(failure);
    out_.write("\n\n");
    return Flow::End;
}

void Dw3Converter::closingMessage(const std::string& batchName) {
    out_.write("\n\n");
    out_.write(texts::COMPLETE);
    out_.write("\n\n");
    out_.write(texts::TO_USE);
    out_.write("\n ");
    out_.write(texts::LOAD_1);
    out_.write("\n");
    out_.write(texts::LOAD_2);
    out_.write("\n");
    out_.write(texts::EXCEPT);
    out_.write(" " + shown(baseNameOf(batchName), BASE_NAME_SHOWN) + "\n\n\n");
}

// DisplayWrite may also be started from a batch file of that name in the root of C:; it gets
// its DWG.BAT there as well, silently, and is skipped when that cannot be done.
void Dw3Converter::secondCopyInRoot(const std::string& batchName) {
    const std::string source = std::string(texts::ROOT) + fileNamePart(batchName);
    const std::string output = std::string(texts::ROOT) + std::string(OUTPUT_FILE_NAME);
    uint16_t handle = 0;
    if (machine_.dos.open(source, platform::OPEN_READ, handle) != platform::DOS_OK) return;
    // The outcome is dropped on purpose: the main copy has succeeded and its closing notes are
    // already written.
    if (!isOutputFile(machine_.dos, source, output)) copyWithoutKqe(machine_.dos, handle, output);
    machine_.dos.close(handle);
}

Dw3Converter::Flow Dw3Converter::install(const Installation& installation) {
    out_.clearScreen();
    out_.write("\n");
    out_.write(installation.heading.front());
    out_.write("\n");
    for (size_t i = 1; i < installation.heading.size(); ++i) {
        out_.write(installation.heading[i]);
        out_.write("\n");
    }
    out_.write(texts::OR);
    out_.write("\n");
    batchName_ = installation.defaultName;
    uint16_t handle = 0;
    if (openBatch(installation.example, handle) == Flow::End) return Flow::End;
    // The name as openBatch() accepted it, after any retries; it may differ from the default set
    // above.
    const std::string converted = batchName_;
    if (convert(handle, converted) == Flow::End) return Flow::End;
    closingMessage(converted);
    if (installation.secondCopyInRoot) secondCopyInRoot(converted);
    return Flow::Continue;
}

void Dw3Converter::run() {
    out_.clearScreen();
    out_.write("\n\n");
    for (auto line : {texts::INTRO_1, texts::INTRO_2}) {
        out_.write(line);
        out_.write("\n");
    }
    out_.write(texts::INTRO_3);
    out_.write("\n\n");
    out_.write(texts::INTRO_ESCAPE);

    char answer = 0;
    if (askWhere(answer) == Flow::End) return;
    // Anything but D means F here, since askWhere() continues on these two alone. The returned
    // Flow is not needed because nothing follows.
    install(answer == 'D' ? DISKETTES : FIXED_DISK);
}

} // namespace retka::dw3conv
