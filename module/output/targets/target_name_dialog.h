// Naming a disk target: the target drive\path dialog, then the " ENTER FILE NAME " box with
// its name field. The field editor also serves the new name asked for at a name conflict.
#pragma once

#include "module/frame/frame.h"
#include "module/output/targets/target_name_field.h"
#include "module/output/targets/target_texts.h"

#include <optional>
#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

// The target path and name are together at most this long.
inline constexpr size_t TARGET_PATH_LIMIT = 64;

// Edits the field shown at `place` (the caret on the row below, "INSERT" two rows below) until
// a way out: Enter with a name, Esc, or Ctrl-X when `skipKey`. Refused keys beep.
NameKeyResult runNameField(Console& console, TargetNameField& field, NameFieldPlace place,
                           bool skipKey);

// The " ENTER FILE NAME " box: "NAME.EXT", or nothing when cancelled.
std::optional<std::string> enterFileName(Console& console, NamePreset preset);

struct TargetName {
    std::string directory; // "X:\DIR\", with the trailing backslash
    std::string name;      // "NAME.EXT"
};

// The target drive\path dialog, then the file's name; nothing when either is cancelled. A
// name that would make the path longer than 64 characters beeps and is asked for again.
std::optional<TargetName> nameTargetFile(Frame& frame, NamePreset preset);

RETKA_MODULE_NAMESPACE_END
