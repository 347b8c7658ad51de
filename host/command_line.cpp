#include "host/command_line.h"

#include <cctype>

namespace retka::host {

namespace {
bool isOption(const std::string& word, char letter) {
    return word.size() == 2 && word[0] == '/' &&
           std::toupper(static_cast<unsigned char>(word[1])) == letter;
}

// The shell took the quotes away: a word with blanks was a quoted search text. A word that
// still begins with a quote was quoted for the module already and goes as it is.
std::string asTailWord(const std::string& word) {
    if (word.find(' ') == std::string::npos || word.front() == '"') return word;
    std::string quoted = "\"";
    for (char ch : word) {
        quoted += ch;
        if (ch == '"') quoted += '"';
    }
    return quoted + "\"";
}
} // namespace

HostOptions parseCommandLine(const std::vector<std::string>& arguments) {
    HostOptions options;
    for (const std::string& word : arguments) {
        if (word.empty()) {
            continue; // nothing to pass on, and the words stay one blank apart
        } else if (word == "--help") {
            options.help = true;
        } else if (isOption(word, 'N')) {
            options.nonResident = true;
        } else if (isOption(word, 'S')) {
            options.reducedBuild = true;
        } else if (word.size() >= 2 && word[0] == '/' &&
                   std::toupper(static_cast<unsigned char>(word[1])) == 'D' &&
                   (word.size() == 2 || word[2] == ':')) {
            // /D:X=directory
            if (word.size() < 6 || word[4] != '=' ||
                !std::isalpha(static_cast<unsigned char>(word[3]))) {
                options.error = "qv: drive option must look like /D:X=directory: " + word;
                continue;
            }
            char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(word[3])));
            if (letter < 'C') {
                options.error = "qv: drives A: and B: are diskette drives and cannot be mapped";
                continue;
            }
            options.drives.push_back({letter, word.substr(5)});
        } else {
            options.commandTail += " " + asTailWord(word);
        }
    }
    return options;
}

} // namespace retka::host
