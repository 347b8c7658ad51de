// The file prompts: a message from the message table in the prompt box, and one of three
// key sets. Every file prompt offers continue (retry), skip this file or stop; the sets that
// say "<Esc> to exit to menu" offer only continue and stop.
#pragma once

#include "module/frame/console.h"
#include "module/frame/messages.h"
#include "module/frame/outcome.h"

RETKA_MODULE_NAMESPACE_BEGIN

// A: Enter continue, Ctrl-X skip, Esc stop. B: Enter continue, Esc stop. C: Enter try
// again, Esc stop.
enum class KeySet : uint8_t { A, B, C };

// An export run takes Ctrl-X only where it skips a source file that cannot be read.
enum class RunKind : uint8_t { Other, Export };

// Done: try the operation again; skip (reason 0); stop (reason 1).
Outcome filePrompt(Console& console, MessageNumber message, KeySet keys, RunKind run);
// The key set each file message is shown with.
KeySet fileKeySet(MessageNumber message);
inline Outcome filePrompt(Console& console, MessageNumber message, RunKind run) {
    return filePrompt(console, message, fileKeySet(message), run);
}

RETKA_MODULE_NAMESPACE_END
