// The question of NEARBY by record delimiter when a file ends before any delimiter line.
#pragma once

#include "module/frame/console.h"
#include "module/search/find_sink.h"

RETKA_MODULE_NAMESPACE_BEGIN

class RecordQuestion final : public ScanQuestions {
public:
    explicit RecordQuestion(Console& console) : console_(console) {}
    // y or Y takes the whole file as one record; n or N ends the search of the file.
    bool treatEntireFileAsOneRecord() override;

private:
    Console& console_;
};

RETKA_MODULE_NAMESPACE_END
