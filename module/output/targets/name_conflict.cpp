/*
 * Asks what to do about a target name already taken, and for another name if that is the answer.
 * The first question is driven by tables: the use selects a form, and the key pressed selects an
 * answer in it. Nothing is done to the file here; openTarget acts on the answers and tries again
 * with a new name, which may bring the same question back.
 */
#include "module/output/targets/name_conflict.h"

#include "module/frame/prompt_box.h"
#include "module/output/targets/target_name_dialog.h"
#include "module/output/targets/target_texts.h"

#include <array>
#include <span>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

// The spans only refer to the constant arrays below. Lines, keys and answers of a form must change
// together, or the box offers a key that does something else.
struct ConflictForm {
    std::span<const char* const> offered; // the lines after "<Ctrl-R> ...", on the rows below
    KeyTable keys;
    std::span<const ConflictAnswer> answers; // by twice the key index; entry 0 is never chosen
};

// clang-format off
using enum ConflictAnswer;
constexpr KeyTable KEYS_ALL         = {"\x0D\x1B\x12\x18\x01", ""}; // Enter Esc ^R ^X ^A
constexpr KeyTable KEYS_NO_SKIP     = {"\x0D\x1B\x12\x01", ""};
constexpr KeyTable KEYS_NO_APPEND   = {"\x0D\x1B\x12\x18", ""};
// After entry 0 the order is that of KEYS_ALL: Ctrl-X is the fourth key, and entry 4 is Skip.
constexpr ConflictAnswer ANSWERS_ALL[]       = {Stop, OverWrite, Stop, NewName, Skip, Append};
// With Ctrl-X gone, Ctrl-A becomes the fourth key and Append moves from entry 5 to 4.
constexpr ConflictAnswer ANSWERS_NO_SKIP[]   = {Stop, OverWrite, Stop, NewName, Append};
constexpr ConflictAnswer ANSWERS_NO_APPEND[] = {Stop, OverWrite, Stop, NewName, Skip};
// Only the lengths are checked; swapped answers would still compile.
static_assert(std::size(ANSWERS_ALL) == KEYS_ALL.size() + 1);
static_assert(std::size(ANSWERS_NO_SKIP) == KEYS_NO_SKIP.size() + 1);
static_assert(std::size(ANSWERS_NO_APPEND) == KEYS_NO_APPEND.size() + 1);

constexpr const char* OFFERED_ALL[]       = {SKIP_FILE_LINE, APPEND_LINE};
constexpr const char* OFFERED_NO_SKIP[]   = {APPEND_LINE};
constexpr const char* OFFERED_NO_APPEND[] = {SKIP_FILE_LINE};

// By TargetUse: Export, Compress, Other.
constexpr ConflictForm CONFLICT_FORMS[] = {
    {OFFERED_NO_SKIP,   KEYS_NO_SKIP,   ANSWERS_NO_SKIP},
    {OFFERED_NO_APPEND, KEYS_NO_APPEND, ANSWERS_NO_APPEND},
    {OFFERED_ALL,       KEYS_ALL,       ANSWERS_ALL},
};
// clang-format on
static_assert(std::size(CONFLICT_FORMS) == static_cast<size_t>(TargetUse::Other) + 1);

} // namespace

ConflictAnswer askAboutExistingFile(Console& console, TargetUse use) {
    // The enum value is the index, so a new use needs its form at the matching place.
    const ConflictForm& form = CONFLICT_FORMS[static_cast<size_t>(use)];
    openPromptBox(console);
    for (const ScreenText& line :
         {FILE_EXISTS, OVER_WRITE_LINE, EXIT_FUNCTION_LINE, NEW_NAME_LINE}) {
        console.showRecord(line);
    }
    uint8_t row = OFFERED_ROW;
    for (const char* line : form.offered) console.showRecord({row++, OFFERED_COLUMN, line});
    // Ctrl-R is the third key: chooseKey gives 6, and 6 / 2 = 3 selects NewName.
    const ConflictAnswer answer = form.answers[console.chooseKey(form.keys) / 2];
    closePromptBox(console);
    return answer;
}

RenameAnswer askForNewName(Console& console, const std::string& current, NamePreset preset) {
    console.saveRegion(NEW_NAME_TOP, NEW_NAME_LEFT, NEW_NAME_BOTTOM, NEW_NAME_RIGHT);
    console.drawBox(NEW_NAME_TOP, NEW_NAME_LEFT, NEW_NAME_BOTTOM, NEW_NAME_RIGHT);
    console.showRecord(CURRENT_FILE_NAME);
    console.showRecord({CURRENT_FILE_NAME.row, CURRENT_NAME_COLUMN, current.c_str()});
    console.showRecord(NEW_FILE_NAME);
    for (const ScreenText& help : NEW_NAME_HELP) console.showHelpLine(help);
    TargetNameField field(preset);
    const NameKeyResult result = runNameField(console, field, NEW_NAME_FIELD, true);
    // Restored before the result is examined, so each way out undoes the saveRegion above.
    console.restoreRegion();
    switch (result) {
    case NameKeyResult::Accepted: return {OUTCOME_DONE, field.fileName()};
    case NameKeyResult::Skipped: return {OUTCOME_SKIP, {}};
    default: return {OUTCOME_STOP, {}};
    }
}

RETKA_MODULE_NAMESPACE_END
