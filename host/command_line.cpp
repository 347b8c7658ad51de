#include "host/command_line.h"

#include "platform/code_page_437.h"
#include "platform/drive_options.h"

#include <cctype>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string_view>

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

// "/P:" or "/PC:" in either case: what follows it, or nothing when the word is not that
// option.
std::optional<std::string> valueOf(const std::string& word, std::string_view option) {
    if (word.size() < option.size()) return std::nullopt;
    for (size_t i = 0; i < option.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(word[i])) != option[i]) return std::nullopt;
    }
    return word.substr(option.size());
}

// The module reads the tail in the PC's code page: the shell's UTF-8 goes over character by
// character, as typed keys do.
std::optional<std::string> pcWord(const std::string& word, std::string& error) {
    std::string pc;
    char32_t lacking = 0;
    if (platform::cp437FromUtf8(word, pc, lacking)) return pc;
    std::ostringstream message;
    message << "qv: " << word << ": the character U+" << std::hex << std::uppercase << std::setw(4)
            << std::setfill('0') << static_cast<uint32_t>(lacking)
            << " is not in the PC character set (code page 437) and cannot be searched for";
    error = message.str();
    return std::nullopt;
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    for (char ch : text + ' ') {
        if (ch != ' ' && ch != '\t') {
            word += ch;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}
} // namespace

HostOptions parseCommandLine(const std::vector<std::string>& arguments) {
    HostOptions options;
    for (size_t at = 0; at < arguments.size(); ++at) {
        const std::string& word = arguments[at];
        if (word == "--") {
            // The program to run resident, with its own arguments as they stand.
            options.program.assign(arguments.begin() + static_cast<long>(at) + 1, arguments.end());
            if (options.program.empty()) options.error = "qv: -- needs a program to run";
            break;
        } else if (word.empty()) {
            continue; // nothing to pass on, and the words stay one blank apart
        } else if (word == "--help") {
            options.help = true;
        } else if (word == "--version") {
            options.version = true;
        } else if (isOption(word, 'N')) {
            options.nonResident = true;
        } else if (isOption(word, 'S')) {
            options.reducedBuild = true;
        } else if (isOption(word, 'U')) {
            options.utf8Export = true;
        } else if (isOption(word, 'H')) {
            options.findMap = true;
        } else if (word.size() == 3 && isOption(word.substr(0, 2), 'S') &&
                   std::toupper(static_cast<unsigned char>(word[2])) == 'S') {
            options.smallestBuild = true;
        } else if (auto command = valueOf(word, "/PC:")) {
            options.printerCommand = wordsOf(*command);
            if (options.printerCommand.empty()) options.error = "qv: /PC: needs a command";
        } else if (auto file = valueOf(word, "/P:")) {
            options.printerFile = *file;
            if (file->empty()) options.error = "qv: /P: needs a file name";
        } else if (platform::takeDriveOption(word, "qv", options.drives, options.error)) {
            // /D:X=directory
        } else if (auto pc = pcWord(word, options.error)) {
            options.commandTail += " " + asTailWord(*pc);
        }
    }
    if (options.nonResident && !options.program.empty())
        options.error = "qv: a program to run needs qv to stay resident (without /N)";
    return options;
}

} // namespace retka::host
