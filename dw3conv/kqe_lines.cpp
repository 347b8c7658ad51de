/*
 * Filters KQE lines out of bytes fed in pieces of any size; finish() must follow the last feed(),
 * or an unended line is lost.
 */
#include "dw3conv/kqe_lines.h"

namespace retka::dw3conv {

bool holdsKqe(std::string_view line) {
    return line.find("KQE") != std::string_view::npos || line.find("kqe") != std::string_view::npos;
}

void KqeLineFilter::decide(std::string& out) {
    if (!holdsKqe(line_)) out += line_;
    line_.clear();
}

void KqeLineFilter::feed(std::string_view bytes, std::string& out) {
    while (!bytes.empty()) {
        const auto end = bytes.find('\n');
        if (end == std::string_view::npos) {
            line_ += bytes;
            return;
        }
        // Takes the line feed along, so a dropped line leaves no empty one.
        line_ += bytes.substr(0, end + 1);
        bytes.remove_prefix(end + 1);
        decide(out);
    }
}

void KqeLineFilter::finish(std::string& out) {
    decide(out);
}

} // namespace retka::dw3conv
