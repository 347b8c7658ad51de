// What the output tests share: export text shown readably in failure messages, and context
// lines given as plain strings instead of a file.
#pragma once

#include "module/output/line_formatter.h"

#include <string>
#include <vector>

namespace retka::module {

// Line ends and form feeds named, so that a failure shows where the bytes differ.
inline std::string visible(const std::string& bytes) {
    std::string shown;
    for (char ch : bytes) {
        if (ch == '\r')
            shown += "<CR>";
        else if (ch == '\n')
            shown += "<LF>\n";
        else if (ch == '\f')
            shown += "<FF>";
        else if (ch == '\t')
            shown += "<TAB>";
        else if (static_cast<unsigned char>(ch) < 0x20)
            shown += "<" + std::to_string(int(ch)) + ">";
        else
            shown += ch;
    }
    return shown;
}

// Source lines as the formatter would give them, in pieces of the size asked for.
class LinesOf final : public ContextLines {
public:
    struct Line {
        std::string text;
        PieceEnd end = PieceEnd::Paragraph;
    };
    explicit LinesOf(std::vector<Line> lines) : lines_(std::move(lines)) {}

    bool next(std::string& text, size_t maxCells, PieceEnd& end) override {
        if (line_ >= lines_.size()) return false;
        const Line& line = lines_[line_];
        text = line.text.substr(at_, maxCells);
        at_ += text.size();
        end = PieceEnd::Continues;
        if (at_ >= line.text.size()) {
            end = line.end;
            ++line_;
            at_ = 0;
        }
        return true;
    }

private:
    std::vector<Line> lines_;
    size_t line_ = 0;
    size_t at_ = 0;
};

} // namespace retka::module
