// UTF-8 text files: the validator's verdict, the in-place conversion with its state across
// block ends, and the scan of a real file: the same finds and lines as the text in the PC's
// own code page.
#include "module/search/formats/utf8_text.h"
#include "module/search/matcher.h"
#include "platform/code_page_437.h"
#include "tests/module/search/file_scan_fixture.h"
#include "tests/module/search/find_recorder.h"

#include <gtest/gtest.h>

namespace retka::module {
namespace {

using testing::printable;
using testing::requestOf;

std::span<const uint8_t> bytesOf(const std::string& text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

TEST(Utf8Validator, TakesWellFormedTextWithAMultiByteCharacterOnly) {
    struct Case {
        std::string bytes;
        bool utf8;
    };
    // clang-format off
    const Case cases[] = {
        {"plain ascii\r\n",               false}, // nothing to convert: read as today
        {"caf\xC3\xA9\n",                 true},
        {"\xE2\x94\x80\xE2\x94\x82",      true},  // box drawing
        {"\xF0\x9F\x98\x80",              true},  // outside the basic plane
        {"caf\x82",                       false}, // a PC file
        {"\xC3",                          false}, // cut at the end of the file
        {"\xC3\x28",                      false}, // a lead without its continuation
        {"\xA9",                          false}, // a continuation without a lead
        {"\xC0\xAF",                      false}, // overlong "/"
        {"\xE0\x80\xAF",                  false}, // overlong, three bytes
        {"\xF0\x80\x80\xAF",              false}, // overlong, four bytes
        {"\xED\xA0\x80",                  false}, // a surrogate
        {"\xF4\x90\x80\x80",              false}, // past U+10FFFF
        {"\xF5\x80\x80\x80",              false},
        {std::string("\xC3\xA9\0x", 4),   false}, // NUL: a binary file
        {"\xEF\xBB\xBFtext",              true},  // byte order mark
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(printable(c.bytes));
        // Fed whole and a byte at a time, the verdict is the same.
        Utf8Validator whole;
        whole.feed(bytesOf(c.bytes));
        EXPECT_EQ(whole.isUtf8Text(), c.utf8);
        Utf8Validator bytewise;
        for (size_t i = 0; i < c.bytes.size(); ++i) bytewise.feed(bytesOf(c.bytes.substr(i, 1)));
        EXPECT_EQ(bytewise.isUtf8Text(), c.utf8);
    }
}

// Past the word at a time stretch, and at every offset of the 32- and 64-byte ones.
TEST(Utf8Validator, FindsAHighByteOrNulPastTheWordAtATimeStretch) {
    for (size_t at = 0; at < 140; ++at) {
        std::string text(140, 'a');
        text[at] = '\xA9';
        Utf8Validator validator;
        EXPECT_FALSE(validator.feed(bytesOf(text))) << "stray continuation at " << at;
        text[at] = '\0';
        Utf8Validator nul;
        EXPECT_FALSE(nul.feed(bytesOf(text))) << "NUL at " << at;
    }
}

std::string withoutFillers(const std::string& text) {
    std::string out;
    for (char ch : text)
        if (ch != '\0') out += ch;
    return out;
}

constexpr char STAND_IN = static_cast<char>(platform::CP437_STAND_IN);

struct ConversionCase {
    std::string utf8;
    std::string pc; // one byte per byte of the UTF-8 text
};

// clang-format off
const ConversionCase CONVERSIONS[] = {
    {"plain\r\n",                        "plain\r\n"},
    {"caf\xC3\xA9",                      std::string("caf\0\x82", 5)},                  // é
    {"\xC3\x9C" "ber",                   std::string("\0\x9A" "ber", 5)},               // Ü
    {"\xE2\x95\x94\xE2\x95\x90",         std::string("\0\0\xC9\0\0\xCD", 6)},           // ╔═
    {"\xE2\x96\x91\xCF\x80",             std::string("\0\0\xB0\0\xE3", 5)},             // ░π
    {"\xE2\x98\xBA",                     std::string("\0\0\x01", 3)},                   // ☺
    {"\xE2\x82\xAC",                     std::string("\0\0", 2) + STAND_IN},            // €
    {"\xF0\x9F\x98\x80!",                std::string("\0\0\0", 3) + STAND_IN + "!"},    // emoji
    {"\xE2\x97\x99\xE2\x99\xAA",         std::string("\0\0", 2) + STAND_IN +           // ◙♪ are
                                         std::string("\0\0", 2) + STAND_IN},           // LF, CR
    {"\xEF\xBB\xBFhi",                   std::string("\0\0\0hi", 5)},                   // BOM
    {"line\xC3\xA9\r\nnext\xC3\xA9\n",   std::string("line\0\x82\r\nnext\0\x82\n", 15)},
    {"\xA9x\xC3y",                       STAND_IN + std::string("x\0y", 3)}, // broken
};
// clang-format on

TEST(Utf8Conversion, EachCharacterBecomesItsPcByteAtItsLastByte) {
    for (const ConversionCase& c : CONVERSIONS) {
        SCOPED_TRACE(printable(c.utf8));
        std::string text = c.utf8;
        ConverterState state;
        convertUtf8Block(state, {reinterpret_cast<uint8_t*>(text.data()), text.size()});
        EXPECT_EQ(printable(text), printable(c.pc));
    }
}

TEST(Utf8Conversion, ACharacterAtEveryOffsetOfTheVectorStretches) {
    for (size_t at = 0; at + 2 <= 140; ++at) {
        std::string text(140, 'a');
        text.replace(at, 2, "\xC3\xA9"); // é
        std::string expected = text;
        expected.replace(at, 2, std::string("\0\x82", 2));
        std::vector<uint8_t> block(text.begin(), text.end());
        ConverterState state;
        convertUtf8Block(state, block);
        EXPECT_EQ(std::string(block.begin(), block.end()), expected) << "at " << at;
        Utf8Validator validator;
        EXPECT_TRUE(validator.feed(bytesOf(text)) && validator.isUtf8Text()) << "at " << at;
    }
}

TEST(Utf8Conversion, ACharacterCutByABlockEndComesOutTheSameEitherWay) {
    // The second part's state comes from the first part's end (a scan going forward) or from
    // the bytes before it on disk (a block read out of order): both give the same bytes.
    for (const ConversionCase& c : CONVERSIONS) {
        for (size_t cut = 0; cut <= c.utf8.size(); ++cut) {
            SCOPED_TRACE(::testing::Message() << printable(c.utf8) << " cut at " << cut);
            std::string first = c.utf8.substr(0, cut), second = c.utf8.substr(cut);
            ConverterState state;
            convertUtf8Block(state, {reinterpret_cast<uint8_t*>(first.data()), first.size()});
            const ConverterState looked = utf8StateAfter(
                bytesOf(c.utf8.substr(cut >= 3 ? cut - 3 : 0, std::min<size_t>(cut, 3))));
            std::string again = second;
            convertUtf8Block(state, {reinterpret_cast<uint8_t*>(second.data()), second.size()});
            EXPECT_EQ(printable(first + second), printable(c.pc));
            ConverterState fromDisk = looked;
            convertUtf8Block(fromDisk, {reinterpret_cast<uint8_t*>(again.data()), again.size()});
            EXPECT_EQ(printable(again), printable(second));
        }
    }
}

TEST(Utf8Conversion, EveryPcCharacterWrittenAsUtf8ComesBack) {
    // All but the glyphs of LF, VT, FF and CR, which would break lines the file never broke,
    // and the stand-in's own glyph.
    for (int ch = 0x01; ch <= 0xFF; ++ch) {
        const auto pc = static_cast<uint8_t>(ch);
        if (pc < 0x80 && pc >= 0x20) continue; // ASCII is itself already
        std::string text;
        platform::appendUtf8(text, platform::cp437Glyph(pc));
        ConverterState state;
        convertUtf8Block(state, {reinterpret_cast<uint8_t*>(text.data()), text.size()});
        const bool comesBack = !(pc >= 0x0A && pc <= 0x0D) && pc != platform::CP437_STAND_IN;
        EXPECT_EQ(printable(withoutFillers(text)),
                  printable(std::string(1, comesBack ? static_cast<char>(pc) : STAND_IN)))
            << "byte " << ch;
    }
}

// The same text twice: in UTF-8 and in code page 437.
const std::string UTF8_LETTER = "Dear Ren\xC3\xA9,\r\nthe caf\xC3\xA9 on the corner\r\n"
                                "\xE2\x94\x80\xE2\x94\x80 caf\xC3\xA9 cr\xC3\xA8me \xE2\x82\xAC"
                                "5\r\n"
                                "na\xC3\xAFve caf\xC3\xA9\n";
const std::string PC_LETTER = "Dear Ren\x82,\r\nthe caf\x82 on the corner\r\n"
                              "\xC4\xC4 caf\x82 cr\x8Ame ?5\r\n"
                              "na\x8Bve caf\x82\n";

class Utf8FileScanTest : public FileScanTest {};

TEST_F(Utf8FileScanTest, AUtf8FileReadsAsItsPcCharactersAtEveryBlockCut) {
    for (const std::string& lead : {std::string(), std::string(200, 'x')}) {
        // With 200 ASCII bytes first, the verdict comes blocks into the file.
        SCOPED_TRACE(lead.empty() ? "non-ASCII at once" : "non-ASCII after 13 blocks");
        FileScan scan(frame());
        ASSERT_EQ(scan.start(setupFor("LETTER.TXT", lead + UTF8_LETTER)), ScanStart::Ready);
        std::string text = withoutFillers(textOf(scan));
        std::string expected = lead + PC_LETTER;
        expected[expected.find('?')] = STAND_IN;
        EXPECT_EQ(printable(text), printable(expected));
        EXPECT_EQ(scan.conventions().controlMode, CONTROL_CONVERTED) << "fillers hidden";

        // Each block again, out of order from the last: the same bytes.
        std::string backwards;
        for (int64_t block = scan.lastBlock(); block >= 0; --block) {
            scan.gotoBlock(static_cast<uint32_t>(block));
            const BlockView view = scan.current();
            backwards.insert(0, reinterpret_cast<const char*>(view.buffer + view.begin),
                             view.end - view.begin);
        }
        EXPECT_EQ(printable(withoutFillers(backwards)), printable(expected));
    }
}

TEST_F(Utf8FileScanTest, FilesThatAreNotUtf8ReadAsToday) {
    const std::string cases[] = {PC_LETTER, "plain text\r\n", "caf\xC3\xA9 and \x82"};
    for (const std::string& file : cases) {
        SCOPED_TRACE(printable(file));
        FileScan scan(frame());
        ASSERT_EQ(scan.start(setupFor("OTHER.TXT", file)), ScanStart::Ready);
        EXPECT_EQ(printable(textOf(scan)), printable(file));
        EXPECT_EQ(scan.conventions().controlMode, CONTROL_SHOWN);
    }
}

// Buffers of 1,023-byte blocks: each file lies whole in its first block, and is judged from
// the bytes read into it.
class Utf8OneBlockTest : public FileScanTest {
protected:
    Utf8OneBlockTest() : FileScanTest(64) {}
};

TEST_F(Utf8OneBlockTest, AFileInOneBlockIsJudgedFromAllOfItsBytes) {
    std::string converted = PC_LETTER;
    converted[converted.find('?')] = STAND_IN;
    // The last case is UTF-8 up to a byte that no UTF-8 text holds, at its very end.
    const struct {
        std::string file, text;
        uint8_t controlMode;
    } cases[] = {
        {UTF8_LETTER, converted, CONTROL_CONVERTED},
        {PC_LETTER, PC_LETTER, CONTROL_SHOWN},
        {UTF8_LETTER + "\xFF", UTF8_LETTER + "\xFF", CONTROL_SHOWN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(printable(c.file));
        FileScan scan(frame());
        ASSERT_EQ(scan.start(setupFor("ONE.TXT", c.file)), ScanStart::Ready);
        ASSERT_EQ(scan.lastBlock(), 0u);
        EXPECT_EQ(printable(withoutFillers(textOf(scan))), printable(c.text));
        EXPECT_EQ(scan.conventions().controlMode, c.controlMode);
    }
}

// Blocks of 16,383 bytes: files of several hundred KiB, so that the verdict's look at the
// whole file takes several windows.
class Utf8LargeFileTest : public FileScanTest {
protected:
    Utf8LargeFileTest() : FileScanTest(1024) {}
};

TEST_F(Utf8LargeFileTest, TheVerdictSeesEveryByteOfTheFileLookedAtOrRead) {
    constexpr size_t SIZE = 400 * 1024;
    auto fileWith = [](size_t at, char byte) {
        std::string file = "caf\xC3\xA9 " + std::string(SIZE, 'x');
        if (at != 0) file[at] = byte;
        return file;
    };
    const struct {
        const char* what;
        std::string file;
        uint8_t controlMode;
    } cases[] = {
        {"UTF-8 throughout", fileWith(0, 0), CONTROL_CONVERTED},
        {"a PC byte far in", fileWith(SIZE - 5000, '\x82'), CONTROL_SHOWN},
        {"a NUL past the first window", fileWith(140 * 1024, '\0'), CONTROL_SHOWN},
        {"a cut sequence at the end", fileWith(SIZE + 5, '\xC3'), CONTROL_SHOWN},
    };
    // A read fault due long after the verdict has the file read instead of looked at.
    for (const bool read : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (read ? ", read" : ", looked at"));
            if (read) harness.machine.dos.setFileFaults("C:\\BIG.TXT", {.failReadAfter = 100000});
            FileScan scan(frame());
            ASSERT_EQ(scan.start(setupFor("BIG.TXT", c.file)), ScanStart::Ready);
            ASSERT_GT(scan.lastBlock(), 20u);
            EXPECT_EQ(scan.conventions().controlMode, c.controlMode);
            harness.machine.dos.close(scan.sourceHandle());
            harness.machine.dos.clearFaults();
        }
    }
}

// Every find as its hit count and line, whatever the file offsets.
class LineRecorder final : public FindSink {
public:
    FindAnswer find(const Find& find) override {
        events.push_back("find " + std::to_string(find.hitCount) + " line " +
                         std::to_string(find.first.position.line));
        return FindAnswer::Continue;
    }
    void endOfFile(ScanOutcome, uint32_t hitCount) override {
        events.push_back("hits " + std::to_string(hitCount));
    }
    std::vector<std::string> events;
};

TEST_F(Utf8FileScanTest, FindsAndLinesAreThoseOfTheSameTextInTheCodePage) {
    struct Case {
        std::vector<std::string> words;
        Exactness exactness;
    };
    const Case cases[] = {
        {{"caf\x82"}, Exactness::U},  {{"ren\x82"}, Exactness::U},
        {{"cr\x8Ame"}, Exactness::J}, {{"na\x8Bve"}, Exactness::U},
        {{"cafe"}, Exactness::A},     {{"\xC4\xC4 caf\x82"}, Exactness::U},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(printable(c.words[0]));
        const SearchRequest request = requestOf(c.words, {}, LogicOperator::And, c.exactness);
        std::vector<std::string> results[2];
        for (int i = 0; i < 2; ++i) {
            FileScan scan(frame());
            ASSERT_EQ(
                scan.start(setupFor(i == 0 ? "U.TXT" : "P.TXT", i == 0 ? UTF8_LETTER : PC_LETTER)),
                ScanStart::Ready);
            LineRecorder recorder;
            Matcher matcher;
            matcher.searchFile(request, scan, recorder);
            results[i] = recorder.events;
        }
        EXPECT_EQ(results[0], results[1]);
        EXPECT_GT(results[0].size(), 1u) << "the word is found";
    }
}

TEST_F(Utf8FileScanTest, AProfileThatHidesControlCodesStillFindsTheCharactersOfAUtf8File) {
    // The profile claims every file and converts none; its control mode 0 would pass over
    // bytes from 80h inside a word. The first non-ASCII byte comes blocks into the file, after
    // the matcher has started: from there the file reads as UTF-8 text.
    CurrentProfile hiding;
    hiding.displayControl = CONTROL_HIDDEN;
    const std::string file = std::string(100, 'x') + "\r\n" + UTF8_LETTER;
    std::vector<std::string> results[2];
    for (int i = 0; i < 2; ++i) {
        FileScan scan(frame());
        ScanSetup setup = setupFor("LETTER.TXT", file);
        if (i == 1) setup.reading.profile = &hiding;
        ASSERT_EQ(scan.start(setup), ScanStart::Ready);
        LineRecorder recorder;
        Matcher matcher;
        matcher.searchFile(requestOf({"caf\x82"}), scan, recorder);
        results[i] = recorder.events;
    }
    EXPECT_EQ(results[1], results[0]);
    EXPECT_EQ(results[0].back(), "hits 3");
}

} // namespace
} // namespace retka::module
