// The display-order index for each sort order; the records never move.
#include "module/files/file_sort.h"

#include <gtest/gtest.h>

#include <cstring>

namespace retka::module {
namespace {

// Small tables are built from literal entries, sorted, and compared by name in the order the user
// would see. tableOf packs each entry into a raw directory record, sortFileList arranges the
// table, and shown follows displayOrder back to the records. Because shown reads through the
// index, it cannot tell a reordered index from moved records, so the first test also looks at the
// first record directly.
struct Entry {
    const char* name;
    uint16_t date = 0;
    uint16_t time = 0;
};

FileTable tableOf(std::initializer_list<Entry> entries) {
    FileTable table;
    for (const Entry& e : entries) {
        DirectoryEntry entry;
        // Both stamps go in low byte first: ten o'clock, 10 << 11 = 0x5000, becomes 00 50. The
        // name is copied without its terminator and without a length check, so the names used here
        // must fit the record.
        entry.bytes[1] = static_cast<uint8_t>(e.time);
        entry.bytes[2] = static_cast<uint8_t>(e.time >> 8);
        entry.bytes[3] = static_cast<uint8_t>(e.date);
        entry.bytes[4] = static_cast<uint8_t>(e.date >> 8);
        std::memcpy(&entry.bytes[9], e.name, std::strlen(e.name));
        table.append(entry);
    }
    return table;
}

std::vector<std::string> shown(const FileTable& table) {
    std::vector<std::string> names;
    for (uint16_t index : table.displayOrder) names.push_back(table.entries[index].name());
    return names;
}

TEST(FileSort, EachOrderBuildsTheIndexFromDirectoryOrder) {
    struct Case {
        SortOrder order;
        std::vector<std::string> shown;
    };
    // README before A.BAT (no extension first), A.BAT before B.BAT, and an extension that
    // starts with a digit after no extension.
    const Case cases[] = {
        {SortOrder::ByName, {"A.BAT", "ALPHA", "B.BAT", "NOTE.1ST", "README", "ZETA.TXT"}},
        {SortOrder::ByExtension, {"ALPHA", "README", "NOTE.1ST", "A.BAT", "B.BAT", "ZETA.TXT"}},
        {SortOrder::Unsorted, {"ZETA.TXT", "README", "B.BAT", "NOTE.1ST", "A.BAT", "ALPHA"}},
    };
    // One table serves all the orders, so each sort starts from the index the previous one left.
    // Unsorted comes last and must bring back directory order after two real sorts.
    FileTable table =
        tableOf({{"ZETA.TXT"}, {"README"}, {"B.BAT"}, {"NOTE.1ST"}, {"A.BAT"}, {"ALPHA"}});
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.order));
        sortFileList(table, c.order);
        EXPECT_EQ(shown(table), c.shown);
        EXPECT_EQ(table.entries[0].name(), "ZETA.TXT") << "the records stay where they are";
    }
}

TEST(FileSort, ByDateNewestFirstAndEqualStampsInDirectoryOrder) {
    const uint16_t today = (9 << 9) | (3 << 5) | 14, yesterday = (9 << 9) | (3 << 5) | 13;
    const uint16_t ten = 10 << 11, nine = 9 << 11, noon = 12 << 11;
    FileTable table = tableOf({{"OLD.TXT", yesterday, nine},
                               {"A.TXT", today, ten},
                               {"NOON.TXT", yesterday, noon},
                               {"B.TXT", today, ten},
                               {"EARLY.TXT", today, nine}});
    // The date outranks the time: NOON.TXT has the latest hour but stands behind EARLY.TXT, which
    // is a day newer. A.TXT and B.TXT tie on both.
    sortFileList(table, SortOrder::ByDate);
    EXPECT_EQ(shown(table),
              (std::vector<std::string>{"A.TXT", "B.TXT", "EARLY.TXT", "NOON.TXT", "OLD.TXT"}));
}

TEST(FileSort, ExtensionFirstIsTheKeyOfTheExtensionSort) {
    EXPECT_EQ(extensionFirst("A.BAT"), "BAT.A");
    EXPECT_EQ(extensionFirst("README"), ".README");
}

} // namespace
} // namespace retka::module
