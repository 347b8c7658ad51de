/*
 * Lets the user edit the search fields, operator and exactness on a screen of their own, and
 * compiles them into a request. A loop in run() places the cursor, takes a key and passes it to
 * handle(), which either acts on the shared field, position and insert state or returns an outcome
 * that ends the loop. The entry is changed as keys are handled, so cancelling does not undo edits.
 * Acceptance goes through acceptAll(), which may refuse the request or first ask for the proximity
 * range. The caller's screen is restored on either outcome.
 */
#include "module/search/search_request_editor.h"
#include "module/search/proximity_dialog.h"
#include "module/search/search_texts.h"
#include "module/search/text_entry_screen.h"

#include <optional>
#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

enum class EditKey : uint8_t {
    None,
    AcceptEntry,
    Leave,
    Backspace,
    NextField,
    Delete,
    Right,
    Left,
    Up,
    Down,
    PreviousField,
    OtherGroup,
    Insert,
    NextOperator,
    NextExactness,
    Clear,
    AcceptAll,
};

using enum EditKey;
// clang-format off
// Keys by twice their index: Enter, Esc, Backspace, Tab; then the scan codes of Alt-Backspace,
// Del, Right, Left, Up, Down, Shift-Tab, PgUp, PgDn, Ins, Alt-L, F7, Alt-E, F8, F9, Alt-X,
// Alt-F, F10.
constexpr KeyTable EDITOR_KEYS = {"\x0D\x1B\x08\x09",
                                  "\x0E\x53\x4D\x4B\x48\x50\x0F\x49\x51\x52\x26\x41\x12\x42\x43\x2D\x21\x44"};
// Indexed by half of what matchKey() answers, with entry 0 for no match. Tab is the fourth key, so
// it gives 8 and entry 4, NextField. The order must follow that of the key table; the assertion
// below checks only the size.
constexpr EditKey EDITOR_HANDLERS[] = {
    None,
    AcceptEntry, Leave, Backspace, NextField,
    Backspace, Delete, Right, Left, Up, Down, PreviousField, OtherGroup, OtherGroup, Insert,
    NextOperator, NextOperator, NextExactness, NextExactness, Clear, Clear, AcceptAll, AcceptAll,
};
// The field above and below each field, by field.
constexpr uint8_t FIELD_ABOVE[] = {6, 7, 0, 1, 2, 3, 4, 5};
// The inverse of the table before it: down adds 2 and wraps, so 6 leads to 0 and 7 to 1, and up
// leads back.
constexpr uint8_t FIELD_BELOW[] = {2, 3, 4, 5, 6, 7, 0, 1};
// clang-format on
static_assert(std::size(EDITOR_HANDLERS) == EDITOR_KEYS.size() + 1);
static_assert(std::size(FIELD_ABOVE) == FIELD_COUNT && std::size(FIELD_BELOW) == FIELD_COUNT);

constexpr uint8_t FIRST_STORED = 0x1C; // characters below are control codes, ignored
constexpr int LAST_POSITION = FIELD_LENGTH - 1;

class FieldEditor {
public:
    FieldEditor(Console& console, SearchEntry& entry, SearchRequest& request)
        : console_(console), entry_(entry), request_(request) {}

    EditOutcome run();

private:
    enum class Next : uint8_t { Edit, Accepted, Cancelled };

    Next handle(KeyCode key);
    Next acceptEntry();
    Next acceptAll();
    void store(uint8_t character);
    void deleteAt(int position);
    void moveTo(int field);
    EntryField& field() { return entry_.fields[field_]; }
    bool empty(int field) const { return entry_.fieldEmpty(field); }

    Console& console_;
    SearchEntry& entry_;
    SearchRequest& request_;
    int field_ = 0;
    // Stays within 0 to LAST_POSITION; each change of field sets it to 0.
    int position_ = 0;
    bool insert_ = false;
    std::optional<KeyCode> typed_; // a key read ahead, handled as if typed next
};

