// The drive\path dialog's screen: the box with its title, the insert indicator, the help
// lines of each form, the field in reverse video, the caret below it, and the messages that
// stand on the caret's row.
#pragma once

#include "module/frame/console.h"
#include "module/frame/path_field.h"

RETKA_MODULE_NAMESPACE_BEGIN

enum class PathKind : uint8_t { Source, Target };

// The dialog's own messages on row 13; the last two exist only in the builds with a target
// dialog. The short notices are box messages of the message table.
enum class PathMessage : uint8_t { PathMissing, CreatePath, CannotCreate };

// The box, the title, the insert indicator and the help lines; the scope lines only when
// the scope keys work.
void drawPathDialog(Console& console, PathKind kind, bool scopeKeys, bool insertMode);
void showInsertIndicator(Console& console, bool insertMode);
void showPathField(Console& console, const PathField& field);
void showCaret(Console& console, int position);
void eraseCaret(Console& console, int position);

void showPathMessage(Console& console, PathMessage message);
void clearMessageLine(Console& console);

RETKA_MODULE_NAMESPACE_END
