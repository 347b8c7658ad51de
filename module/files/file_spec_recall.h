// Alt-S in the source drive\path dialog: the last typed file specification comes back after
// the path, to be edited and accepted again.
#pragma once

#include "module/frame/path_field.h"

#include <string>

RETKA_MODULE_NAMESPACE_BEGIN

// The caret goes to the first blank after the path and the file specification is stored from
// there, the caret following it. False, and nothing changed, when none was ever typed.
bool recallFileSpec(PathField& field, const std::string& typedSpecification);

RETKA_MODULE_NAMESPACE_END
