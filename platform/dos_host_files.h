// What the host's file calls mean in DOS terms: errno values as DOS errors, permission bits as
// DOS attributes.
#pragma once

#include "platform/dos_types.h"

#include <sys/stat.h>
#include <unistd.h>

namespace retka::platform {

// The DOS error for a failed host call; anything without a DOS meaning is access denied.
DosError dosErrorOf(int hostErrno);

// Read-only is "no write permission for this user", judged from the permission bits even
// when the host would let the super-user write anyway, so that DOS sees what the bits say.
// The user is the effective one; a caller judging many files asks for it once.
bool isReadOnlyForUser(const struct stat& status, uid_t user = geteuid());
// The permission bit that makes the file writable for this user (owner, group or others).
mode_t userWriteBit(const struct stat& status, uid_t user = geteuid());

// 10h for a directory; 20h for a file, with 01h when it is read-only.
uint8_t attributeOf(const struct stat& status, uid_t user = geteuid());

} // namespace retka::platform
