/*
 * Turns the search request, the finds and marked blocks into export text by handing pieces to the
 * writer in a fixed order. A Sequence carries the outcome along the chain, and the first write
 * that fails silences the rest. Text around a find goes through writeText, which puts a
 * ContextFormatter over the scan and lets the writer pull lines from it. A complete header or
 * record is reported to the writer by ended(). startFile() has to precede a new file's finds,
 * since firstFind_ decides whether an index names the file.
 */
#include "module/output/export_records.h"

#include <functional>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// Pieces written in order until one is not written completely.
class Sequence {
public:
    explicit Sequence(ExportWriter& writer) : writer_(writer) {}

    Sequence& then(const PieceText& piece) { return step(piece.bytes, piece.lines); }
    Sequence& then(Piece piece) { return then(fixedPiece(piece)); }
    Sequence& then(std::string_view bytes) { return step(bytes, 0); }

    // Each compiled word on a line of its own, after three blanks.
    Sequence& words(const SearchRequest& request, int from, int count) {
        for (int word = from; word < from + count; ++word) {
            then(Piece::WordIndent).then(request.words[word].view()).then(Piece::LineEnd);
        }
        return *this;
    }
    Sequence& fileLine(std::string_view path) {
        return then(Piece::FileLabel).then(path).then(Piece::LineEnd);
    }
    // For NEARBY the partner's line follows the first hit's.
    Sequence& lineNumbers(const Find& find) {
        then(lineLabel(find.first.position.line)).then(Piece::LineEnd);
        if (find.hasPartner) then(lineLabel(find.partner.position.line)).then(Piece::LineEnd);
        return *this;
    }
    // Runs the callback inside this call, so a lambda may capture locals by reference; after a
    // failure it is not run.
    Sequence& text(const std::function<Outcome()>& write) {
        if (outcome_.done) outcome_ = write();
        return *this;
    }

    Outcome outcome() const { return outcome_; }

private:
    Sequence& step(std::string_view bytes, uint8_t lines) {
        // Keeps the first failure: later steps touch neither the writer nor outcome_, so callers
        // can chain without checking.
        if (outcome_.done) outcome_ = writer_.writePiece(bytes, lines);
        return *this;
    }

    ExportWriter& writer_;
    Outcome outcome_ = OUTCOME_DONE;
};

} // namespace

Outcome ExportRecords::ended(Outcome written) {
    // A failed record is not reported, so the writer's last mark stays behind the previous
    // complete one.
    if (written.done) writer_.recordEnds();
    return written;
}

Outcome ExportRecords::writeHeader(const SearchRequest& request) {
    if constexpr (!HAS_EXPORT) return OUTCOME_STOP;
    const int group1 = request.group1Count, group2 = request.group2Count;
    Sequence header(writer_);
    header.then(Piece::Title);
    if (group1 > 0) {
        // Labels and operator appear only when both groups hold words; a single group is listed
        // without them.
        if (group2 > 0) header.then(Piece::Group1Label);
        header.words(request, 0, group1);
        if (group2 > 0) header.then(operatorPiece(request.logicOperator)).then(Piece::Group2Label);
    }
    if (group2 > 0) {
        // Group 2 is stored straight behind group 1: with 2 and 3 words, group 1 takes entries 0
        // and 1, group 2 entries 2 to 4.
        header.words(request, group1, group2);
        if (request.logicOperator == LogicOperator::Nearby && group1 > 0) {
            const Proximity& proximity = request.proximity;
            header.then(proximity.mode == ProximityMode::Delimiter
                            ? proximityDelimiter(proximity.delimiter)
                            : proximityLines(proximity.lineCount));
        }
    }
    if (group1 > 0 || group2 > 0) header.then(Piece::Bar);
    return ended(header.outcome());
}

Outcome ExportRecords::writeFind(FileScan& scan, const LineCodes& codes, std::string_view path,
                                 const Find& find) {
    if constexpr (!HAS_EXPORT) return OUTCOME_STOP;
    const bool headings = fileHeadings(options_);
    Sequence record(writer_);
    if (options_.range.kind == ContextKind::IndexOnly) {
        if (firstFind_) {
            record.then(Piece::LineEnd);
            if (headings) record.fileLine(path);
        }
        firstFind_ = false;
        ++findsWritten_;
        return ended(record.lineNumbers(find).outcome());
    }

    const FindContext context = findContext(scan, find, options_.range);
    // Both skips leave before the first write, so no partial record appears, the find is not
    // counted and firstFind_ stays as it was.
    if (context.answer == ContextAnswer::SkipFind) return OUTCOME_DONE;
    if (context.answer == ContextAnswer::SkipFile) return OUTCOME_SKIP;
    firstFind_ = false;
    ++findsWritten_;
    if (headings) record.fileLine(path);
    record.lineNumbers(find);
    if (context.answer == ContextAnswer::SeeAbove) {
        record.then(Piece::SeeAbove);
    } else if (context.answer == ContextAnswer::Context) {
        record.text([&] {
            const Outcome written = writeText(scan, codes, context.start, context.end);
            // By now writeText has put a NEARBY window back. The scan returns to the hit's block
            // even after a failed write, and the outcome of the writing is what counts.
            scan.gotoBlock(find.first.position.block);
            return written;
        });
    }
    if (headings) record.then(Piece::Bar);
    return ended(record.outcome());
}

Outcome ExportRecords::writeMarkedText(FileScan& scan, const LineCodes& codes, TextPosition first,
                                       TextPosition last, std::string_view path) {
    // Every build hands marked text to the interrupted program.
    Sequence marked(writer_);
    if (!path.empty()) marked.then(Piece::MarkedTextBar).fileLine(path);
    marked.text([&] {
        const Outcome written = writeText(scan, codes, first, last);
        scan.gotoBlock(first.block);
        return written;
    });
    return ended(marked.outcome());
}

Outcome ExportRecords::writeText(FileScan& scan, const LineCodes& codes, TextPosition first,
                                 TextPosition last) {
    // Has to come before the formatter reads and lasts until the return, so the window is restored
    // on every path out.
    ScanWindowLifted lifted(scan);
    ContextFormatter lines(scan, codes, first, last);
    const Outcome written = writer_.writeContext(lines);
    if (!written.done) return written;
    // The text could not be read to its end: the read prompts said whether to go on.
    switch (scan.failure()) {
    case ScanFailure::None: return OUTCOME_DONE;
    case ScanFailure::SkipFile: return OUTCOME_SKIP;
    case ScanFailure::Stop:
    case ScanFailure::LeaveFunction: break;
    }
    return OUTCOME_STOP;
}

RETKA_MODULE_NAMESPACE_END
