/*
 * Edits a path held in fixed character cells: the drive letter at position 0, ":\" behind it and
 * the directory part from position 3. A key is first looked up in a table that gives one operation
 * for the drive letter and one for the path; a character not found there is typed instead. The
 * operations change the cells and the caret through the field's own methods, and the action
 * returned tells the caller what is left to do. The first blank ends the text, so typing a blank
 * is refused.
 */
#include "module/frame/path_field.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr char BLANK = ' ';

// What a key does at the drive letter and in the directory part of the field.
// clang-format off
enum class FieldOp : uint8_t {
    // Refuse and Nothing both leave the field alone, but the dialog beeps for the first and stays
    // silent for the second.
    Refuse, Nothing, ToPath, Right, Left, Home, End, ClearPath, ClearToEnd, RubOut, Delete,
    ToggleInsert, Accept, Cancel, Tree, Recall, ViewDir, SpecificationKey, ChangeDrive,
    AcceptAll, AcceptCurrent, Locate,
};
// clang-format on

struct FieldKeyOps {
    FieldOp atDrive; // position 0
    FieldOp inPath;  // positions 3 to 63
};

// The smallest build has no file list, so Enter already takes the whole directory there and
// Alt-F, whose help line it does not show, does nothing.
constexpr FieldOp ACCEPT_CURRENT = HAS_FILE_LIST ? FieldOp::AcceptCurrent : FieldOp::Nothing;

// Keys by twice their index: Enter, Esc, Backspace, then the extended keys by scan code.
// clang-format off
constexpr KeyTable FIELD_KEYS = {
    "\x0D\x1B\x08",
    "\x4D\x4B\x47\x4F\x75\x2D\x43\x0E\x53\x52\x14\x41\x1F\x2F\x40\x20\x42\x1E\x21\x44\x26",
};
using enum FieldOp;
// The rows must follow the order of FIELD_KEYS: Enter, the first key, gives choice 2 and row 1;
// Ins, the thirteenth, gives 26 and row 13. The assertion below checks the count, not the order.
constexpr FieldKeyOps FIELD_OPS[] = {
    /* not in the table */ {Refuse,           Refuse},
    /* Enter            */ {Accept,           Accept},
    /* Esc              */ {Cancel,           Cancel},
    /* Backspace        */ {Refuse,           RubOut},
    /* Right            */ {ToPath,           Right},
    /* Left             */ {Refuse,           Left},
    /* Home             */ {Home,             Home},
    /* End              */ {End,              End},
    /* Ctrl-End         */ {ClearPath,        ClearToEnd},
    /* Alt-X            */ {ClearPath,        ClearPath},
    /* F9               */ {ClearPath,        ClearPath},
    /* Alt-Backspace    */ {Refuse,           RubOut},
    /* Del              */ {Refuse,           Delete},
    /* Ins              */ {Refuse,           ToggleInsert},
    /* Alt-T            */ {Tree,             Tree},
    /* F7               */ {Tree,             Tree},
    /* Alt-S            */ {Recall,           Recall},
    /* Alt-V            */ {ViewDir,          ViewDir},
    /* F6               */ {SpecificationKey, SpecificationKey},
    /* Alt-D            */ {ChangeDrive,      ChangeDrive},
    /* F8               */ {ChangeDrive,      ChangeDrive},
    /* Alt-A            */ {AcceptAll,        AcceptAll},
    /* Alt-F            */ {ACCEPT_CURRENT,   ACCEPT_CURRENT},
    /* F10              */ {ACCEPT_CURRENT,   ACCEPT_CURRENT},
    /* Alt-L            */ {Locate,           Locate},
};
// clang-format on
static_assert(std::size(FIELD_OPS) == FIELD_KEYS.size() + 1);

// Characters a path may hold besides letters; ":" and "\" are also taken silently right
// after "X:\", so that typing a whole path over the drive part does no harm.
constexpr std::string_view PATH_SYMBOLS = "0123456789$&#@!%'`()-{}_\\.*?";

bool isLetter(uint8_t ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}
char upper(uint8_t ch) {
    return static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 0x20 : ch);
}
bool isPathSymbol(uint8_t ch) {
    return ch != 0 && PATH_SYMBOLS.find(static_cast<char>(ch)) != std::string_view::npos;
}

FieldAction typeCharacter(PathField& field, uint8_t ch, bool insertMode,
                          const DriveCheck& driveAvailable) {
    if (field.caret() == DRIVE_POSITION) {
        // The letter test comes first, so the drive check is asked only about letters, in upper
        // case.
        if (!isLetter(ch) || !driveAvailable(upper(ch))) return FieldAction::Refused;
        field.store(upper(ch), false);
        // store leaves the caret at 1, inside ":\", so it is moved on to the directory part.
        field.placeCaret(FIRST_PATH_POSITION);
        return FieldAction::Edited;
    }
    if (field.caret() == FIRST_PATH_POSITION && (ch == ':' || ch == '\\')) {
        return FieldAction::Ignored;
    }
    // Beyond position 3 a colon gets this far and is refused, while a backslash is stored.
    if (!isLetter(ch) && !isPathSymbol(ch)) return FieldAction::Refused;
    field.store(upper(ch), insertMode);
    return FieldAction::Edited;
}

