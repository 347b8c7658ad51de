#include "module/output/printer_output.h"

#include "module/frame/messages.h"
#include "module/frame/prompt_box.h"
#include "module/output/output_texts.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr uint8_t NOT_READY_BITS = platform::PRINTER_TIMEOUT | platform::PRINTER_IO_ERROR;
constexpr uint8_t LAST_COLUMN = 79;
constexpr char BLANK = ' ';

// A line that has to be cut keeps its tabs and loses its other control characters.
void clearControlCharacters(std::string& text) {
    std::erase_if(text, [](char ch) {
        const auto byte = static_cast<uint8_t>(ch);
        return byte < 0x20 && byte != TAB;
    });
}

} // namespace

bool PrinterWriter::readyAtStart() {
    uint8_t status = 0;
    platform::Dos& dos = console_.machine().dos;
    // INT 21h AX=4407h: output status of the printer's handle, non-zero when ready.
    const platform::DosError error =
        dos_.call([&] { return dos.ioctlOutputStatus(PRINTER_HANDLE, status); });
    return error == platform::DOS_OK && status != 0;
}

Outcome PrinterWriter::start() {
    if constexpr (!HAS_EXPORT) return OUTCOME_STOP;
    console_.saveRegion(PRINTER_BOX_TOP, PRINTER_BOX_LEFT, PRINTER_BOX_BOTTOM, PRINTER_BOX_RIGHT);
    console_.drawBox(PRINTER_BOX_TOP, PRINTER_BOX_LEFT, PRINTER_BOX_BOTTOM, PRINTER_BOX_RIGHT);
    for (const ScreenText& text : SEND_TO_PRINTER) console_.showRecord(text);
    for (const ScreenText& help : SEND_TO_PRINTER_HELP) console_.showHelpLine(help);
    bool ready = false;
    if (console_.waitForEnterOrEsc()) {
        while (!(ready = readyAtStart())) {
            console_.beep();
            console_.showRecord(PRINTER_NOT_READY);
            if (!console_.waitForEnterOrEsc()) break;
        }
    }
    console_.restoreRegion();
    if (!ready) return OUTCOME_STOP;
    linesOnPage_ = 0;
    return OUTCOME_DONE;
}

// Enter: try again; Esc: give up printing.
bool PrinterWriter::askToCorrect() {
    console_.beep();
    openPromptBox(console_);
    console_.showRecord(PRINTER_PLEASE_CORRECT);
    showMessage(console_, MSG_PRESS_ENTER_TO_TRY_AGAIN);
    console_.showRecord(ESC_TO_CANCEL_PRINTING);
    const bool again = console_.waitForEnterOrEsc();
    closePromptBox(console_);
    return again;
}

Outcome PrinterWriter::printBytes(std::string_view bytes) {
    platform::Printer& printer = console_.machine().printer;
    size_t sent = 0;
    for (;;) {
        // INT 17h 02h first, then 00h for each byte: a byte the printer did not take is sent
        // again once the user has put the printer right.
        bool ready = (printer.status() & platform::PRINTER_IO_ERROR) == 0;
        for (; ready && sent < bytes.size(); ++sent) {
            ready = (printer.print(static_cast<uint8_t>(bytes[sent])) & NOT_READY_BITS) == 0;
            if (!ready) break;
        }
        if (ready) return OUTCOME_DONE;
        if (!askToCorrect()) return OUTCOME_STOP;
    }
}

Outcome PrinterWriter::pageBreak() {
    const Outcome fed = printBytes(std::string_view("\f", 1));
    if (!fed.done) return fed;
    linesOnPage_ = 0;
    if (settings_.continuousForms != 0) return OUTCOME_DONE;
    const uint8_t interior = console_.colours.interior;
    console_.clearWindow(NEW_SHEET_TOP, 0, NEW_SHEET_BOTTOM, LAST_COLUMN, interior);
    console_.showRecord(INSERT_NEW_SHEET);
    console_.beep();
    console_.showRecord(NEW_SHEET_KEYS);
    const bool goOn = console_.waitForEnterOrEsc();
    console_.clearWindow(NEW_SHEET_TOP, 0, NEW_SHEET_BOTTOM, LAST_COLUMN, interior);
    return goOn ? OUTCOME_DONE : OUTCOME_STOP;
}

// A setting of 0 lines per page makes no page breaks.
Outcome PrinterWriter::pageBreakIfFull() {
    if (settings_.printLines == 0 || linesOnPage_ < settings_.printLines) return OUTCOME_DONE;
    return pageBreak();
}

Outcome PrinterWriter::writePiece(std::string_view bytes, uint8_t lines) {
    countLines(lines);
    if (settings_.printLines != 0 && linesOnPage_ > settings_.printLines) {
        const Outcome broken = pageBreak(); // the piece is not counted on the new page
        if (!broken.done) return broken;
    }
    const Outcome printed = printBytes(bytes);
    if (!printed.done) return printed;
    return pageBreakIfFull();
}

Outcome PrinterWriter::printLine(std::string_view text) {
    std::string line(text);
    line += "\r\n";
    const Outcome printed = printBytes(line);
    if (!printed.done) return printed;
    countLines(1);
    return pageBreakIfFull();
}

// A width of 0 prints the lines as a disk file holds them.
size_t PrinterWriter::lineWidth() const {
    return settings_.printColumns != 0 ? settings_.printColumns : DISK_LINE_WIDTH;
}

Outcome PrinterWriter::writeContext(ContextLines& lines) {
    const size_t width = lineWidth();
    std::string pending; // the rest of the current source line, up to one more than the width
    std::string piece;
    PieceEnd end = PieceEnd::Paragraph;
    bool inLine = false;  // a source line is being printed
    bool lineDone = true; // it has been read to its end
    bool cut = false;     // it is longer than the width
    bool first = true;
    for (;;) {
        if (!inLine) {
            if (!lines.next(piece, width + 1, end)) return OUTCOME_DONE;
            pending = piece;
            inLine = true;
            lineDone = end != PieceEnd::Continues;
            cut = false;
        }
        while (!lineDone && pending.size() <= width) {
            lineDone = !lines.next(piece, width + 1 - pending.size(), end);
            if (lineDone) break;
            if (cut) clearControlCharacters(piece);
            pending += piece;
            lineDone = end != PieceEnd::Continues;
        }
        if (pending.size() > width && !cut) {
            cut = true;
            clearControlCharacters(pending);
            continue; // it may fit now, or need more of the line
        }
        if (!first && stopRequested(console_)) return OUTCOME_STOP;
        first = false;
        std::string_view print = pending;
        size_t taken = pending.size();
        if (pending.size() > width) {
            // Broken at the last blank within the width, which is dropped; a part without a
            // blank is printed whole.
            const size_t blank = print.substr(0, width).rfind(BLANK);
            taken = blank != std::string_view::npos ? blank + 1 : width;
            print = print.substr(0, blank != std::string_view::npos ? blank : width);
        }
        const Outcome printed = printLine(print);
        if (!printed.done) return printed;
        pending.erase(0, taken);
        inLine = !(pending.empty() && lineDone);
    }
}

RETKA_MODULE_NAMESPACE_END
