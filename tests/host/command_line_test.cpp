/*
 * Runs argument lists through parseCommandLine and compares the returned HostOptions with the
 * expected ones. The tests follow the split of one command line three ways: switches the host
 * keeps for itself, words passed on in the command tail, and a program with its arguments after
 * two dashes. Each call starts from its own list and no state passes between tests. A refused list
 * shows up as text in the error field, so accepted cases check that it is empty.
 */
#include "host/command_line.h"

#include <gtest/gtest.h>

namespace retka::host {
namespace {

// A word gets one blank in front, so a tail that isn't empty starts with a blank. A word holding
// blanks or quotes is wrapped in quotes with its inner quotes doubled: say "hi" now becomes "say
// ""hi"" now".
TEST(CommandLine, HostOptionsAreTakenAndTheRestGoesToTheModule) {
    struct Case {
        std::vector<std::string> arguments;
        bool nonResident, reduced;
        std::string tail;
        // Defaulted so that only the /SS rows need to name it; those rows also expect reduced to
        // stay false, which keeps /SS from being taken as /S.
        bool smallest = false;
    };
    const Case cases[] = {
        {{}, false, false, ""},
        {{"/N"}, true, false, ""},
        {{"/n", "/s"}, true, true, ""},
        {{"/SS"}, false, false, "", true},
        {{"/sS", "/N"}, true, false, "", true},
        {{"/SSS"}, false, false, " /SSS"}, // not qv's: the module's to refuse
        {{"/VW", "/EA", "garden tools", "C:\\DOCS"},
         false,
         false,
         " /VW /EA \"garden tools\" C:\\DOCS"},
        {{"say \"hi\" now"}, false, false, " \"say \"\"hi\"\" now\""},
        // Quotes the shell kept ('"word"', '"two words"') already mark the text.
        {{"/VS", "\"word\""}, false, false, " /VS \"word\""},
        {{"\"two words\""}, false, false, " \"two words\""},
        {{"\"say \"\"hi\"\"\""}, false, false, " \"say \"\"hi\"\"\""},
        {{"/VS", "", "C:\\"}, false, false, " /VS C:\\"}, // one blank between words
        {{"/N", "/A", "/CD|", "/O", "OUT.QVD", "/+"}, true, false, " /A /CD| /O OUT.QVD /+"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        HostOptions options = parseCommandLine(c.arguments);
        EXPECT_EQ(options.nonResident, c.nonResident);
        EXPECT_EQ(options.reducedBuild, c.reduced);
        EXPECT_EQ(options.smallestBuild, c.smallest);
        EXPECT_EQ(options.commandTail, c.tail);
        EXPECT_TRUE(options.error.empty());
    }
}

TEST(CommandLine, HelpIsQvsOwnAndRunsNothing) {
    HostOptions options = parseCommandLine({"/N", "--help"});
    EXPECT_TRUE(options.help);
    EXPECT_TRUE(options.commandTail.empty());
    EXPECT_FALSE(parseCommandLine({"/N", "/VS"}).help);
}

TEST(CommandLine, DriveMappingsNeedALetterFromCAndADirectory) {
    HostOptions good = parseCommandLine({"/D:e=/srv/docs", "/d:C=/home"});
    // ASSERT rather than EXPECT, because the lines below index both entries.
    ASSERT_EQ(good.drives.size(), 2u);
    EXPECT_EQ(good.drives[0].letter, 'E');
    EXPECT_EQ(good.drives[0].hostDirectory, "/srv/docs");
    EXPECT_EQ(good.drives[1].letter, 'C');
    EXPECT_TRUE(good.commandTail.empty());

    // In turn: a letter below C, no directory, no letter, two letters, and the bare switch.
    for (const char* bad : {"/D:A=/tmp", "/D:E", "/D:=/tmp", "/D:EE=/x", "/D"}) {
        EXPECT_FALSE(parseCommandLine({bad}).error.empty()) << bad;
    }
}

TEST(CommandLine, PrinterGoesToAFileOrACommandRunWithoutAShell) {
    HostOptions file = parseCommandLine({"/p:listing.prn", "/VP"});
    EXPECT_EQ(file.printerFile, "listing.prn");
    EXPECT_TRUE(file.printerCommand.empty());
    EXPECT_EQ(file.commandTail, " /VP") << "the module never sees the host's options";

    // The two blanks after lp must not give an empty argument, and the semicolon stays part of its
    // word.
    HostOptions command = parseCommandLine({"/PC:lp  -d office; rm x"});
    EXPECT_EQ(command.printerCommand, (std::vector<std::string>{"lp", "-d", "office;", "rm", "x"}))
        << "words, not a shell line";
    EXPECT_TRUE(command.printerFile.empty());

    HostOptions neither = parseCommandLine({"/N"});
    EXPECT_TRUE(neither.printerFile.empty()) << "PRN in the start directory";
    EXPECT_TRUE(neither.printerCommand.empty());
    // The last one holds only a blank, which splits into no words and so names no command.
    for (const char* bad : {"/P:", "/PC:", "/pc: "}) {
        EXPECT_FALSE(parseCommandLine({bad}).error.empty()) << bad;
    }
}

} // namespace
} // namespace retka::host

namespace retka::host {
namespace {

TEST(CommandLine, TheShellsUtf8ReachesTheModuleAsPcCharacters) {
    struct Case {
        std::string word;
        std::string tail;  // empty: refused
        std::string error; // part of the message
    };
    // Some literals are split because a hex escape takes in every hex digit after it: \x9C
    // followed directly by BER would swallow the B and the E.
    const Case cases[] = {
        {"\"caf\xC3\xA9\"", " \"caf\x82\"", ""},
        {"C:\\\xC3\x9C" "BER", " C:\\\x9A" "BER", ""},
        {"\xE2\x95\x94\xE2\x95\x90", " \xC9\xCD", ""},         // box drawing
        {"\"\xE2\x82\xAC" "5\"", "", "U+20AC is not in the PC character set"},
        {"\xF0\x9F\x98\x80", "", "U+1F600"},
        {"caf\xC3", "", "U+FFFD"},                              // not UTF-8
        {"\xE2\x96\xAC", "", "U+25AC"},                         // the stand-in's glyph
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        // /N leaves nothing in the tail, so the tail expected is that of the word alone.
        const HostOptions options = parseCommandLine({"/N", c.word});
        if (c.tail.empty()) {
            // A refused row has to give part of the message, since find succeeds on an empty
            // string whatever the error is.
            EXPECT_NE(options.error.find(c.error), std::string::npos) << options.error;
        } else {
            EXPECT_EQ(options.error, "");
            EXPECT_EQ(options.commandTail, c.tail);
        }
    }
    // Host paths stay as the shell gave them.
    const HostOptions mapped = parseCommandLine({"/D:E=/tmp/caf\xC3\xA9", "/P:\xE2\x82\xAC.prn"});
    EXPECT_EQ(mapped.error, "");
    EXPECT_EQ(mapped.drives.at(0).hostDirectory, "/tmp/caf\xC3\xA9");
    EXPECT_EQ(mapped.printerFile, "\xE2\x82\xAC.prn");
}

TEST(CommandLine, TheProgramAfterTwoDashesRunsResidentWithItsOwnArguments) {
    // Only the first two dashes divide the list; the second pair reaches the program, and "a b"
    // stays one argument without added quotes.
    HostOptions options = parseCommandLine({"/S", "/VS", "--", "vim", "/N", "--", "a b"});
    EXPECT_TRUE(options.error.empty());
    EXPECT_EQ(options.program, (std::vector<std::string>{"vim", "/N", "--", "a b"}));
    EXPECT_TRUE(options.reducedBuild);
    EXPECT_FALSE(options.nonResident) << "a /N after -- is the program's";
    EXPECT_EQ(options.commandTail, " /VS");
    EXPECT_FALSE(parseCommandLine({"--"}).error.empty()) << "no program named";
    EXPECT_FALSE(parseCommandLine({"/N", "--", "vim"}).error.empty()) << "/N runs no program";
}

} // namespace
} // namespace retka::host
