// The name field of a target file: twelve positions, the name in 0 to 7, a fixed dot at 8 and
// the extension in 9 to 11; an empty position shows as "_". The name and the extension are
// each kept closed up, so the caret stands on a character or on the first empty position.
#pragma once

#include "module/frame/keys.h"

#include <cstddef>
#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

// What the extension starts as: nothing, QVD to be edited (export files), or CMP locked
// (compressed targets).
enum class NamePreset : uint8_t { None, Qvd, LockedCmp };

// How a key left the field: still editing (the key may have been refused with a beep), or
// one of the ways out. Skipped only where the dialog offers Ctrl-X.
enum class NameKeyResult : uint8_t { Edited, Refused, Accepted, Cancelled, Skipped };

class TargetNameField {
public:
    static constexpr size_t NAME_LENGTH = 8, EXTENSION_LENGTH = 3, DOT_POSITION = 8, WIDTH = 12;

    explicit TargetNameField(NamePreset preset);

    // "REPORT__.QVD".
    std::string picture() const;
    // The position of the caret, 0 to 7 or 9 to 11.
    size_t caret() const { return inExtension_ ? DOT_POSITION + 1 + at_ : at_; }
    bool insertMode() const { return insert_; }
    // "REPORT.QVD", or "REPORT" without an extension.
    std::string fileName() const;

    // One key, by the field's rules; `skipKey` lets Ctrl-X leave the field.
    NameKeyResult take(KeyCode key, bool skipKey);

private:
    std::string& part() { return inExtension_ ? extension_ : name_; }
    size_t partLength() const { return inExtension_ ? EXTENSION_LENGTH : NAME_LENGTH; }
    bool type(uint8_t character);
    bool toExtension();
    bool right();
    bool left();
    bool backspace();
    bool del();
    bool insert();

    std::string name_;
    std::string extension_;
    bool locked_ = false;
    bool inExtension_ = false;
    size_t at_ = 0; // in the current part
    bool insert_ = false;
};

RETKA_MODULE_NAMESPACE_END
