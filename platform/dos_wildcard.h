// Names and search patterns in directory-entry form, where DOS compares them: the name padded
// with blanks to 8 characters and the extension to 3. A "*" fills the rest of its part with
// "?", and "?" matches any character, a padding blank included, so "?" at the end of a part
// also matches nothing, "*" alone matches only names without an extension and "*.*" all.
#pragma once

#include <array>
#include <string_view>

namespace retka::platform {

using EntryForm = std::array<char, 11>;

// "NAME.EXT" (or "." and "..") in directory-entry form.
EntryForm entryFormOf(std::string_view dosName);
// A search pattern such as "*.TXT" or "A?C" in directory-entry form, upper case.
EntryForm searchFormOf(std::string_view pattern);
bool matchesSearch(const EntryForm& search, const EntryForm& entry);

} // namespace retka::platform
