#include "module/search/search_request.h"

#include <algorithm>

RETKA_MODULE_NAMESPACE_BEGIN

namespace {

constexpr uint8_t BLANK = ' ', BACKSLASH = '\\';

// clang-format off
// Group 2's flag value by operator code / 2: NEARBY, AND, NOT, OR.
constexpr uint16_t GROUP2_FLAGS[] = {FLAG_PAIRED, FLAG_PAIRED, FLAG_EXCLUDE | FLAG_PAIRED, FLAG_ALONE};
// clang-format on
static_assert(std::size(GROUP2_FLAGS) == 4);

uint8_t foldedUnlessExact(uint8_t byte, Exactness exactness) {
    if (exactness != Exactness::J && byte >= 'A' && byte <= 'Z')
        return static_cast<uint8_t>(byte + 32);
    return byte;
}

// One field into a word slot. Backslashes before the first blank are dropped; a backslash
// after blanks takes the last blank back, so the word begins with that blank and the
// backslash. Returns false when the field yields no word.
bool compileField(const EntryField& field, Exactness exactness, SearchWord& word) {
    int position = 0;
    int blanks = 0;
    for (;;) {
        const uint8_t byte = position < FIELD_LENGTH ? field[position] : EMPTY_MARK;
        if (byte == BACKSLASH && blanks == 0) {
            ++position;
        } else if (byte == BLANK) {
            ++position;
            if (++blanks == FIELD_LENGTH) return false;
        } else if (byte == BACKSLASH) {
            --blanks;
            --position;
            break;
        } else {
            break;
        }
    }
    const uint8_t stoppedOn = position < FIELD_LENGTH ? field[position] : EMPTY_MARK;
    if (stoppedOn == EMPTY_MARK) {
        if (blanks == 0) return false;
        --position; // only blanks: the word is a single blank
        --blanks;
    }
    // (20 - blanks) bytes would run past the field's end when backslashes were dropped at
    // the start, so the copy stops at the field's end.
    const int count = std::min(FIELD_LENGTH - blanks, FIELD_LENGTH - position);
    word.text.fill(EMPTY_MARK);
    for (int i = 0; i < count; ++i)
        word.text[i] = foldedUnlessExact(field[position + i], exactness);
    word.text[count] = EMPTY_MARK;
    word.leadingBlanks = static_cast<uint8_t>(blanks);
    return true;
}

uint8_t compileGroup(const SearchEntry& entry, int group, uint16_t flags, SearchRequest& request) {
    uint8_t produced = 0;
    for (int field = group * FIELDS_PER_GROUP; field < (group + 1) * FIELDS_PER_GROUP; ++field) {
        SearchWord& word = request.words[request.wordCount];
        if (!compileField(entry.fields[field], entry.exactness, word)) continue;
        word.flags = flags;
        ++request.wordCount;
        ++produced;
    }
    return produced;
}

} // namespace

SearchEntry::SearchEntry() {
    clearFields();
}

bool SearchEntry::groupEmpty(int group) const {
    for (int field = group * FIELDS_PER_GROUP; field < (group + 1) * FIELDS_PER_GROUP; ++field) {
        if (!fieldEmpty(field)) return false;
    }
    return true;
}

void SearchEntry::clearFields() {
    for (auto& field : fields) field.fill(EMPTY_MARK);
}

void SearchEntry::setField(int field, std::string_view text) {
    fields[field].fill(EMPTY_MARK);
    const size_t count = std::min<size_t>(text.size(), FIELD_LENGTH);
    for (size_t i = 0; i < count; ++i) fields[field][i] = static_cast<uint8_t>(text[i]);
}

int SearchWord::length() const {
    int length = 0;
    while (length < FIELD_LENGTH && text[length] != EMPTY_MARK) ++length;
    return length;
}

std::string_view SearchWord::view() const {
    return {reinterpret_cast<const char*>(text.data()), static_cast<size_t>(length())};
}

uint16_t group2FlagsFor(LogicOperator logicOperator) {
    return GROUP2_FLAGS[static_cast<int>(logicOperator) / 2];
}

SearchRequest compileSearchRequest(const SearchEntry& entry) {
    SearchRequest request;
    request.logicOperator = entry.logicOperator;
    request.exactness = entry.exactness;
    request.proximity = entry.proximity;
    request.group1Count = compileGroup(entry, 0, FLAG_ALONE, request);
    request.group2Flags = group2FlagsFor(entry.logicOperator);
    request.group2Count = compileGroup(entry, 1, request.group2Flags, request);
    for (int i = 0; i < request.wordCount; ++i) request.requiredFlags |= request.words[i].flags;
    const bool bothGroups = request.group1Count > 0 && request.group2Count > 0;
    request.pairedSearch = bothGroups && (entry.logicOperator == LogicOperator::And ||
                                          entry.logicOperator == LogicOperator::Not);
    return request;
}

RETKA_MODULE_NAMESPACE_END
