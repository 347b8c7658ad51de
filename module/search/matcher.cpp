// The scan loop and the group logic.
#include "module/search/matcher.h"

// Runs the search of one file as a state machine that scan() leaves at each complete find and
// takes up again later. The cursor goes from candidate byte to candidate byte, a comparison
// settles each one, and the group logic collects flags until they equal the required ones. The
// active word mask, the tables built from it and the fast path's chunk have to change together.
// Call startFile first, and afterFind between a find and the next scan(): the cursor is left where
// the find was completed, so the same find would come again.
RETKA_MODULE_NAMESPACE_BEGIN

Matcher::Matcher(ScanPath path, CandidateScan kernel) : path_(path), kernel_(kernel) {}

// The request and the source are kept as pointers and must outlive the scan. The words are copied
// because activateAll overwrites their flags. conventions_ and wordCount_ must be set before
// activateAll, which builds the tables from them.
void Matcher::startFile(const SearchRequest& request, BlockSource& source,
                        ScanQuestions* questions) {
    request_ = &request;
    source_ = &source;
    questions_ = questions;
    conventions_ = source.conventions();
    classes_ = classTableFor(conventions_.sentinel);
    eitherCase_ = request.exactness != Exactness::J;
    words_ = request.words;
    wordCount_ = request.wordCount;
    nearby_ = request.nearbyActive;
    requiredFlags_ = request.requiredFlags;
    foundFlags_ = 0;
    firstHit_.reset();
    hitCount_ = 0;
    find_ = {};
    windowOpen_ = false;
    wholeFileRecord_ = false;
    delimiterSeen_ = false;
    interrupt_ = BlockStep::Moved;
    moved_ = false;
    table_.count = 0; // built afresh for this file's sentinel
    chunk_ = {};
    activateAll(true);
    const TextPosition start = source.textStart();
    source.gotoBlock(start.block);
    load(scan_, start.offset);
    count_ = {conventions_.lineEndRule, 0, start.line};
}

// One mask bit per word: 3 words give 07h, and a uint8_t has room for 8. With compiledFlags false
// each word completes a find by itself; true brings back the groups of the request.
void Matcher::activateAll(bool compiledFlags) {
    activeMask_ = static_cast<uint8_t>((1u << wordCount_) - 1);
    for (int w = 0; w < wordCount_; ++w) {
        words_[w].flags = compiledFlags ? request_->words[w].flags : uint16_t{FLAG_ALONE};
    }
    rebuildTables();
}

// An unchanged mask keeps the tables. The mask alone would not show a new request or sentinel,
// which is why startFile empties the table first. The chunk goes with the old tables, whose filter
// it was made with.
void Matcher::rebuildTables() {
    if (activeMask_ == tableMask_ && table_.count > 0) return;
    table_ = buildFirstCharacters(words_, wordCount_, activeMask_, request_->exactness,
                                  conventions_.sentinel);
    tableMask_ = activeMask_;
    chunk_ = {};
}

// One byte further on, the same hit is not met twice, but a word overlapping it still is. The line
// number goes back with the position, or the breaks in between would count twice.
void Matcher::resumeAt(const WordHit& hit) {
    if (hit.position.block != scan_.block) chunk_ = {};
    source_->gotoBlock(hit.position.block);
    load(scan_, hit.position.offset + 1);
    count_.lines = hit.position.line;
    count_.pairable = 0;
}

ScanOutcome Matcher::outcomeOf(KeyPoll poll) {
    switch (poll) {
    case KeyPoll::Stop: return ScanOutcome::Stopped;
    case KeyPoll::NextFile: return ScanOutcome::NextFile;
    case KeyPoll::SkipDirectory: return ScanOutcome::SkipDirectory;
    case KeyPoll::Continue: break;
    }
    return ScanOutcome::Find;
}

ScanOutcome Matcher::interruption() const {
    switch (interrupt_) {
    case BlockStep::NextFile: return ScanOutcome::NextFile;
    case BlockStep::SkipDirectory: return ScanOutcome::SkipDirectory;
    default: return ScanOutcome::Stopped;
    }
}

