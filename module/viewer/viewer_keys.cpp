// The viewer's keys: a letter in either case, its Alt-letter and a function key for most
// actions; the arrows, PgUp, PgDn, Home and End for moving. E, R, N and X mean something only
// where the find review gives them a handler.
#include "module/viewer/viewer.h"

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

using enum ViewerCommand;

// clang-format off
constexpr KeyTable VIEWER_KEYS = {
    "\x1B" "\x0D" "Ll" "Mm" "Pp" "Dd" "Ff" "Ee" "Rr" "Nn" "Xx",
    "\x48\x4B" "\x50\x4D" "\x49\x51\x47\x4F"  // Up Left, Down Right, PgUp PgDn Home End
    "\x26\x41" "\x32\x3E" "\x19\x3F"          // Alt-L F7, Alt-M F4, Alt-P F5
    "\x20" "\x21\x44"                         // Alt-D, Alt-F F10
    "\x12\x42" "\x13\x40" "\x31" "\x2D\x43",  // Alt-E F8, Alt-R F6, Alt-N, Alt-X F9
};
// By twice the key's index; entry 0 is never chosen.
constexpr ViewerCommand VIEWER_KEY_COMMANDS[] = {
    Refused,
    Stop, Enter,                                  // Esc Enter
    GoToLine, GoToLine,                           // L l
    FileManagement, FileManagement,               // M m
    Pause, Pause,                                 // P p
    SkipDirectory, SkipDirectory,                 // D d
    NextFile, NextFile,                           // F f
    Export, Export,                               // E e
    Redefine, Redefine,                           // R r
    FileName, FileName,                           // N n
    Skip, Skip,                                   // X x
    Up, Left, Down, Right,                        // the arrows
    PageUp, PageDown, Home, End,
    GoToLine, GoToLine,                           // Alt-L F7
    FileManagement, FileManagement,               // Alt-M F4
    Pause, Pause,                                 // Alt-P F5
    SkipDirectory,                                // Alt-D
    NextFile, NextFile,                           // Alt-F F10
    Export, Export,                               // Alt-E F8
    Redefine, Redefine,                           // Alt-R F6
    FileName,                                     // Alt-N
    Skip, Skip,                                   // Alt-X F9
};
// clang-format on
static_assert(std::size(VIEWER_KEY_COMMANDS) == VIEWER_KEYS.size() + 1);
static_assert(VIEWER_KEYS.extended[8] == static_cast<char>(0x26) &&
              VIEWER_KEYS.extended[16] == static_cast<char>(SCAN_F10) &&
              VIEWER_KEYS.extended[17] == static_cast<char>(0x12) &&
              VIEWER_KEYS.extended[23] == static_cast<char>(SCAN_F9));

} // namespace

ViewerCommand viewerCommandOf(KeyCode key) {
    return VIEWER_KEY_COMMANDS[matchKey(VIEWER_KEYS, key) / 2];
}

RETKA_MODULE_NAMESPACE_END
