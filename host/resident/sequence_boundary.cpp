/*
 * Follows a stream of terminal output byte by byte, so that it is known whether the stream stands
 * between sequences and whole characters or in the middle of one. The state lives in members, so a
 * sequence may be split over calls of feed. Finished sequences are passed to modes_, and on the
 * way cursor position requests are counted and margin settings noted. Two free functions work on
 * terminal input instead: one removes the answers to such requests, the other cuts mouse reports
 * out from the bytes around them.
 */
#include "host/resident/sequence_boundary.h"

#include <cctype>

namespace retka::host {

namespace {
constexpr uint8_t ESC = 0x1B, BEL = 0x07, CAN = 0x18, SUB = 0x1A, SO = 0x0E, SI = 0x0F;
constexpr size_t PARAMETERS_KEPT = 64;
// Lies outside 0x20 to 0x2F, so it cannot be mistaken for a real intermediate byte.
constexpr char SEVERAL_INTERMEDIATES = 0x7F;

// Bytes that end a run of plain text: they start a sequence or change the character set.
constexpr bool stopsPlainRun(uint8_t ch) {
    // CAN and SUB are not listed: on the ground there is no sequence for them to cancel.
    return ch >= 0x80 || ch == ESC || ch == SO || ch == SI;
}
} // namespace

void SequenceBoundary::feed(std::string_view bytes) {
    for (size_t at = 0; at < bytes.size(); ++at) {
        // An unfinished UTF-8 character must take the slow path, where an ASCII byte resets
        // utf8Left_.
        if (state_ == State::Ground && utf8Left_ == 0) {
            // Plain ASCII and controls other than ESC leave the ground as it is: a fast run.
            while (at < bytes.size() && !stopsPlainRun(static_cast<uint8_t>(bytes[at]))) ++at;
            if (at == bytes.size()) break;
        }
        const uint8_t ch = static_cast<uint8_t>(bytes[at]);
        if (ch == CAN || ch == SUB) { // cancel whatever sequence is under way
            state_ = State::Ground;
            utf8Left_ = 0;
            continue;
        }
        switch (state_) {
        case State::Ground:
            if (ch == ESC) {
                state_ = State::Escape;
                utf8Left_ = 0;
            } else if (ch >= 0xC0) {
                // The lead byte tells how many bytes follow: 0xC3 gives 1, 0xE2 gives 2, 0xF0
                // gives 3.
                utf8Left_ = ch >= 0xF0 ? 3 : ch >= 0xE0 ? 2 : 1;
            } else if (ch >= 0x80) {
                // Bytes from 0x80 to 0xBF count as continuations, never as 8-bit controls; a stray
                // one changes nothing.
                if (utf8Left_ > 0) --utf8Left_;
            } else {
                utf8Left_ = 0;
                if (ch == SO || ch == SI) modes_.shiftOut(ch == SO);
            }
            break;
        case State::Escape:
            if (ch == '[') {
                state_ = State::Csi;
                parameters_.clear();
                parametersCut_ = false;
            } else if (ch == ']' || ch == 'P' || ch == '_' || ch == '^' || ch == 'X') {
                state_ = State::String;
            } else if (ch >= 0x20 && ch <= 0x2F) {
                state_ = State::EscapeIntermediate;
                intermediate_ = static_cast<char>(ch);
            } else if (ch != ESC) {
                state_ = State::Ground;
                if (ch == 'c') marginsMaySet_ = leftRightMargins_ = false; // the whole screen again
                if (ch >= 0x30 && ch <= 0x7E) modes_.escape(0, static_cast<char>(ch));
            }
            break;
        case State::EscapeIntermediate:
            if (ch >= 0x20 && ch <= 0x2F) {
                intermediate_ = SEVERAL_INTERMEDIATES;
            } else if (ch >= 0x30 && ch <= 0x7E) {
                state_ = State::Ground;
                // ESC ( B is reported as '(' and 'B'; a sequence with two or more intermediates is
                // followed to its end but not reported.
                if (intermediate_ != SEVERAL_INTERMEDIATES)
                    modes_.escape(intermediate_, static_cast<char>(ch));
            }
            break;
        case State::Csi:
            if (ch == ESC) {
                state_ = State::Escape;
            } else if (ch >= 0x40 && ch <= 0x7E) {
                state_ = State::Ground;
                // CSI 6 n and CSI ? 6 n ask the terminal for the cursor position, so an answer
                // will arrive among the input.
                if (ch == 'n' && (parameters_ == "6" || parameters_ == "?6")) ++cursorRequests_;
                noteMargins(ch);
                // Cut parameters would read as a different command, so such a sequence is not
                // passed on.
                if (!parametersCut_) modes_.csi(parameters_, static_cast<char>(ch));
            } else if (parameters_.size() < PARAMETERS_KEPT) {
                parameters_ += static_cast<char>(ch);
            } else {
                parametersCut_ = true;
            }
            break;
        case State::String:
            if (ch == BEL)
                state_ = State::Ground;
            else if (ch == ESC)
                state_ = State::StringEscape;
            break;
        case State::StringEscape:
            // ESC followed by another byte was part of the string; a second ESC may still begin
            // the terminator.
            state_ = ch == '\\' ? State::Ground : ch == ESC ? State::StringEscape : State::String;
            break;
        }
    }
}

void SequenceBoundary::noteMargins(uint8_t final) {
    // Only a bare CSI r is known to give the whole screen back; anything else may narrow it.
    if (final == 'r') marginsMaySet_ = !parameters_.empty();
    // A bare CSI s saves the cursor and leaves the margins alone; with parameters it can set left
    // and right margins.
    if (final == 's' && !parameters_.empty()) marginsMaySet_ = true;
    const bool cut = parametersCut_;
    if (final == 'h' && parameters_.starts_with('?') &&
        (cut || parameters_.find("69") != std::string::npos))
        leftRightMargins_ = true;
}

// Takes out at most expected reports and lowers the count for each, so the caller can carry the
// rest to the next read. ESC [ 12;40 R goes; ESC [ R, without digits and separator, stays, as does
// a report not yet complete.
void dropCursorReports(std::string& bytes, int& expected) {
    size_t at = 0;
    while (expected > 0 && (at = bytes.find("\x1b[", at)) != std::string::npos) {
        size_t end = at + 2;
        if (end < bytes.size() && bytes[end] == '?') ++end;
        bool digits = false, separator = false;
        while (end < bytes.size() &&
               (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == ';')) {
            if (bytes[end] == ';')
                separator = true;
            else
                digits = true;
            ++end;
        }
        if (digits && separator && end < bytes.size() && bytes[end] == 'R') {
            // The position stays put, because the following bytes have moved down to it.
            bytes.erase(at, end + 1 - at);
            --expected;
        } else {
            at += 2;
        }
    }
}

} // namespace retka::host

