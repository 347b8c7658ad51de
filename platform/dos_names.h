// DOS 8.3 names: the characters DOS takes, how DOS reads a typed name, and the names a host
// directory's entries show under DOS (their own when they are valid 8.3 names, else an alias).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace retka::platform {

// A character DOS takes in a name or an extension (the wildcards not included).
bool isDosNameChar(char c);

// The upper-case form of a host name that is already a valid 8.3 name; none otherwise.
std::optional<std::string> valid83Form(std::string_view hostName);

// A name as a DOS path holds it, read the way DOS reads it: upper case, the name cut to 8 and
// the extension to 3 characters. None when it has no name part or a character DOS refuses.
std::optional<std::string> typedDosName(std::string_view typed);

// The DOS names of one directory's host names (dot-files left out by the caller), which must
// be sorted: the result depends only on the names, so every listing gives the same aliases.
std::vector<std::string> assignDosNames(const std::vector<std::string>& sortedHostNames);

} // namespace retka::platform
