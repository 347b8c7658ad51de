#include "module/files/extension_filter.h"
#include "module/frame/module_state.h"

#include <cstring>
#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// clang-format off
constexpr const char* NON_TEXT_EXTENSIONS[] = {"EXE", "COM", "OBJ", "SYS", "BIN", "OVR", "SYN"};
constexpr const char* COMPRESSED_EXTENSIONS[] = {"CMP"};
// clang-format on

enum class Rule { None, RejectListed, AcceptOnlyListed };

struct FunctionFilter {
    uint8_t function;
    Rule modeZero; // file-spec mode 0
    Rule typed;    // file-spec mode 1, 2 or 3
    std::span<const char* const> list;
};

// clang-format off
// Browse, View, Summarize and Export follow the setting only without a file specification;
// "Only text files" is the RejectListed of their mode-0 rule, applied below.
constexpr FunctionFilter FILTERS[] = {
    {MODE_COMPRESS, Rule::RejectListed,     Rule::RejectListed,     COMPRESSED_EXTENSIONS},
    {MODE_EXPAND,   Rule::AcceptOnlyListed, Rule::AcceptOnlyListed, COMPRESSED_EXTENSIONS},
    {MODE_LOCATE,   Rule::None,             Rule::None,             {}},
    {MODE_COPY,     Rule::None,             Rule::None,             {}},
    {MODE_DELETE,   Rule::None,             Rule::None,             {}},
    {MODE_RENAME,   Rule::None,             Rule::None,             {}},
};
// clang-format on

// The extension is what follows a dot within the name's first 9 characters.
const char* extensionOf(const std::string& name) {
    size_t dot = name.find('.');
    if (dot == std::string::npos || dot >= 9) return nullptr;
    return name.c_str() + dot + 1;
}

bool listed(const char* extension, std::span<const char* const> list) {
    if (extension == nullptr) return false;
    for (const char* entry : list) {
        if (std::strcmp(extension, entry) == 0) return true; // the NUL makes it exact
    }
    return false;
}

} // namespace

bool passesExtensionFilter(const DirectoryEntry& entry, const FilterContext& context) {
    if (context.targetDirectory) return true;
    const std::string name = entry.name();
    const char* extension = extensionOf(name);
    Rule rule = Rule::None;
    std::span<const char* const> list;
    bool found = false;
    for (const auto& filter : FILTERS) {
        if (filter.function == context.function) {
            rule = context.fileSpecMode == 0 ? filter.modeZero : filter.typed;
            list = filter.list;
            found = true;
        }
    }
    if (!found && context.fileSpecMode == 0 && context.filterSetting == FILTER_TEXT_ONLY) {
        rule = Rule::RejectListed; // the search functions, or none chosen yet
        list = NON_TEXT_EXTENSIONS;
    }
    switch (rule) {
    case Rule::None: return true;
    case Rule::RejectListed: return !listed(extension, list);
    case Rule::AcceptOnlyListed: return listed(extension, list);
    }
    return true;
}

std::string expandPattern(uint8_t fileSpecMode, const std::string& typedSpecification) {
    if (fileSpecMode < 2) return "*.*";
    std::string spec = typedSpecification;
    size_t dot = spec.find('.');
    if (dot == std::string::npos) return spec + ".CMP";
    return spec.substr(0, dot) + ".CMP";
}

RETKA_MODULE_NAMESPACE_END
