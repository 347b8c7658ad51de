// Keys for the child program: the user's keys as libtermkey decoded them, the keys of a
// profile (BIOS key codes) and transfer text, all as ChildKeys that libvterm then encodes for
// the modes the child set.
#pragma once

#include "host/resident/child_screen.h"
#include "platform/keyboard.h"
#include "settings/profile.h"

#include <optional>
#include <string_view>
#include <termkey.h>
#include <vector>

namespace retka::host {

// A key the user typed; nothing for what is not a key (mouse reports, answers to queries).
std::optional<ChildKey> childKeyFromTermKey(const TermKeyKey& key);

// The key a BIOS key code stands for on a PC keyboard; nothing for a code of no key.
std::optional<ChildKey> childKeyFromBios(platform::KeyCode code);

// Transfer text as keys: a line end (CR, LF or CR LF) is Enter, a tab Tab, bytes 80h-FFh the
// characters of their PC glyphs, other control bytes the Ctrl keys they are typed with.
// afterReturn carries a CR at the end of one chunk over to an LF that starts the next.
std::vector<ChildKey> childKeysFromText(std::string_view text, bool& afterReturn);

// Whether the target program would insert the text where its cursor is, as its profile finds
// out: the text at the profile's row and column, the cursor shape, or a fixed mode.
bool childInserts(const settings::Profile& profile, const ChildScreen& screen);

// The keys that type the text into the program and leave it in the mode it was in.
std::vector<ChildKey> transferKeys(const settings::Profile& profile, bool inserting,
                                   std::string_view text, bool& afterReturn);

} // namespace retka::host
