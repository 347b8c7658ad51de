/*
 * Edits a DOS file name as two separate strings, the name and the extension, with one caret offset
 * that counts within whichever of them is current. Each key goes first to the character test and,
 * if that fails, through a table to an editing step that reports whether it could act. A step that
 * could not act becomes a refusal, which leaves the text as it was. The fixed-width picture is
 * built from the two strings on demand.
 */
#include "module/output/targets/target_name_field.h"

#include <array>
#include <string_view>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr char EMPTY_POSITION = '_';
// A typed underscore is a real character of the name, though the picture shows it just like an
// empty position.
constexpr std::string_view NAME_SYMBOLS = "$&#@!%'`()-{}_";

// clang-format off
enum class NameKey : uint8_t { None, Accept, Cancel, Skip, Dot, Backspace, Left, Right, Delete, Insert };
constexpr KeyTable NAME_KEYS = {"\x0D\x1B\x18.\x08", "\x4B\x4D\x53\x52"};
// Indexed by half of what matchKey returns. Entry 0 is for a key that is not in the table; the
// others follow the order of NAME_KEYS, so a key and its action must be added at the same place in
// both.
constexpr NameKey NAME_KEY_ACTIONS[] = {
    NameKey::None,
    NameKey::Accept, NameKey::Cancel, NameKey::Skip, NameKey::Dot, NameKey::Backspace, // Enter Esc ^X . BS
    NameKey::Left, NameKey::Right, NameKey::Delete, NameKey::Insert,                   // Left Right Del Ins
};
// clang-format on
static_assert(std::size(NAME_KEY_ACTIONS) == NAME_KEYS.size() + 1);
static_assert(NAME_KEYS.extended[0] == SCAN_LEFT && NAME_KEYS.extended[1] == SCAN_RIGHT &&
              NAME_KEYS.extended[2] == SCAN_DEL && NAME_KEYS.extended[3] == SCAN_INS);

// The characters a DOS name may hold, letters upper-cased; 0 for any other.
uint8_t nameCharacter(uint8_t character) {
    if (character >= 'a' && character <= 'z') return static_cast<uint8_t>(character - 'a' + 'A');
    if ((character >= 'A' && character <= 'Z') || (character >= '0' && character <= '9')) {
        return character;
    }
    if (character != 0 && NAME_SYMBOLS.find(static_cast<char>(character)) != NAME_SYMBOLS.npos) {
        return character;
    }
    return 0;
}

} // namespace

TargetNameField::TargetNameField(NamePreset preset) {
    switch (preset) {
    case NamePreset::None: break;
    case NamePreset::Qvd: extension_ = "QVD"; break;
    case NamePreset::LockedCmp:
        extension_ = "CMP";
        locked_ = true;
        break;
    }
}

// Both strings are laid over the blanks without changing the length: "AB" and "QVD" give
// "AB______.QVD".
std::string TargetNameField::picture() const {
    std::string shown(WIDTH, EMPTY_POSITION);
    shown.replace(0, name_.size(), name_);
    shown[DOT_POSITION] = '.';
    shown.replace(DOT_POSITION + 1, extension_.size(), extension_);
    return shown;
}

std::string TargetNameField::fileName() const {
    return extension_.empty() ? name_ : name_ + "." + extension_;
}

// Characters are tested before the table and return early, which is why typing leaves insert mode
// on. The dot is not a name character, so it reaches the table and moves the caret.
NameKeyResult TargetNameField::take(KeyCode key, bool skipKey) {
    if (const uint8_t character = nameCharacter(keyCharacter(key)); character != 0) {
        return type(character) ? NameKeyResult::Edited : NameKeyResult::Refused;
    }
    const NameKey action = NAME_KEY_ACTIONS[matchKey(NAME_KEYS, key) / 2];
    // Insert mode lasts while characters are typed; any other key ends it, Ins included.
    const bool wasInserting = insert_;
    insert_ = false;
    bool done = false;
    switch (action) {
    case NameKey::Accept:
        // An empty name is refused even when the preset has filled in an extension.
        if (!name_.empty()) return NameKeyResult::Accepted;
        break;
    case NameKey::Cancel: return NameKeyResult::Cancelled;
    case NameKey::Skip:
        if (skipKey) return NameKeyResult::Skipped;
        break;
    case NameKey::Dot: done = toExtension(); break;
    case NameKey::Backspace: done = backspace(); break;
    case NameKey::Left: done = left(); break;
    case NameKey::Right: done = right(); break;
    case NameKey::Delete: done = del(); break;
    // With insert mode on, insert() is not called and the flag stays cleared, so Ins works as a
    // switch.
    case NameKey::Insert: done = wasInserting || insert(); break;
    case NameKey::None: break;
    }
    return done ? NameKeyResult::Edited : NameKeyResult::Refused;
}

// Over the character at the caret, or pushing the rest right in insert mode; the caret then
// moves on, from the last name position over the dot unless the extension is locked.
bool TargetNameField::type(uint8_t character) {
    std::string& text = part();
    if (insert_) {
        if (text.size() >= partLength()) return false;
        text.insert(at_, 1, static_cast<char>(character));
    } else if (at_ < text.size()) {
        text[at_] = static_cast<char>(character);
    } else {
        text.push_back(static_cast<char>(character));
    }
    // The eighth character of a name goes in at offset 7, and the caret moves to offset 0 of the
    // extension. In a locked field, or at the last position of the extension, the caret stays put
    // and the next character typed over replaces the one just entered.
    if (at_ + 1 < partLength()) {
        ++at_;
    } else if (!inExtension_ && !locked_) {
        inExtension_ = true;
        at_ = 0;
    }
    return true;
}

// Serves the dot key and Right alike; neither can leave an empty name behind or enter a locked
// extension.
bool TargetNameField::toExtension() {
    if (name_.empty() || locked_) return false;
    inExtension_ = true;
    at_ = 0;
    return true;
}

bool TargetNameField::right() {
    const std::string& text = part();
    // The caret may reach the first empty position but not pass it, which keeps each part free of
    // gaps. From there, or from the last position, Right crosses the dot: with "AB" it goes from
    // offset 2 to the extension.
    if (at_ < text.size() && at_ + 1 < partLength()) {
        ++at_;
        return true;
    }
    return !inExtension_ && toExtension();
}

bool TargetNameField::left() {
    if (at_ > 0) {
        --at_;
        return true;
    }
    if (!inExtension_) return false;
    inExtension_ = false;
    // Lands on the first empty position, offset 2 for "AB", or on the last character, offset 7,
    // when all eight are filled.
    at_ = std::min(name_.size(), NAME_LENGTH - 1);
    return true;
}

bool TargetNameField::backspace() {
    if (at_ == 0) return false;
    // Removes the character before the caret, not the one under it: with "ABCDEFGH" and the caret
    // on H, G goes and the caret stays on H, now at offset 6. At the start of the extension the
    // key is refused and does not reach into the name.
    part().erase(--at_, 1);
    return true;
}

bool TargetNameField::del() {
    std::string& text = part();
    // On the first empty position there is nothing to delete. Elsewhere the rest closes up and the
    // caret keeps its offset.
    if (at_ >= text.size()) return false;
    text.erase(at_, 1);
    return true;
}

// Only while the part has room for one more character.
bool TargetNameField::insert() {
    if (part().size() >= partLength()) return false;
    insert_ = true;
    return true;
}

RETKA_MODULE_NAMESPACE_END