namespace retka::host {

namespace {

// The length of the mouse report at the start of the bytes, or 0.
size_t mouseReportLength(std::string_view bytes) {
    if (bytes.size() < 3 || bytes[0] != '\x1b' || bytes[1] != '[') return 0;
    // The old form has three raw bytes after the M, whatever their values, so its length is fixed.
    if (bytes[2] == 'M') return bytes.size() >= 6 ? 6 : 0;
    size_t at = bytes[2] == '<' ? 3 : 2;
    int fields = 1;
    bool digits = false;
    for (; at < bytes.size(); ++at) {
        const char ch = bytes[at];
        if (std::isdigit(static_cast<unsigned char>(ch))) {
            digits = true;
        } else if (ch == ';' && digits) {
            ++fields;
            digits = false;
        } else {
            const bool sgr = bytes[2] == '<';
            const bool end = ch == 'M' || (sgr && ch == 'm');
            // Three numbers are required: ESC [ < 0;10;5 M has them and gives 10. A final m, the
            // release, counts in the '<' form alone.
            return end && digits && fields == 3 ? at + 1 : 0;
        }
    }
    return 0;
}

} // namespace

// The pieces keep the input's order and together make up all of it: a, a report and b give three
// pieces, the middle one marked true. An incomplete report stays in the plain piece.
std::vector<InputPiece> splitMouseReports(std::string_view bytes) {
    std::vector<InputPiece> pieces;
    size_t start = 0;
    for (size_t at = bytes.find('\x1b'); at != std::string_view::npos;
         at = bytes.find('\x1b', at)) {
        const size_t length = mouseReportLength(bytes.substr(at));
        if (length == 0) {
            // Start is not moved, so this ESC remains part of the plain piece being gathered.
            ++at;
            continue;
        }
        if (at > start) pieces.push_back({bytes.substr(start, at - start), false});
        pieces.push_back({bytes.substr(at, length), true});
        at += length;
        start = at;
    }
    if (start < bytes.size()) pieces.push_back({bytes.substr(start), false});
    return pieces;
}

} // namespace retka::host