EditOutcome FieldEditor::run() {
    console_.showCursor();
    for (;;) {
        placeFieldCursor(console_, field_, position_);
        // A key read ahead is used once: it is taken before the keyboard and cleared before it is
        // handled.
        const KeyCode key = typed_ ? *typed_ : console_.readKey();
        typed_.reset();
        switch (handle(key)) {
        case Next::Edit: break;
        case Next::Accepted: return EditOutcome::Accepted;
        case Next::Cancelled: return EditOutcome::Cancelled;
        }
    }
}

FieldEditor::Next FieldEditor::handle(KeyCode key) {
    const uint16_t choice = matchKey(EDITOR_KEYS, key);
    if (choice == 0) {
        const uint8_t character = keyCharacter(key);
        if (character >= FIRST_STORED)
            store(character);
        else if (character == 0)
            console_.beep(); // an extended key of no use here
        return Next::Edit;
    }
    switch (EDITOR_HANDLERS[choice / 2]) {
    case AcceptEntry: return acceptEntry();
    case AcceptAll: return acceptAll();
    // The request is compiled even on leaving, so it matches the edited entry although the outcome
    // is Cancelled.
    case Leave: request_ = compileSearchRequest(entry_); return Next::Cancelled;
    case Backspace:
        // At the start of a field nothing is deleted; the cursor goes to the start of the field
        // before, and from field 0 to field 7.
        if (position_ == 0) {
            moveTo((field_ + FIELD_COUNT - 1) % FIELD_COUNT);
        } else {
            deleteAt(--position_);
        }
        break;
    case Delete: deleteAt(position_); break;
    case Right:
        // An empty position ends the text, so the cursor goes on to the next field instead of
        // stepping over it and leaving a gap.
        if (position_ == LAST_POSITION || field()[position_] == EMPTY_MARK) {
            moveTo((field_ + 1) % FIELD_COUNT);
        } else {
            ++position_;
        }
        break;
    case Left:
        if (position_ == 0)
            moveTo((field_ + FIELD_COUNT - 1) % FIELD_COUNT);
        else
            --position_;
        break;
    case Up: moveTo(FIELD_ABOVE[field_]); break;
    case Down: moveTo(FIELD_BELOW[field_]); break;
    case NextField: moveTo((field_ + 1) % FIELD_COUNT); break;
    case PreviousField: moveTo((field_ + FIELD_COUNT - 1) % FIELD_COUNT); break;
    case OtherGroup: moveTo(field_ < FIELDS_PER_GROUP ? FIELDS_PER_GROUP : 0); break;
    case Insert:
        // Nothing could be pushed right in a full field.
        if (!insert_ && field()[LAST_POSITION] != EMPTY_MARK) {
            console_.beep();
            break;
        }
        insert_ = !insert_;
        showEntryInsertIndicator(console_, insert_);
        break;
    case NextOperator:
        // The codes are even, so a step of 2 modulo 8 visits all four: And 2, Not 4, Or 6, Nearby
        // 0, then And again.
        entry_.logicOperator =
            static_cast<LogicOperator>((static_cast<int>(entry_.logicOperator) + 2) % 8);
        showOperator(console_, entry_.logicOperator);
        break;
    case NextExactness:
        entry_.exactness = static_cast<Exactness>((static_cast<int>(entry_.exactness) + 1) % 3);
        showExactness(console_, entry_.exactness);
        break;
    case Clear:
        entry_.clearFields();
        showAllFieldLines(console_, entry_);
        field_ = 0;
        position_ = 0;
        insert_ = false;
        showEntryInsertIndicator(console_, insert_);
        break;
    case None: break;
    }
    return Next::Edit;
}

void FieldEditor::store(uint8_t character) {
    EntryField& text = field();
    if (insert_) {
        // Runs from the end so that each character is copied before it is overwritten; the one in
        // the last position drops out.
        for (int i = LAST_POSITION; i > position_; --i) text[i] = text[i - 1];
    }
    text[position_] = character;
    // At the last position the cursor stays, and the next character typed goes there too.
    if (position_ < LAST_POSITION) ++position_;
    showFieldLine(console_, entry_, field_);
}

