/*
 * Puts a remembered specification back into the path field one character at a time, behind the
 * path.
 */
#include "module/files/file_spec_recall.h"

RETKA_MODULE_NAMESPACE_BEGIN

bool recallFileSpec(PathField& field, const std::string& typedSpecification) {
    if (typedSpecification.empty()) return false;
    field.placeCaret(field.firstBlankFrom(FIRST_PATH_POSITION));
    for (char ch : typedSpecification) field.store(ch, false);
    return true;
}

RETKA_MODULE_NAMESPACE_END
