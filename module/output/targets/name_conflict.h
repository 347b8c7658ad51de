// A target file whose name is already taken: the conflict prompt and its keys, and the new
// name asked for after Ctrl-R.
#pragma once

#include "module/frame/console.h"
#include "module/frame/file_prompt.h"
#include "module/frame/outcome.h"
#include "module/output/targets/target_name_field.h"

#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

// Who writes the target: an export has a single target file, so it cannot skip one; a
// compressed file cannot be appended to.
enum class TargetUse : uint8_t { Export, Compress, Other };

constexpr RunKind runKindOf(TargetUse use) {
    return use == TargetUse::Export ? RunKind::Export : RunKind::Other;
}
constexpr NamePreset presetOf(TargetUse use) {
    switch (use) {
    case TargetUse::Export: return NamePreset::Qvd;
    case TargetUse::Compress: return NamePreset::LockedCmp;
    case TargetUse::Other: return NamePreset::None;
    }
    return NamePreset::None;
}

enum class ConflictAnswer : uint8_t { OverWrite, Stop, NewName, Skip, Append };

// "Target file already exists!" with the keys the use offers; keys it does not offer, and
// any others, are ignored.
ConflictAnswer askAboutExistingFile(Console& console, TargetUse use);

struct RenameAnswer {
    Outcome outcome; // done with a name, skip (Ctrl-X) or stop (Esc)
    std::string name;
};

// "Current file name: " with `current`, and the new name in the field below it.
RenameAnswer askForNewName(Console& console, const std::string& current, NamePreset preset);

RETKA_MODULE_NAMESPACE_END
