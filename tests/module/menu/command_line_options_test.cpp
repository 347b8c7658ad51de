// The command tail taken apart: option letters and their values in either case, the quoted
// text with its doubled quotes and its cut, and which word is the path.
#include "module/menu/command_line_options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace retka::module {
namespace {

// Every part the tail set, in one line, so that a table can say what it expects.
std::string describe(const CommandLineOptions& o) {
    std::ostringstream out;
    if (o.allSubdirectories) out << " A";
    if (o.exactness) out << " E" << static_cast<int>(*o.exactness);
    if (o.output) {
        out << " V" << int{o.output->item} << ':' << int{o.output->outputMode} << '/'
            << int{o.output->exportKind};
    }
    if (o.filterMode) out << " F" << int{*o.filterMode};
    switch (o.range.kind) {
    case RangeKind::NotGiven: break;
    case RangeKind::Lines: out << " C" << int{o.range.lines} << '[' << o.range.digits << ']'; break;
    case RangeKind::Delimited: out << " D" << static_cast<char>(o.range.delimiter); break;
    case RangeKind::IndexOnly: out << " I"; break;
    }
    if (!o.outputFile.empty()) out << " O=" << o.outputFile;
    if (o.append) out << " +";
    if (o.text) out << " T=" << *o.text;
    if (o.path) out << " P=" << *o.path;
    return out.str();
}

struct Case {
    const char* tail;
    const char* parts;
};

void expectParts(const Case* begin, const Case* end) {
    for (const Case* c = begin; c != end; ++c) {
        EXPECT_EQ(describe(parseCommandTail(c->tail)), c->parts) << "tail: [" << c->tail << "]";
    }
}

TEST(CommandTail, EachOptionAndItsValues) {
    // clang-format off
    const Case cases[] = {
        {"",             ""},
        {" /A",          " A"},
        {" /EU",         " E0"},
        {" /EA",         " E1"},
        {" /EJ",         " E2"},
        {" /EX",         ""},           // not a level: the option does nothing
        {" /E",          ""},
        {" /VV",         " V0:1/0"},    // item : output mode / export kind
        {" /VW",         " V1:3/2"},
        {" /VP",         " V2:3/4"},
        {" /VS",         " V3:2/0"},
        {" /VB",         " V4:0/0"},
        {" /VQ",         ""},
        {" /FT",         " F0"},
        {" /FA",         " F1"},
        {" /FW",         " F2"},
        {" /C5",         " C5[5]"},
        {" /C05",        " C5[05]"},    // both digits kept for display
        {" /C12",        " C12[12]"},
        {" /C123",       " C12[12]"},   // two digits at most
        {" /CX",         ""},
        {" /CD#",        " D#"},
        {" /CD",         " D|"},        // no character: the bar
        {" /CD /VS",     " V3:2/0 D|"},
        {" /CI",         " I"},
        {" /C3 /CI",     " I"},         // the last range wins
        {" /O OUT.QVD",  " O=OUT.QVD"},
        {" /OOUT.QVD",   " O=OUT.QVD"},
        {" /O /VS",      " V3:2/0"},    // an option is no file name
        {" /+",          " +"},
        {" /VW/EA/A",    " A E1 V1:3/2"}, // options need no blank between them
        {" /Q /A",       " A"},         // an unknown option is passed over
    };
    // clang-format on
    expectParts(std::begin(cases), std::end(cases));
}

TEST(CommandTail, LettersInEitherCaseSelectTheSameValue) {
    const std::pair<const char*, const char*> pairs[] = {
        {" /VW", " /vw"},   {" /VW", " /vW"}, {" /EA", " /ea"}, {" /FT", " /ft"},
        {" /CD|", " /cd|"}, {" /CI", " /ci"}, {" /A", " /a"},   {" /O X.QVD", " /o X.QVD"},
    };
    for (const auto& [upper, lower] : pairs) {
        const std::string expected = describe(parseCommandTail(upper));
        EXPECT_FALSE(expected.empty()) << upper;
        EXPECT_EQ(describe(parseCommandTail(lower)), expected) << lower;
    }
}

TEST(CommandTail, QuotedTextDoubledQuotesControlCharactersAndTheCut) {
    // clang-format off
    const Case cases[] = {
        {" \"garden tools\"",                      " T=garden tools"},
        {" \"say \"\"hi\"\"\"",                    " T=say \"hi\""},
        {" \"\"\"\"",                              " T=\""},
        {" \"a\x01" "b\x1B" "c\x1C" "d\"",         " T=abc\x1C" "d"}, // below 1Ch dropped
        {" \"abcdefghijklmnopqrstuvwxyz\"",        " T=abcdefghijklmnopqrst"},
        {" \"abcdefghijklmnopqrstuvwxyz\" C:\\D",  " T=abcdefghijklmnopqrst P=C:\\D"},
        {" \"\"",                                  ""},   // an empty text is no text
        {" \"first\" \"second\"",                  " T=first"},
        {" \"open to the end C:\\DOCS",            " T=open to the end C:\\D"},
        {" /VS\"word\"",                           " V3:2/0 T=word"},
    };
    // clang-format on
    expectParts(std::begin(cases), std::end(cases));
}

// What was not acted on is kept for a run that has nobody to show it to.
TEST(CommandTail, OptionsNotUnderstoodAndATextCutAreNoted) {
    struct Noted {
        const char* tail;
        std::vector<std::string> notUnderstood;
        bool textCut;
    };
    // clang-format off
    const Noted cases[] = {
        {" /VW /EA /FT /C12 /CD# /CI /O X.QVD /+ /A \"word\"", {},              false},
        {" /Q /X /EX \"word\"",                                {"/Q", "/X", "/EX"}, false},
        {" /VX/C123 /C /O",                                    {"/VX", "/C123", "/C", "/O"}, false},
        {" /VWX/EA",                                           {"/VWX"},        false},
        {" \"abcdefghijklmnopqrst\"",                          {},              false},
        {" \"abcdefghijklmnopqrstu\"",                         {},              true},
    };
    // clang-format on
    for (const Noted& c : cases) {
        SCOPED_TRACE(c.tail);
        const CommandLineOptions options = parseCommandTail(c.tail);
        EXPECT_EQ(options.notUnderstood, c.notUnderstood);
        EXPECT_EQ(options.textCut, c.textCut);
    }
}

TEST(CommandTail, PathIsTheFirstWordAfterABlankThatIsNeitherOptionNorText) {
    // clang-format off
    const Case cases[] = {
        {" C:\\DOCS",                      " P=C:\\DOCS"},
        {"C:\\DOCS",                       " P=C:\\DOCS"},   // at the start of the tail
        {" docs\\sub",                     " P=docs\\sub"},  // as typed: upper-cased later
        {" C:\\DOCS D:\\OTHER",            " P=C:\\DOCS"},
        {" \"word\"C:\\DOCS",              " T=word"},       // no blank before it
        {" \"two words\" C:\\DOCS /VS",    " V3:2/0 T=two words P=C:\\DOCS"},
        {" /O OUT.QVD C:\\DOCS",           " O=OUT.QVD P=C:\\DOCS"},
    };
    // clang-format on
    expectParts(std::begin(cases), std::end(cases));
}

// The fields, the operator and the NEARBY window given from the shell.
std::string describeRequest(const CommandLineOptions& o) {
    std::ostringstream out;
    for (const CommandLineText& text : o.texts) out << " " << text.field << "=" << text.text;
    if (o.logicOperator) out << " L" << static_cast<int>(*o.logicOperator);
    if (o.proximity) {
        if (o.proximity->mode == ProximityMode::LineCount) {
            out << " W" << int{o.proximity->lineCount} << "[" << o.proximity->digits[0]
                << o.proximity->digits[1] << "]";
        } else {
            out << " WD" << static_cast<char>(o.proximity->delimiter);
        }
    }
    return out.str();
}

TEST(CommandTail, FurtherTextsFillTheFieldsInOrderAndGroup2AfterG) {
    // Operators by their internal codes: NEARBY 0, AND 2, NOT 4, OR 6.
    // clang-format off
    const Case cases[] = {
        {" \"one\"",                                     " 0=one"},
        {" \"a\" \"b\" \"c\" \"d\" \"e\"",                 " 0=a 1=b 2=c 3=d 4=e"},
        {" \"a\" \"b\" \"c\" \"d\" \"e\" \"f\" \"g\" \"h\" \"i\"", " 0=a 1=b 2=c 3=d 4=e 5=f 6=g 7=h"},
        {" \"\" \"a\"",                                  " 0=a"},          // as before
        {" \"a\" \"\" \"b\"",                            " 0=a 1= 2=b"},   // an empty field
        {" \"garden\" /G \"tools\"",                     " 0=garden 4=tools"},
        {" \"a\" \"b\" /G \"c\" \"d\"",                  " 0=a 1=b 4=c 5=d"},
        {" /G \"only\"",                                 " 4=only"},
        {" \"a\" \"b\" \"c\" \"d\" \"e\" /G \"f\"",        " 0=a 1=b 2=c 3=d 4=e 5=f"},
        {" \"a\" /G \"b\" /LA",                          " 0=a 4=b L2"},
        {" \"a\" /G \"b\" /LN",                          " 0=a 4=b L4"},
        {" \"a\" /G \"b\" /lo",                          " 0=a 4=b L6"},
        {" /LX",                                         ""},              // no operator
        {" \"a\" /G \"b\" /W",                           " 0=a 4=b L0 W5[05]"},
        {" \"a\" /G \"b\" /W3",                          " 0=a 4=b L0 W3[3 ]"},
        {" \"a\" /G \"b\" /W12",                         " 0=a 4=b L0 W12[12]"},
        {" \"a\" /G \"b\" /W123",                        " 0=a 4=b L0 W12[12]"},
        {" \"a\" /G \"b\" /WD#",                         " 0=a 4=b L0 WD#"},
        {" \"a\" /G \"b\" /wd",                          " 0=a 4=b L0 WD|"},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(describeRequest(parseCommandTail(c.tail)), c.parts) << "tail: [" << c.tail << "]";
    }
    // Today's tails mean what they meant: the first text alone is the search text.
    EXPECT_EQ(describe(parseCommandTail(" \"first\" \"second\"")), " T=first");
}

} // namespace
} // namespace retka::module
