// The copy's one rule: a line of the batch file that holds a KQE command ("KQE" or "kqe",
// exactly these letter cases, anywhere in it) is left out whole; every other line is kept
// byte for byte, its line end (CR LF, LF or none at the end of the file) as it was.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace retka::dw3conv {

bool holdsKqe(std::string_view line);

class KqeLineFilter {
public:
    // The bytes read next; the lines they complete are decided and the kept ones appended to
    // out. A line may be of any length: it is held until its line feed comes.
    void feed(std::string_view bytes, std::string& out);
    // The end of the file: the last line, with no line end, is decided.
    void finish(std::string& out);

private:
    void decide(std::string& out);

    std::string line_;
};

} // namespace retka::dw3conv
