// The run over the selected files: display order, Esc taking effect after the file in hand,
// the marks the summary shows; and every sample and corpus file through comPress and Expand
// and back to its bytes.
#include "module/search/formats/ebcdic.h"
#include "module/search/formats/ebcdic_out.h"
#include "module/search/formats/file_type.h"
#include "tests/module/menu/utilities/utility_fixture.h"

#include <set>

namespace retka::module {
namespace {

// The fixture adds just a table builder to UtilityTest. A test builds its table and calls the
// utility inside the callback given to run, where frame() supplies the state to set up. Files and
// results are checked after run returns, but the marks have to be checked inside, because the
// table is a local of the callback.
class UtilityRunTest : public UtilityTest {
protected:
    // The entries of C:\ with these names, all selected, in the order given.
    FileTable tableOf(std::initializer_list<std::string> names) {
        FileTable table;
        for (const std::string& name : names) {
            // The append has to come first: selection.back() is then the mark of the entry just
            // added.
            table.append(entryOf("C:\\" + name));
            table.selection.back() = ENTRY_SELECTED;
        }
        // The marks are written straight into selection, so the count is set by hand to agree with
        // them: three names give 3.
        table.selectedCount = static_cast<uint16_t>(names.size());
        return table;
    }
};

TEST_F(UtilityRunTest, EscDuringAFileFinishesItAndLeavesTheRestUnmarked) {
    makeDirectory("OUT");
    for (const char* name : {"ONE.TXT", "TWO.TXT", "THREE.TXT"}) write(name, textOf(9000));
    // Declared outside the callback so that it is still there for the checks after run returns.
    UtilityRunResult result;
    run({}, [&] {
        FileTable table = tableOf({"ONE.TXT", "TWO.TXT", "THREE.TXT"});
        frame().state.output_mode = MODE_COPY;
        harness.machine.keyboard.push(KEY_ESC); // typed while ONE.TXT is being copied
        result = runUtility(frame(), table, "C:\\", "C:\\OUT\\");
        // The mark shares its value with ENTRY_SELECTED, which tableOf sets, so the status bits
        // are masked out before they are compared.
        EXPECT_EQ(table.selection[0] & STATUS_SEARCH_MASK, STATUS_SEARCHED);
        EXPECT_EQ(table.selection[1] & STATUS_SEARCH_MASK, STATUS_NOT_SEARCHED);
        EXPECT_EQ(table.selection[2] & STATUS_SEARCH_MASK, STATUS_NOT_SEARCHED);
    });
    EXPECT_TRUE(result.stopped);
    // The file in hand counts as processed although the run was stopped: 1 of the 3 selected.
    EXPECT_EQ(result.processed, 1u);
    EXPECT_EQ(read("OUT/ONE.TXT"), read("ONE.TXT"));
    EXPECT_FALSE(exists("OUT/TWO.TXT"));
}

TEST_F(UtilityRunTest, FilesGoInDisplayOrderAndAStopAtAPromptLeavesTheFileUnmarked) {
    // Each file holds its own name as its contents.
    for (const char* name : {"A.TXT", "B.TXT", "C.TXT"}) write(name, name);
    std::vector<std::string> asked;
    // At each key wait, 12 characters of the newest screen are kept. They are the file name in the
    // prompt, so asked ends up as the order in which the files were prompted for.
    atEachKey = [&] { asked.push_back(shots.back().text(1, 32, 12)); };
    // The y answers the prompt for the first file and Esc the prompt for the second; no key is
    // left for a third.
    run({keyOf('y'), KEY_ESC}, [&] {
        FileTable table = tableOf({"A.TXT", "B.TXT", "C.TXT"});
        // The values are table indexes: entry 2 (C.TXT) comes first, then entry 0 (A.TXT), then
        // entry 1 (B.TXT). The marks stay in table order, so the first file processed is checked
        // at selection[2], not selection[0].
        table.displayOrder = {2, 0, 1};
        frame().state.output_mode = MODE_DELETE;
        const UtilityRunResult result = runUtility(frame(), table, "C:\\", "", true);
        EXPECT_TRUE(result.stopped);
        EXPECT_EQ(table.selection[2] & STATUS_SEARCH_MASK, STATUS_SEARCHED);
        EXPECT_EQ(table.selection[0] & STATUS_SEARCH_MASK, STATUS_NOT_SEARCHED);
    });
    // The names are padded to the 12 characters read. B.TXT is absent because the stop at A.TXT
    // ended the run before its turn.
    EXPECT_EQ(asked, (std::vector<std::string>{"C.TXT       ", "A.TXT       "}));
    EXPECT_FALSE(exists("C.TXT"));
    EXPECT_TRUE(exists("A.TXT"));
    EXPECT_TRUE(exists("B.TXT"));
}

// --- round trips through the real utilities ---

std::string readHost(const std::filesystem::path& path) {
    // Binary mode keeps CR LF pairs and control bytes as they are on disk. A path that cannot be
    // opened gives an empty string, not an error, so callers have to check for that themselves.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// An 8.3 name for any host file: F<n> and the first three letters of its extension.
std::string shortName(const std::filesystem::path& path, int n) {
    std::string extension = path.extension().string();
    // extension() keeps the dot, so ".docx" becomes ".doc" and, with n = 12, the result is
    // F12.DOC. For a lone dot, substr(1, 3) starts at the end of the string, which is allowed and
    // adds nothing.
    if (!extension.empty()) extension = "." + extension.substr(1, 3);
    // std::toupper is undefined for negative values other than EOF, so a char above 7Fh has to
    // pass through unsigned char first.
    for (char& ch : extension) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return "F" + std::to_string(n) + extension;
}

std::vector<std::filesystem::path> filesUnder(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files;
    // directory_iterator would throw for a directory that does not exist; here it counts as having
    // no files. Subdirectories are not entered.
    if (!std::filesystem::exists(directory)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        if (entry.is_regular_file() && entry.path().filename() != "README.md")
            files.push_back(entry.path());
    // Directory iteration has no fixed order. Sorting gives a file the same number, and so the
    // same short name, from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

bool isDisplayWrite(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    return name.find("DisplayWrite") != std::string::npos ||
           name.find("IBM_DCA") != std::string::npos;
}

TEST_F(UtilityRunTest, EverySampleAndCorpusFileComesBackByteForByte) {
    const std::filesystem::path source = RETKA_SOURCE_DIR;
    std::vector<std::filesystem::path> files = filesUnder(source / "samples");
    const auto corpus = filesUnder(source.parent_path() / "shared" / "corpus");
    files.insert(files.end(), corpus.begin(), corpus.end());
    // filesUnder returns an empty list for a missing directory, and the loop below would then pass
    // without testing a file. This minimum prevents that.
    ASSERT_GE(files.size(), 7u);
    makeDirectory("CMP");
    makeDirectory("OUT");
    int n = 0;
    for (const auto& path : files) {
        SCOPED_TRACE(path.filename().string());
        // The number keeps the names apart even when two files have the same extension, and keeps
        // their .CMP names apart too. It advances before the test for an empty file, so a skipped
        // file leaves a gap.
        const std::string name = shortName(path, n++);
        const std::string original = readHost(path);
        if (original.empty()) continue; // empty files are not compressed
        write(name, original);
        run({}, [&] {
            frame().state.output_mode = MODE_COMPRESS;
            EXPECT_EQ(compressFile(frame(), fileIn("C:\\", name, "C:\\CMP\\")), UtilityEnd::Done);
            // For a name without an extension find returns npos and substr takes the whole name:
            // F5 gives F5.CMP.
            const std::string packed = name.substr(0, name.find('.')) + ".CMP";
            frame().state.output_mode = MODE_EXPAND;
            // Expansion goes to a directory of its own, so the comparison cannot read the source
            // file by mistake. It is given just the .CMP name, so finding OUT/F3.TXT afterwards
            // also shows that the extension was restored.
            EXPECT_EQ(expandFile(frame(), fileIn("C:\\CMP\\", packed, "C:\\OUT\\")),
                      UtilityEnd::Done);
        });
        EXPECT_EQ(read("OUT/" + name), original);
    }
}

// DisplayWrite documents compressed with the EBCDIC profile come back in EBCDIC: every byte
// as it was, except those the reading table does not tell apart (docs/formats.md).
TEST_F(UtilityRunTest, EbcdicDocumentsComeBackInEbcdic) {
    // A code is lost when going through both tables gives a different code. Where several EBCDIC
    // codes share one PC character, at most one of them can come back. The set is computed from
    // the tables themselves, so it follows any change to them.
    const std::set<uint8_t> lost = [] {
        std::set<uint8_t> bytes;
        // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would
        // never end.
        for (int b = 0; b < 256; ++b)
            if (PC_TO_EBCDIC[EBCDIC_TO_PC[b]] != b) bytes.insert(static_cast<uint8_t>(b));
        return bytes;
    }();
    // The other 183 of the 256 codes survive the round trip.
    EXPECT_EQ(lost.size(), 73u) << "docs/formats.md lists them";
    EXPECT_EQ(lost.count(0x15) + lost.count(0x06), 0u) << "DisplayWrite's NL and RNL come back";

    std::vector<std::filesystem::path> documents;
    const std::filesystem::path source = RETKA_SOURCE_DIR;
    for (const auto& path : filesUnder(source.parent_path() / "shared" / "corpus"))
        if (isDisplayWrite(path)) documents.push_back(path);
    // This fixture is added whether or not the corpus is there, so the loop has at least one
    // document.
    documents.push_back(source / "tests/fixtures/DW3.DOC");
    makeDirectory("CMP");
    makeDirectory("OUT");
    int n = 0;
    for (const auto& path : documents) {
        SCOPED_TRACE(path.filename().string());
        // n is already one further when the packed name is built below, hence the n - 1 there:
        // DW0.DOC goes with DW0.CMP.
        const std::string name = "DW" + std::to_string(n++) + ".DOC";
        const std::string original = readHost(path);
        ASSERT_FALSE(original.empty());
        write(name, original);
        run({}, [&] {
            frame().profile.diskFormat = DISK_EBCDIC;
            frame().profile.extension = "DOC";
            frame().state.output_mode = MODE_COMPRESS;
            EXPECT_EQ(compressFile(frame(), fileIn("C:\\", name, "C:\\CMP\\")), UtilityEnd::Done);
            frame().state.output_mode = MODE_EXPAND;
            EXPECT_EQ(expandFile(frame(), fileIn("C:\\CMP\\", "DW" + std::to_string(n - 1) + ".CMP",
                                                 "C:\\OUT\\")),
                      UtilityEnd::Done);
        });
        const std::string back = read("OUT/" + name);
        // The loop below indexes both strings by the original's length, so a difference in size
        // has to end the test here.
        ASSERT_EQ(back.size(), original.size());
        EXPECT_EQ(read("CMP/" + name.substr(0, name.find('.')) + ".CMP")[HEADER_CASE_FLAG] & 0x80,
                  0)
            << "the header says EBCDIC";
        size_t changed = 0;
        for (size_t i = 0; i < original.size(); ++i) {
            const auto was = static_cast<uint8_t>(original[i]);
            const auto is = static_cast<uint8_t>(back[i]);
            if (was == is) continue;
            ++changed;
            // A changed byte must be one of the lost codes, and must have become exactly what the
            // two tables make of it. Any other difference is damage.
            EXPECT_TRUE(lost.count(was)) << "byte " << i;
            EXPECT_EQ(is, PC_TO_EBCDIC[EBCDIC_TO_PC[was]]) << "byte " << i;
        }
        // Without a limit, a document made up largely of lost codes would pass the checks above.
        // For 1000 bytes, at most 249 may change.
        EXPECT_LT(changed, original.size() / 4);
    }
}

} // namespace
} // namespace retka::module
