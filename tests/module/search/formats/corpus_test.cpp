// Real documents written by real word processors (/work/shared/corpus, beside the repository):
// the words of our converted text against the words that an independent extractor from Debian
// finds (libwpd-tools' wpd2text, libwps-tools' wks2text, dbview). Skipped when the corpus or
// the extractor is not installed.
#include "tests/module/search/formats/format_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace retka::module {
namespace {

using namespace formats_test;

std::filesystem::path corpusFolder() {
    return std::filesystem::path(RETKA_SOURCE_DIR).parent_path() / "shared" / "corpus";
}

Bytes readCorpusFile(const std::string& name) {
    std::ifstream in(corpusFolder() / name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool haveTool(const std::string& tool) {
    for (const char* folder : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
        if (std::filesystem::exists(std::string(folder) + tool)) return true;
    }
    return false;
}

// The standard output of a command, run without a shell of our making beyond popen's.
std::string outputOf(const std::string& command) {
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        size_t count;
        while ((count = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
            output.append(buffer.data(), count);
        }
        pclose(pipe);
    }
    return output;
}

// Words of ASCII letters, in lower case, of at least a given length. Non-ASCII bytes (UTF-8 from
// the extractors, PC characters from us) end a word on both sides alike.
std::set<std::string> wordsOf(std::string_view text, size_t shortest = 3) {
    std::set<std::string> words;
    std::string word;
    auto flush = [&] {
        if (word.size() >= shortest) words.insert(word);
        word.clear();
    };
    for (char c : text) {
        if (std::isalpha(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) {
            word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        } else {
            flush();
        }
    }
    flush();
    return words;
}

struct CorpusCase {
    const char* file;
    const char* profile;
    const char* tool;
    const char* command; // the extractor with its options, the file's path appended
    size_t shortestWord = 3;
    std::set<std::string> notWords = {}; // what the extractor prints for values, not text
    bool extraWordsAllowed = false;
};

void compareWithExtractor(const CorpusCase& c) {
    SCOPED_TRACE(c.file);
    Bytes file = readCorpusFile(c.file);
    if (file.empty()) GTEST_SKIP() << "the corpus is not present at " << corpusFolder();
    if (!haveTool(c.tool)) GTEST_SKIP() << c.tool << " is not installed";
    std::string path = (corpusFolder() / c.file).string();
    std::string extracted = outputOf(std::string(c.command) + " '" + path + "' 2>/dev/null");
    ASSERT_FALSE(extracted.empty());

    ScannedFile scanned = scanFile(file, c.file, deliveredProfile(c.profile), 4096);
    ASSERT_EQ(scanned.format.header.outcome, HeaderOutcome::Text);
    std::set<std::string> ours = wordsOf(withoutIgnorable(scanned.text), c.shortestWord);
    std::set<std::string> theirs = wordsOf(extracted, c.shortestWord);
    for (const std::string& word : c.notWords) theirs.erase(word);
    ASSERT_FALSE(theirs.empty());
    std::string missing;
    for (const std::string& word : theirs) {
        if (!ours.contains(word)) missing += word + " ";
    }
    EXPECT_TRUE(missing.empty()) << theirs.size()
                                 << " words extracted, missing from ours: " << missing;
    if (c.extraWordsAllowed) return;
    std::string extra;
    for (const std::string& word : ours) {
        if (!theirs.contains(word)) extra += word + " ";
    }
    EXPECT_TRUE(extra.empty()) << "words of ours that are no text: " << extra;
}

TEST(CorpusTest, WordPerfect5) {
    for (const char* name : {"opf_testWordPerfect_50.doc", "opf_testWordPerfect_51_52.doc",
                             "tika_testWordPerfect_5_0.wp", "tika_testWordPerfect_5_1.wp"}) {
        compareWithExtractor({name, "WordPerfect 5", "wpd2text", "wpd2text"});
    }
}

// WordPerfect 4's converter turns only the function codes themselves into 00h; the parameters
// of its multi-byte functions that are letters stay (kept on purpose).
TEST(CorpusTest, WordPerfect4) {
    compareWithExtractor(
        {"opf_testWordPerfect_42.doc", "WordPerfect", "wpd2text", "wpd2text", 3, {}, true});
}

TEST(CorpusTest, Lotus) {
    for (const char* name : {"opf_testLotus123.wks", "opf_PF.WK1", "opf_KSBASE.WK1"}) {
        // Worksheets hold short labels ("X"); a value that is not a number prints as "nan".
        compareWithExtractor({name, "Lotus 1-2-3", "wks2text", "wks2text", 1, {"nan"}});
    }
}

TEST(CorpusTest, DBase) {
    compareWithExtractor({"tika_testDBF.dbf", "dBase III", "dbview", "dbview -b"});
}

// No extractor reads WordStar: our text has to be plain ASCII with the words the documents
// show when printed.
TEST(CorpusTest, WordStarBecomesPlainText) {
    Bytes file = readCorpusFile("freedos_SAMPLE.WS");
    if (file.empty()) GTEST_SKIP() << "the corpus is not present at " << corpusFolder();
    ScannedFile scanned = scanFile(file, "SAMPLE.WS", deliveredProfile("WordStar 4.0"), 4096);
    std::string text = withoutIgnorable(scanned.text);
    for (char c : text) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << printable(text);
    EXPECT_FALSE(wordsOf(text).empty());
}

} // namespace
} // namespace retka::module
