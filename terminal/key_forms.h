// Which control sequences are keys, and in what bytes libtermkey reads them correctly. Every
// other sequence (replies to queries, focus and mouse reports, forms no terminal sends for a
// key) is no key at all.
#pragma once

#include "terminal/terminal_family.h"
#include "terminal/typed_units.h"

#include <string>

namespace retka::terminal {

struct KeyForm {
    enum class Kind {
        None,     // no key
        Bytes,    // the key in the plain 7-bit form that libtermkey decodes
        RxvtTilde // rxvt's number with ^, @ or $: libtermkey leaves these undecoded
    };
    Kind kind = Kind::None;
    std::string bytes;
    long number = 0;
    char command = 0;
    bool alt = false;
};

KeyForm keyForm(const ControlSequence& sequence, TerminalFamily family);

} // namespace retka::terminal
