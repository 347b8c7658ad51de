// The line formatter of the output: the text between two positions of the current file as
// plain lines, rendered by the viewer's rules, each line end told apart as the end of a
// paragraph or a break inside one (the paragraph test of the file's line codes). Each target
// takes the lines in pieces of the width it writes.
#pragma once

#include "module/search/file_scan.h"
#include "module/search/formats/line_codes.h"
#include "module/search/text_walker.h"
#include "module/viewer/byte_display.h"

#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr uint8_t FORM_FEED = 0x0C, TAB = 0x09;

// How a piece of a line ends. The text's last line ends a paragraph when the text stops
// without a line end.
enum class PieceEnd : uint8_t {
    Continues,   // more of the same line follows
    InParagraph, // the line ends inside a paragraph
    Paragraph,   // the line ends a paragraph
};

class ContextLines {
public:
    virtual ~ContextLines() = default;
    // The next piece of the current line, at most maxCells cells (at least one is asked for);
    // false when the text is done.
    virtual bool next(std::string& text, size_t maxCells, PieceEnd& end) = 0;
};

// The text from `first` to `last`, both included. A form feed stays a form feed (the viewer's
// small square is a screen glyph): each target decides what it prints for it. The blanks and
// tabs after a line end inside a paragraph are dropped. The walk sees the data the scan
// serves: a NEARBY window is lifted by the caller (ScanWindowLifted).
class ContextFormatter final : public ContextLines {
public:
    ContextFormatter(FileScan& scan, const LineCodes& codes, TextPosition first, TextPosition last);

    bool next(std::string& text, size_t maxCells, PieceEnd& end) override;

private:
    bool more() const;
    bool read(uint8_t& byte);
    bool peek(uint8_t& byte);
    PieceEnd endLine(uint8_t first);

    FileScan& scan_;
    const LineCodes& codes_;
    // Looked up at each use: a plain file turns out to be UTF-8 only when the scan meets its
    // first non-ASCII byte.
    const DisplayTable& display() const { return displayTableFor(scan_.conventions().controlMode); }
    TextWalker walker_;
    uint64_t end_;
    uint16_t blanksToSkip_ = 0;
    bool lineStart_ = true;
};

// The end-of-data mark of a NEARBY window covers a text byte: lifted while context is
// written, planted again afterwards.
class ScanWindowLifted {
public:
    explicit ScanWindowLifted(FileScan& scan)
        : scan_(scan), open_(scan.windowOpen()), end_(scan.windowEnd()) {
        if (open_) scan_.closeWindow();
    }
    ~ScanWindowLifted() {
        if (open_) scan_.openWindow(end_);
    }
    ScanWindowLifted(const ScanWindowLifted&) = delete;
    ScanWindowLifted& operator=(const ScanWindowLifted&) = delete;

private:
    FileScan& scan_;
    bool open_;
    TextPosition end_;
};

RETKA_MODULE_NAMESPACE_END