// Every byte in turn: line breaks are counted and passed, the end sentinel leads into the
// next block, and any byte equal to a first character of the table is a candidate.
Matcher::Step Matcher::nextCandidateReference() {
    const uint8_t sentinel = conventions_.sentinel;
    for (;;) {
        const uint8_t byte = *scan_.p;
        if (byte == CARRIAGE_RETURN || byte == LINE_FEED) {
            if (passLineBreak(scan_, byte)) ++count_.lines;
            if (interrupt_ != BlockStep::Moved) return Step::Interrupted;
            continue;
        }
        // The sentinel's value may also occur inside the text; there it is compared like any other
        // byte. It ends the data only at scan_.end.
        if (byte == sentinel && scan_.p == scan_.end) {
            const BlockStep step = source_->nextBlock();
            if (step == BlockStep::Moved) {
                loadBegin(scan_);
                continue;
            }
            if (step == BlockStep::EndOfData) return Step::EndOfData;
            interrupt_ = step;
            return Step::Interrupted;
        }
        for (int e = 0; e < table_.count; ++e) {
            if (table_.entries[e].byte == byte) return Step::Candidate;
        }
        ++scan_.p;
    }
}

Matcher::Step Matcher::nextCandidateFast() {
    for (;;) {
        scan_.p = const_cast<uint8_t*>(kernel_(table_.filter, scan_.p, scan_.end, count_, chunk_));
        if (scan_.p != scan_.end) return Step::Candidate;
        const BlockStep step = source_->nextBlock();
        if (step == BlockStep::Moved) {
            loadBegin(scan_);
            continue;
        }
        if (step == BlockStep::EndOfData) return Step::EndOfData;
        interrupt_ = step;
        return Step::Interrupted;
    }
}

ScanOutcome Matcher::scan() {
    if (wordCount_ == 0) return ScanOutcome::EndOfFile;
    for (;;) {
        const Step step = path_ == ScanPath::Fast ? nextCandidateFast() : nextCandidateReference();
        if (step == Step::Interrupted) return interruption();
        if (step == Step::EndOfData) {
            if (const auto outcome = endOfData()) return *outcome;
            continue;
        }
        const uint8_t byte = *scan_.p;
        // Taken before the comparison, which may make another block current while it looks ahead.
        const TextPosition at = positionOf(scan_, count_.lines);
        bool lookOnHere = false;
        for (int e = 0; e < table_.count; ++e) {
            const FirstCharacter entry = table_.entries[e];
            if (entry.byte != byte) continue;
            const SearchWord& word = words_[entry.word];
            moved_ = false;
            // Above 0 is a hit, 0 a miss, and below 0 leaves the decision to compareWord, as the
            // reference path does for every candidate.
            const int settled = path_ == ScanPath::Fast ? quickCompare(word, scan_) : -1;
            bool hit = settled > 0 || (settled < 0 && compareWord(word, scan_));
            if (moved_) returnTo(scan_);
            if (interrupt_ != BlockStep::Moved) return interruption();
            if (hit && word.leadingBlanks > 0) {
                moved_ = false;
                hit = leadingBlanksAllowed(word, scan_);
                if (moved_) returnTo(scan_);
            }
            if (!hit) continue;
            if (const KeyPoll poll = source_->pollKeys(); poll != KeyPoll::Continue) {
                return outcomeOf(poll);
            }
            switch (groupLogic(entry.word, at)) {
            case GroupStep::Find: return ScanOutcome::Find;
            case GroupStep::Excluded: return ScanOutcome::Excluded;
            case GroupStep::Declined: return ScanOutcome::Declined;
            case GroupStep::Interrupted: return interruption();
            case GroupStep::LookOn: lookOnHere = true; break;
            }
            break; // the tables changed: the other group is tried at this same byte
        }
        // After LookOn the cursor stays on this byte. Otherwise the byte is done with, and a CR
        // before it can no longer pair with an LF after it.
        if (!lookOnHere) {
            ++scan_.p;
            count_.pairable = 0;
        }
    }
}

