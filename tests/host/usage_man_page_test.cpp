// qv --help and the manual page name the same options.
#include "host/usage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace retka::host {
namespace {

// "/D:X=directory" and "/D:" are one option; "/Cn" and "/CDx" keep their placeholder.
std::string optionName(const std::string& word) {
    const auto colon = word.find(':');
    return colon == std::string::npos ? word : word.substr(0, colon + 1);
}

// The options a usage line begins with: "  /EU /EA /EJ     exactness".
std::set<std::string> usageOptions() {
    std::string usage(usageText());
    usage = usage.substr(0, usage.find("Examples:"));
    std::set<std::string> options;
    std::istringstream lines(usage);
    const std::regex option(R"(^(/[A-Z+][A-Za-z]*:?|--[a-z]+|/Cn|/CDx)$)");
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  ", 0) != 0) continue;
        std::istringstream words(line);
        for (std::string word; words >> word && std::regex_match(optionName(word), option);)
            options.insert(optionName(word));
    }
    return options;
}

// The tags of the page's .TP entries, font changes and roff escapes taken away.
std::set<std::string> manPageOptions() {
    std::ifstream page(std::string(RETKA_SOURCE_DIR) + "/man/qv.1");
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
            if (word.rfind("/", 0) != 0 && word.rfind("--", 0) != 0) break;
            if (word == "/C") word = "/Cn";   // .BI /C n
            if (word == "/CD") word = "/CDx"; // .BI /CD x
            options.insert(optionName(word));
        }
    }
    return options;
}

TEST(UsageAndManPage, NameTheSameOptions) {
    const auto usage = usageOptions();
    const auto page = manPageOptions();
    EXPECT_GE(usage.size(), 20u) << "the usage's options were not read";
    for (const auto& option : usage)
        EXPECT_TRUE(page.count(option)) << option << " is not in qv(1)";
    for (const auto& option : page)
        EXPECT_TRUE(usage.count(option)) << option << " is not in qv --help";
}

} // namespace
} // namespace retka::host
