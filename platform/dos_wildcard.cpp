#include "platform/dos_wildcard.h"

namespace retka::platform {

namespace {

constexpr size_t NAME_CHARS = 8;

// Copies one part into its field, padding with blanks; a "*" turns the rest of the field
// into "?" and ends the part, as DOS parses it.
void fillField(char* field, size_t width, std::string_view part) {
    for (size_t i = 0; i < width; ++i) field[i] = ' ';
    for (size_t i = 0; i < width && i < part.size(); ++i) {
        char c = part[i];
        if (c == '*') {
            for (size_t j = i; j < width; ++j) field[j] = '?';
            return;
        }
        field[i] = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
}

EntryForm formOf(std::string_view text) {
    EntryForm form{};
    // The two directory entries that stand for this directory and its parent keep their dots.
    bool dotEntry = text == "." || text == "..";
    size_t dot = dotEntry ? std::string_view::npos : text.find('.');
    std::string_view name = text.substr(0, dot);
    std::string_view extension =
        dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
    fillField(form.data(), NAME_CHARS, name);
    fillField(form.data() + NAME_CHARS, form.size() - NAME_CHARS, extension);
    return form;
}

} // namespace

EntryForm entryFormOf(std::string_view dosName) {
    return formOf(dosName);
}

EntryForm searchFormOf(std::string_view pattern) {
    return formOf(pattern);
}

bool matchesSearch(const EntryForm& search, const EntryForm& entry) {
    for (size_t i = 0; i < search.size(); ++i)
        if (search[i] != '?' && search[i] != entry[i]) return false;
    return true;
}

} // namespace retka::platform