void FieldEditor::deleteAt(int position) {
    EntryField& text = field();
    // Closes the gap from the left; on an empty tail this only moves empty marks.
    for (int i = position; i < LAST_POSITION; ++i) text[i] = text[i + 1];
    text[LAST_POSITION] = EMPTY_MARK;
    showFieldLine(console_, entry_, field_);
}

void FieldEditor::moveTo(int field) {
    field_ = field;
    position_ = 0;
}

// Enter goes on to the next field that holds text in the group, then to Group 2, and from
// the end of Group 2 accepts the whole request.
FieldEditor::Next FieldEditor::acceptEntry() {
    // Fields 0 to 3 are group 0 with last field 3, and fields 4 to 7 are group 1 with last field
    // 7.
    const int group = field_ / FIELDS_PER_GROUP;
    const int last = (group + 1) * FIELDS_PER_GROUP - 1;
    if (field_ != last) {
        // From a field with text the cursor goes just one field on, even to an empty one, so that
        // it can be filled. Only from an empty field are others passed over: with text in 0 and 2
        // alone, Enter leads from 0 to 1, then to 2.
        if (!empty(field_)) {
            moveTo(field_ + 1);
            return Next::Edit;
        }
        for (int next = field_ + 1; next <= last; ++next) {
            if (!empty(next)) {
                moveTo(next);
                return Next::Edit;
            }
        }
    }
    if (group == 0) {
        moveTo(FIELDS_PER_GROUP);
        return Next::Edit;
    }
    return acceptAll();
}

FieldEditor::Next FieldEditor::acceptAll() {
    // NOT needs words in Group 1 to exclude from, so the request is refused and the cursor put in
    // the first field.
    if (entry_.logicOperator == LogicOperator::Not && entry_.groupEmpty(0)) {
        console_.beep();
        console_.showRecord(NOT_REFUSED);
        moveTo(0);
        placeFieldCursor(console_, field_, position_);
        // The message stays until a key is pressed. That key is kept for run(), so the user need
        // not type it again.
        typed_ = console_.readKey();
        const std::string blanks(std::char_traits<char>::length(NOT_REFUSED.text), ' ');
        console_.showRecord({NOT_REFUSED.row, NOT_REFUSED.column, blanks.c_str()});
        return Next::Edit;
    }
    // Compiled before the dialog because the word counts decide whether the dialog is needed.
    // NEARBY with one group empty is accepted without it, and nearbyActive is not set.
    request_ = compileSearchRequest(entry_);
    const bool bothGroups = request_.group1Count > 0 && request_.group2Count > 0;
    if (entry_.logicOperator != LogicOperator::Nearby || !bothGroups) return Next::Accepted;
    const DialogOutcome dialog = runProximityDialog(console_, entry_.proximity);
    // Copied on cancelling too, since the dialog may have changed the mode in the entry.
    request_.proximity = entry_.proximity;
    if (dialog == DialogOutcome::Cancelled) {
        console_.showCursor(); // the dialog's region is restored: the screen is as it was
        return Next::Edit;
    }
    request_.nearbyActive = true;
    return Next::Accepted;
}

} // namespace

EditOutcome editSearchRequest(Console& console, SearchEntry& entry, SearchRequest& request) {
    // Saved before the entry screen is drawn over it; the restore after run() depends on this.
    console.saveRegion(ENTRY_TOP, ENTRY_LEFT, ENTRY_BOTTOM, ENTRY_RIGHT);
    showEntryScreen(console, entry, false);
    FieldEditor editor(console, entry, request);
    const EditOutcome outcome = editor.run();
    console.hideCursor();
    console.restoreRegion();
    return outcome;
}

RETKA_MODULE_NAMESPACE_END