// Flags add up over the hits. If two groups are required, a hit of one at offset 100 becomes
// firstHit_ and the scan looks on; a hit of the other at 500 completes the find, which is reported
// at 100. An excluding flag is tested first and ends the scan at once.
Matcher::GroupStep Matcher::groupLogic(uint8_t word, const TextPosition& at) {
    const uint16_t flags = words_[word].flags;
    if (!firstHit_) firstHit_ = WordHit{at, word};
    foundFlags_ |= flags;
    if (foundFlags_ & FLAG_EXCLUDE) return GroupStep::Excluded;
    if (foundFlags_ == requiredFlags_) {
        ++hitCount_;
        find_ = {*firstHit_, windowOpen_, windowOpen_ ? WordHit{at, word} : WordHit{}, hitCount_};
        return GroupStep::Find;
    }
    // The rest of the hit's group is not looked for until the find is complete.
    for (int w = 0; w < wordCount_; ++w) {
        if (words_[w].flags == flags) activeMask_ &= static_cast<uint8_t>(~(1u << w));
    }
    rebuildTables();
    if (nearby_ && !windowOpen_) return openNearbyWindow(at);
    return GroupStep::LookOn;
}

// After a find made of hits at 100 and 500, the scan resumes at 101 with every word standing
// alone, so the hit at 500 becomes a find of its own. Inside a window foundFlags_ stays complete
// instead, and each further partner makes a find with the same first hit.
void Matcher::afterFind() {
    if (find_.hasPartner) { // further partners in the same window
        resumeAt(find_.partner);
        return;
    }
    // From here every hit of any word is a find.
    activateAll(false);
    requiredFlags_ = FLAG_ALONE;
    foundFlags_ = 0;
    const WordHit first = *firstHit_;
    firstHit_.reset();
    resumeAt(first);
}

// A window's end is not the file's end: the scan returns to the byte after the window's first hit
// with all groups active, so that a later hit can open a window overlapping this one.
std::optional<ScanOutcome> Matcher::endOfData() {
    if (windowOpen_) {
        source_->closeWindow();
        windowOpen_ = false;
        chunk_ = {}; // the data's end moves
        activateAll(true);
        foundFlags_ = 0;
        const WordHit first = *firstHit_;
        firstHit_.reset();
        resumeAt(first);
        return std::nullopt;
    }
    // NOT: Group 1 was hit and Group 2 never was.
    const bool excluding = (requiredFlags_ & FLAG_EXCLUDE) != 0;
    // A NOT find can be known only at the end of the data, since an excluding hit leaves scan()
    // earlier. Adding group2Flags tests that nothing but Group 2 is missing. afterFind then
    // replaces requiredFlags_, so the next end of data is not taken for another such find.
    if (excluding && firstHit_ && (foundFlags_ | request_->group2Flags) == requiredFlags_) {
        ++hitCount_;
        find_ = {*firstHit_, false, {}, hitCount_};
        return ScanOutcome::Find;
    }
    return ScanOutcome::EndOfFile;
}

ScanOutcome Matcher::searchFile(const SearchRequest& request, BlockSource& source, FindSink& sink,
                                ScanQuestions* questions) {
    startFile(request, source, questions);
    for (;;) {
        ScanOutcome outcome = scan();
        if (outcome == ScanOutcome::Find) {
            switch (sink.find(find_)) {
            case FindAnswer::Continue: afterFind(); continue;
            case FindAnswer::Stop: outcome = ScanOutcome::Stopped; break;
            case FindAnswer::NextFile: outcome = ScanOutcome::NextFile; break;
            case FindAnswer::SkipDirectory: outcome = ScanOutcome::SkipDirectory; break;
            }
        }
        // Leaving in the middle of a window would keep its sentinel planted in the source's data.
        if (windowOpen_) source_->closeWindow();
        windowOpen_ = false;
        sink.endOfFile(outcome, hitCount_);
        return outcome;
    }
}

RETKA_MODULE_NAMESPACE_END
