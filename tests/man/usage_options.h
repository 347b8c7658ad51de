// The options a program's usage text names and those its manual page lists (the tags of
// its .TP entries), so that a test can hold the two to each other.
#pragma once

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace retka::testing {

// "/D:X=directory" and "/D:" are one option; "/Cn" and "/CDx" keep their placeholder.
inline std::string optionName(const std::string& word) {
    const auto colon = word.find(':');
    return colon == std::string::npos ? word : word.substr(0, colon + 1);
}

// The options a usage line begins with: "  /EU /EA /EJ     exactness".
inline std::set<std::string> usageOptions(std::string usage) {
    usage = usage.substr(0, usage.find("\nExample"));
    std::set<std::string> options;
    std::istringstream lines(usage);
    const std::regex option(R"(^(/[A-Z+][A-Za-z]*:?|--[a-z]+|/Cn|/CDx|/Wn|/WDx)$)");
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  ", 0) != 0) continue;
        std::istringstream words(line);
        for (std::string word; words >> word && std::regex_match(optionName(word), option);)
            options.insert(optionName(word));
    }
    return options;
}

// The tags of the page's .TP entries, font changes and roff escapes taken away.
inline std::set<std::string> manPageOptions(const std::string& path) {
    std::ifstream page(path);
    std::set<std::string> options;
    bool tag = false;
    for (std::string line; std::getline(page, line);) {
        if (line == ".TP") {
            tag = true;
            continue;
        }
        if (!tag) continue;
        tag = false;
        line = std::regex_replace(line, std::regex(R"(\\f[BIRP])"), "");
        line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
        line = std::regex_replace(line, std::regex(R"(^\.(B|BI|I|IR|BR|RB) )"), "");
        line = std::regex_replace(line, std::regex(R"(" ?)"), "");
        std::istringstream words(line);
        for (std::string word; words >> word;) {
            if (word == "|") continue;
            if (word.size() == 1 && word[0] >= 'a' && word[0] <= 'z') continue; // n, x
            if (word == "/W") word = "/Wn";   // .BI /W n
            if (word == "/WD") word = "/WDx"; // .BI /WD x
            if (word.rfind("/", 0) != 0 && word.rfind("--", 0) != 0) break;
            if (word == "/C") word = "/Cn";   // .BI /C n
            if (word == "/CD") word = "/CDx"; // .BI /CD x
            options.insert(optionName(word));
        }
    }
    return options;
}

} // namespace retka::testing