FieldAction moveRight(PathField& field) {
    int at = field.caret();
    // Stopping at a blank keeps the caret at the end of the text, so typing cannot leave a gap
    // that would cut the path short.
    if (at == LAST_PATH_POSITION || field.at(at) == BLANK) return FieldAction::Refused;
    field.placeCaret(at + 1);
    return FieldAction::Edited;
}

FieldAction rubOut(PathField& field) {
    int at = field.caret();
    // The ":\" is not rubbed out; the caret jumps over it to the drive letter.
    if (at == FIRST_PATH_POSITION) {
        field.placeCaret(DRIVE_POSITION);
        return FieldAction::Edited;
    }
    field.placeCaret(at - 1);
    // at still holds the old position: in "C:\DOS" with the caret at 6, the caret goes to 5 and
    // the S there is removed.
    if (field.at(at - 1) != BLANK) field.deleteAt(at - 1);
    return FieldAction::Edited;
}

FieldAction perform(FieldOp op, PathField& field, bool& insertMode) {
    switch (op) {
    case Refuse: return FieldAction::Refused;
    case Nothing: return FieldAction::Ignored;
    case ToPath: field.placeCaret(FIRST_PATH_POSITION); break;
    case Right: return moveRight(field);
    case Left:
        field.placeCaret(field.caret() == FIRST_PATH_POSITION ? DRIVE_POSITION : field.caret() - 1);
        break;
    case Home: field.placeCaret(DRIVE_POSITION); break;
    case End: field.placeCaret(field.firstBlankFrom(field.caret())); break;
    case ClearPath:
        field.blank(FIRST_PATH_POSITION);
        field.placeCaret(FIRST_PATH_POSITION);
        break;
    case ClearToEnd: field.blank(field.caret()); break;
    case RubOut: return rubOut(field);
    case Delete:
        if (field.at(field.caret()) != BLANK) field.deleteAt(field.caret());
        break;
    case ToggleInsert: insertMode = !insertMode; return FieldAction::InsertToggled;
    case Accept: return FieldAction::Accept;
    case Cancel: return FieldAction::Cancel;
    case Tree: return FieldAction::Tree;
    case Recall: return FieldAction::AddSpecification;
    case ViewDir: return FieldAction::ViewDirectory;
    case SpecificationKey: return FieldAction::SpecificationKey;
    case ChangeDrive: return FieldAction::ChangeDrive;
    case AcceptAll: return FieldAction::AcceptAllSubdirectories;
    case AcceptCurrent: return FieldAction::AcceptCurrentDirectory;
    case Locate: return FieldAction::Locate;
    }
    return FieldAction::Edited;
}

} // namespace

void PathField::fill(std::string_view text) {
    // Without this a shorter text would keep the tail of the old one. A text longer than the field
    // is cut by the copy below.
    blank(0);
    std::copy_n(text.begin(), std::min<size_t>(text.size(), PATH_FIELD_LENGTH), cells_.begin());
    placeCaret(firstBlankFrom(DRIVE_POSITION));
}

std::string PathField::text() const {
    // With no blank in the cells, the search gives their end and the whole field is the text.
    return std::string(cells_.begin(), std::find(cells_.begin(), cells_.end(), BLANK));
}

void PathField::placeCaret(int position) {
    // Positions 1 and 2 hold ":\" and take no caret: 2 becomes 0, while 70 is held at 63.
    if (position < FIRST_PATH_POSITION) position = DRIVE_POSITION;
    caret_ = std::min(position, LAST_PATH_POSITION);
}

int PathField::firstBlankFrom(int position) const {
    for (int at = position; at < PATH_FIELD_LENGTH; ++at) {
        if (cells_[at] == BLANK) return at;
    }
    return LAST_PATH_POSITION;
}

void PathField::store(char ch, bool insert) {
    if (insert && caret_ != DRIVE_POSITION) {
        // Copied from the back because the ranges overlap; the last cell's character drops out.
        // Inserting X at 4 in "C:\AB" gives "C:\AXB".
        std::copy_backward(cells_.begin() + caret_, cells_.end() - 1, cells_.end());
    }
    cells_[caret_] = ch;
    // In the last cell the caret stays put, so the next character typed replaces that one.
    if (caret_ < LAST_PATH_POSITION) ++caret_;
}

void PathField::deleteAt(int position) {
    std::copy(cells_.begin() + position + 1, cells_.end(), cells_.begin() + position);
    // The shift leaves the last cell's old character in place, so it is blanked.
    cells_[LAST_PATH_POSITION] = BLANK;
}

void PathField::blank(int from) {
    std::fill(cells_.begin() + from, cells_.end(), BLANK);
}

FieldAction editPathField(PathField& field, KeyCode key, bool& insertMode,
                          const DriveCheck& driveAvailable) {
    const uint16_t choice = matchKey(FIELD_KEYS, key);
    // Enter, Esc and Backspace are found in the table and so are not typed. A key with neither a
    // table entry nor a character falls to row 0 and is refused.
    if (choice == 0 && keyCharacter(key) != 0) {
        return typeCharacter(field, keyCharacter(key), insertMode, driveAvailable);
    }
    const FieldKeyOps& ops = FIELD_OPS[choice / 2];
    return perform(field.caret() == DRIVE_POSITION ? ops.atDrive : ops.inPath, field, insertMode);
}

RETKA_MODULE_NAMESPACE_END
