// Where finds go: the find review, the summary count, the export writer and the tests'
// recorder all take the matcher's finds through this interface.
#pragma once

#include "module/search/text_position.h"

RETKA_MODULE_NAMESPACE_BEGIN

struct WordHit {
    TextPosition position; // of the hit's first byte
    uint8_t word = 0;      // index in the request's word table
};

// A complete find: the first hit, and for NEARBY the partner hit in its window.
struct Find {
    WordHit first;
    bool hasPartner = false;
    WordHit partner;
    uint32_t hitCount = 0; // of the file, this find included
};

// How a file's scan ended.
enum class ScanOutcome : uint8_t {
    Find,          // a find is complete (scan() only)
    EndOfFile,     // searched to its end
    Excluded,      // a NOT word was hit: the file has no finds
    Declined,      // the user would not take the file as one record
    Stopped,       // Esc
    NextFile,      // F
    SkipDirectory, // D
};

enum class FindAnswer : uint8_t { Continue, Stop, NextFile, SkipDirectory };

class FindSink {
public:
    virtual ~FindSink() = default;
    virtual FindAnswer find(const Find& find) = 0;
    virtual void endOfFile(ScanOutcome outcome, uint32_t hitCount) {
        (void)outcome;
        (void)hitCount;
    }
};

// The one question the matcher asks, in record-delimiter NEARBY when the file ends before a
// record delimiter: yes takes the whole file as one record.
class ScanQuestions {
public:
    virtual ~ScanQuestions() = default;
    virtual bool treatEntireFileAsOneRecord() = 0;
};

RETKA_MODULE_NAMESPACE_END
