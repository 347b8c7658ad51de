// The matcher: finds the words of a compiled request in the text of one file, one byte at a
// time, and decides which word hits are finds (AND, NOT, OR, NEARBY). It reads through a
// block source and reports finds to a sink.
//
// Two scan paths give the same finds, hit counts and line numbers: the reference walks every
// byte as the scan loop is written; the fast path skips to the next candidate with vector
// compares, counting the line breaks it passes, and settles plain hits without the full
// comparison. Both run in the tests.
#pragma once

#include "module/search/block_source.h"
#include "module/search/candidate_scan.h"
#include "module/search/character_classes.h"
#include "module/search/find_sink.h"
#include "module/search/first_characters.h"
#include "module/search/search_request.h"

#include <array>
#include <optional>

RETKA_MODULE_NAMESPACE_BEGIN

enum class ScanPath : uint8_t { Reference, Fast };

class Matcher {
public:
    explicit Matcher(ScanPath path = ScanPath::Fast, CandidateScan kernel = bestCandidateScan());

    // A fresh file: the working copy of the request, all words active, counts cleared.
    void startFile(const SearchRequest& request, BlockSource& source,
                   ScanQuestions* questions = nullptr);
    // From the current position to the next complete find or to the end of the file.
    ScanOutcome scan();
    const Find& lastFind() const { return find_; }
    // Where the scan goes on after the find just reported.
    void afterFind();

    // The whole file: every find to the sink until the file ends or the sink says otherwise.
    ScanOutcome searchFile(const SearchRequest& request, BlockSource& source, FindSink& sink,
                           ScanQuestions* questions = nullptr);

    uint32_t hitCount() const { return hitCount_; }
    uint32_t line() const { return count_.lines; }

private:
    // A place in the text: the buffer the source has current, and a byte in it.
    struct Cursor {
        uint8_t* p = nullptr;
        uint8_t* begin = nullptr; // first text byte of the block
        uint8_t* end = nullptr;   // the sentinel that ends the data here
        uint8_t* base = nullptr;  // offset 0 of the buffer
        uint32_t block = 0;
    };
    enum class Step : uint8_t { Candidate, EndOfData, Interrupted };
    enum class GroupStep : uint8_t { Find, Excluded, Declined, Interrupted, LookOn };

    // --- scan loop (matcher.cpp) ---
    Step nextCandidateReference();
    Step nextCandidateFast();
    std::optional<ScanOutcome> endOfData(); // nothing: the scan goes on after a window
    GroupStep groupLogic(uint8_t word, const TextPosition& at);
    void activateAll(bool compiledFlags);
    void rebuildTables();
    void resumeAt(const WordHit& hit); // one byte after the hit, at its line
    ScanOutcome interruption() const;
    static ScanOutcome outcomeOf(KeyPoll poll);

    // --- text cursor (text_cursor.cpp) ---
    void load(Cursor& cursor, uint32_t offset);
    void loadBegin(Cursor& cursor);
    bool fetch(Cursor& cursor, uint8_t& byte);
    bool passLineBreak(Cursor& cursor, uint8_t byte); // true when the line counts
    void consumeLineBreak(Cursor& cursor, uint8_t byte);
    void skipDotCommandLines(Cursor& cursor);
    bool skipControlRun(Cursor& cursor, uint8_t byte);
    bool nextPrintable(Cursor& cursor, uint8_t& byte);
    void returnTo(Cursor& cursor);
    TextPosition positionOf(const Cursor& cursor, uint32_t line) const;

    // --- word comparison (word_comparison.cpp) ---
    bool compareWord(const SearchWord& word, Cursor at);
    int quickCompare(const SearchWord& word, const Cursor& at) const;
    bool leadingBlanksAllowed(const SearchWord& word, Cursor at);

    // --- NEARBY windows (nearby_window.cpp) ---
    GroupStep openNearbyWindow(const TextPosition& hit);
    bool delimiterLineBefore(const TextPosition& hit);

    ScanPath path_;
    CandidateScan kernel_;
    const SearchRequest* request_ = nullptr;
    BlockSource* source_ = nullptr;
    ScanQuestions* questions_ = nullptr;
    FileConventions conventions_;
    ClassTable classes_{};
    bool eitherCase_ = true;

    std::array<SearchWord, MAX_WORDS> words_{};
    int wordCount_ = 0;
    uint8_t activeMask_ = 0;
    uint8_t tableMask_ = 0xFF; // the active mask the tables were built for
    FirstCharacterTable table_;

    uint16_t foundFlags_ = 0;
    uint16_t requiredFlags_ = 0;
    std::optional<WordHit> firstHit_;
    uint32_t hitCount_ = 0;
    Find find_;
    bool nearby_ = false;

    bool windowOpen_ = false; // NEARBY: the scan is inside a window (its end may be the file's)
    bool wholeFileRecord_ = false;
    bool delimiterSeen_ = false;

    Cursor scan_;
    LineCount count_;
    CandidateChunk chunk_; // the fast path's chunk in hand
    BlockStep interrupt_ = BlockStep::Moved;
    bool moved_ = false; // a look ahead or behind made another block current
};

RETKA_MODULE_NAMESPACE_END
