#include "platform/dos_names.h"

#include <unordered_map>
#include <unordered_set>

namespace retka::platform {

namespace {

// Punctuation DOS allows in names, besides letters and digits.
constexpr std::string_view DOS_NAME_PUNCTUATION = "!#$%&'()-@^_`{}~";

constexpr size_t NAME_CHARS = 8;
constexpr size_t EXTENSION_CHARS = 3;
constexpr size_t ALIAS_BASE_CHARS = 6;

char upper(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperCopy(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = upper(c);
    return out;
}

bool allDosNameChars(std::string_view text) {
    for (char c : text)
        if (!isDosNameChar(c)) return false;
    return true;
}

// The characters of a host name part that an alias keeps: blanks and dots go, as do the
// continuation bytes of a UTF-8 sequence (one "_" stands for the whole character).
std::string aliasChars(std::string_view part, size_t limit) {
    std::string out;
    for (char c : part) {
        if (out.size() == limit) break;
        auto byte = static_cast<unsigned char>(c);
        if (c == ' ' || c == '.' || (byte & 0xC0) == 0x80) continue;
        out.push_back(isDosNameChar(c) ? upper(c) : '_');
    }
    return out;
}

// NAME~N.EXT: the base gives up characters as N grows, so the name part stays at 8.
std::string aliasFor(const std::string& base, unsigned number, const std::string& extension) {
    std::string tail = "~" + std::to_string(number);
    std::string alias = base.substr(0, NAME_CHARS - tail.size()) + tail;
    if (!extension.empty()) alias += "." + extension;
    return alias;
}

} // namespace

bool isDosNameChar(char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c != '\0' && DOS_NAME_PUNCTUATION.find(c) != std::string_view::npos;
}

std::optional<std::string> valid83Form(std::string_view hostName) {
    size_t dot = hostName.find('.');
    std::string_view name = hostName.substr(0, dot);
    std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : hostName.substr(dot + 1);
    if (name.empty() || name.size() > NAME_CHARS) return std::nullopt;
    if (dot != std::string_view::npos && (extension.empty() || extension.size() > EXTENSION_CHARS))
        return std::nullopt;
    if (!allDosNameChars(name) || !allDosNameChars(extension)) return std::nullopt;
    return upperCopy(hostName);
}

std::optional<std::string> typedDosName(std::string_view typed) {
    size_t dot = typed.find('.');
    std::string_view name = typed.substr(0, dot);
    std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : typed.substr(dot + 1);
    if (name.empty() || !allDosNameChars(name) || !allDosNameChars(extension)) return std::nullopt;
    // Made in place: every path step of every open types a name.
    std::string out;
    for (char c : name.substr(0, NAME_CHARS)) out.push_back(upper(c));
    if (extension.empty()) return out;
    out.push_back('.');
    for (char c : extension.substr(0, EXTENSION_CHARS)) out.push_back(upper(c));
    return out;
}

std::vector<std::string> assignDosNames(const std::vector<std::string>& sortedHostNames) {
    std::vector<std::string> names(sortedHostNames.size());
    // Looked up once or twice for each of thousands of names: hashed, in no order.
    std::unordered_set<std::string> taken;
    taken.reserve(sortedHostNames.size() * 2);
    std::unordered_map<std::string, unsigned> nextNumber;
    // Real 8.3 names first, so that no alias can take the place of one. Of two host names that
    // differ only in case the first keeps the name: in byte order that is the upper-case one.
    for (size_t i = 0; i < sortedHostNames.size(); ++i) {
        auto own = valid83Form(sortedHostNames[i]);
        if (own && taken.insert(*own).second) names[i] = *own;
    }
    for (size_t i = 0; i < sortedHostNames.size(); ++i) {
        if (!names[i].empty()) continue;
        std::string_view host = sortedHostNames[i];
        size_t lastDot = host.rfind('.');
        bool hasExtension = lastDot != std::string_view::npos && lastDot > 0;
        std::string base =
            aliasChars(hasExtension ? host.substr(0, lastDot) : host, ALIAS_BASE_CHARS);
        if (base.empty()) base = "_";
        std::string extension =
            hasExtension ? aliasChars(host.substr(lastDot + 1), EXTENSION_CHARS) : "";
        // Many names share a base (REPORT~1 ... REPORT~999): go on from the last number
        // given to it instead of trying every one again.
        unsigned& number = nextNumber[base + '.' + extension];
        for (++number;; ++number) {
            std::string alias = aliasFor(base, number, extension);
            if (taken.insert(alias).second) {
                names[i] = alias;
                break;
            }
        }
    }
    return names;
}

} // namespace retka::platform
