// The drive\path field and its editor: 64 characters holding "X:\", the directory and an
// optional file specification, blank-padded, and the caret the user edits at. Position 0 is
// the drive letter; positions 1 and 2 always hold ":\" and are never edited.
#pragma once

#include "module/frame/keys.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

inline constexpr int PATH_FIELD_LENGTH = 64;
inline constexpr int DRIVE_POSITION = 0;
inline constexpr int FIRST_PATH_POSITION = 3; // just after "X:\"
inline constexpr int LAST_PATH_POSITION = PATH_FIELD_LENGTH - 1;

// What the drive\path step keeps for the module's life besides the paths themselves. The
// specification is the file selection's, kept here because the frame outlives every step.
struct PathStepMemory {
    bool insertMode = false;        // the field starts in overtype
    uint8_t fileSpecMode = 0;       // the file selection's flags (profile extension, typed)
    std::string typedSpecification; // at most 12 characters; kept when its flag is cleared
};

class PathField {
public:
    PathField() { blank(0); }

    // Cut to 64 characters and blank-padded; the caret goes to the end of the text.
    void fill(std::string_view text);
    std::string text() const; // up to the first blank
    char at(int position) const { return cells_[position]; }
    const std::array<char, PATH_FIELD_LENGTH>& cells() const { return cells_; }

    int caret() const { return caret_; }
    // The caret never stands on ":\"; a position there means the drive letter.
    void placeCaret(int position);
    int firstBlankFrom(int position) const; // 63 when the field is full from there

    void store(char ch, bool insert); // at the caret, which then moves one right
    void deleteAt(int position);      // the rest moves left, a blank enters at the end
    void blank(int from);             // from the position to the end

private:
    std::array<char, PATH_FIELD_LENGTH> cells_;
    int caret_ = DRIVE_POSITION;
};

// What a key asks of the dialog once the field has taken it.
enum class FieldAction : uint8_t {
    Edited,  // the text or the caret may have changed: redraw
    Ignored, // taken silently, nothing changed
    Refused, // full beep, nothing changed
    InsertToggled,
    Accept,
    AcceptAllSubdirectories,
    AcceptCurrentDirectory,
    Locate,
    Cancel,
    Tree,
    AddSpecification,
    ViewDirectory,
    SpecificationKey, // F6: Alt-S for a source path, Alt-V for a target
    ChangeDrive,
};

// Whether a letter names a drive of the drive table.
using DriveCheck = std::function<bool(char letter)>;

FieldAction editPathField(PathField& field, KeyCode key, bool& insertMode,
                          const DriveCheck& driveAvailable);

RETKA_MODULE_NAMESPACE_END
