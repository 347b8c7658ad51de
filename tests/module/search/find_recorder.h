// The tests' sink: every event of a file's scan as a line of text, positions as file
// offsets, so one case can run through both scan paths and every buffer size and be
// compared as a whole.
#pragma once

#include "module/search/matcher.h"
#include "module/search/memory_block_source.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace retka::module::testing {

// Turns one scan of an in-memory text into a list of strings that a test can compare in a single
// step. The request builders fill a search entry and compile it; recordSearch then runs a matcher
// over a block source with the recorder as sink and returns the recorded events. A Scan holds the
// choices of path, kernel, buffer size, layout and conventions, so two runs with the same request
// and text can differ in just one of them.
inline const char* outcomeName(ScanOutcome outcome) {
    switch (outcome) {
    case ScanOutcome::Find: return "find";
    case ScanOutcome::EndOfFile: return "end of file";
    case ScanOutcome::Excluded: return "excluded";
    case ScanOutcome::Declined: return "declined";
    case ScanOutcome::Stopped: return "stopped";
    case ScanOutcome::NextFile: return "next file";
    case ScanOutcome::SkipDirectory: return "skip directory";
    }
    // Reached for a value outside the named outcomes; without a default label the compiler can
    // still warn about an outcome missing above.
    return "?";
}

class FindRecorder final : public FindSink {
public:
    explicit FindRecorder(const MemoryBlockSource& source) : source_(source) {}

    FindAnswer find(const Find& find) override {
        std::string event = "find " + std::to_string(find.hitCount) + " at " + hit(find.first);
        if (find.hasPartner) event += " partner " + hit(find.partner);
        events.push_back(event);
        // The event is stored before the callback runs, so the callback already finds its own find
        // at the end of events. With no callback set the std::function is empty and the scan goes
        // on.
        return answer ? answer(find) : FindAnswer::Continue;
    }
    void endOfFile(ScanOutcome outcome, uint32_t hitCount) override {
        events.push_back(std::string(outcomeName(outcome)) + ", hits " + std::to_string(hitCount));
    }

    std::vector<std::string> events;
    std::function<FindAnswer(const Find&)> answer;

private:
    std::string hit(const WordHit& hit) const {
        return std::to_string(source_.fileOffset(hit.position.block, hit.position.offset)) +
               " line " + std::to_string(hit.position.line) + " word " + std::to_string(hit.word);
    }
    // Held by reference: the source must outlive the recorder, as it does in recordSearch, where
    // it is declared first.
    const MemoryBlockSource& source_;
};

struct ScriptedQuestions final : ScanQuestions {
    bool answer = false;
    int asked = 0;
    bool treatEntireFileAsOneRecord() override {
        ++asked;
        return answer;
    }
};

struct Scan {
    ScanPath path = ScanPath::Fast;
    uint32_t bufferSize = 4096;
    FileConventions conventions{};
    CandidateScan kernel = bestCandidateScan();
    BufferLayout layout = BufferLayout::Alternating;
};

inline std::vector<std::string> recordSearch(const SearchRequest& request, std::string_view text,
                                             const Scan& scan, ScanQuestions* questions = nullptr) {
    MemoryBlockSource source({reinterpret_cast<const uint8_t*>(text.data()), text.size()},
                             scan.bufferSize, scan.conventions, scan.layout);
    FindRecorder recorder(source);
    Matcher matcher(scan.path, scan.kernel);
    matcher.searchFile(request, source, recorder, questions);
    return recorder.events;
}

// A request from the groups' texts, as the entry screen would compile it.
inline SearchRequest requestOf(std::vector<std::string> group1,
                               std::vector<std::string> group2 = {},
                               LogicOperator logicOperator = LogicOperator::And,
                               Exactness exactness = Exactness::U) {
    SearchEntry entry;
    entry.logicOperator = logicOperator;
    entry.exactness = exactness;
    for (size_t i = 0; i < group1.size(); ++i) entry.setField(static_cast<int>(i), group1[i]);
    // The second group starts at field 4, so group1 may hold at most four texts; a fifth would
    // land in field 4 and be replaced by group2[0].
    for (size_t i = 0; i < group2.size(); ++i) entry.setField(4 + static_cast<int>(i), group2[i]);
    return compileSearchRequest(entry);
}

inline SearchRequest nearbyRequest(std::vector<std::string> group1, std::vector<std::string> group2,
                                   Proximity proximity) {
    SearchEntry entry;
    entry.logicOperator = LogicOperator::Nearby;
    entry.proximity = proximity;
    for (size_t i = 0; i < group1.size(); ++i) entry.setField(static_cast<int>(i), group1[i]);
    for (size_t i = 0; i < group2.size(); ++i) entry.setField(4 + static_cast<int>(i), group2[i]);
    SearchRequest request = compileSearchRequest(entry);
    // Set after compiling, because the assignment above replaces the whole request.
    request.nearbyActive = true;
    return request;
}

inline std::string printable(std::string_view bytes) {
    std::string out;
    // The unsigned type keeps bytes from 80h up positive: E9h gives "<233>", where a signed char
    // would give a negative number. CR gives "<13>".
    for (unsigned char ch : bytes) {
        if (ch >= 0x20 && ch < 0x7F)
            out += static_cast<char>(ch);
        else
            out += "<" + std::to_string(ch) + ">";
    }
    return out;
}

} // namespace retka::module::testing
