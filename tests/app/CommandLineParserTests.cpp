#include "app/CommandLineParser.h"

#include <gtest/gtest.h>

namespace
{
using cmn::CommandLineParser;
using enum CommandLineParser::Result;

enum OptionId
{
    output,
    verbose,
    help
};

CommandLineParser makeParser()
{
    CommandLineParser parser;
    parser.addOption (output, { .names = { "output", "o" }, .takesValue = true, .isRequired = true });
    parser.addOption (verbose, { .names = { "verbose", "v" } });
    parser.addOption (help, { .names = { "help", "h" }, .stopsParsing = true });
    return parser;
}
} // namespace

TEST (CommandLineParser, TellsWhatWentWrong)
{
    constexpr std::tuple<const char*, CommandLineParser::Result, const char*> cases[] {
        { "--Nope=1", unknownOption, "Nope" },
        { "-vx", unknownOption, "x" },
        { "--output=", unknownOption, "output=" },
        { "--output -v", missingValue, "output" },
        { "-o", missingValue, "o" },
        { "file -o x", optionAfterArgument, "-o" },
        { "-vo=x", valueAfterLetterGroup, "vo" },
        { "-v file", missingRequiredOption, "-o, --output" },
        { "-vh --nope", stopped, "" },
    };

    for (const auto& [commandLine, result, errorText] : cases)
    {
        auto parser = makeParser();
        EXPECT_EQ (parser.parse (commandLine), result) << commandLine;
        EXPECT_EQ (parser.getErrorText(), errorText) << commandLine;
    }
}

TEST (CommandLineParser, CollectsValuesAndArguments)
{
    auto parser = makeParser();
    ASSERT_EQ (parser.parse (R"( --OUTPUT=a=b -o='c=d' -vo --output "e f" -5 -- /a "/b c" "/a" )"), ok);

    EXPECT_EQ (parser.getOptionValues (output), juce::StringArray ("ab", "c=d", "", "e f"));
    EXPECT_EQ (parser.getOptionValues (verbose), juce::StringArray (""));
    EXPECT_EQ (parser.getPositionalArguments(), juce::StringArray ("-5", "--", "/a", "/b c"));

    // As stored, the quoted "/a" is another token than /a.
    EXPECT_EQ (parser.getNumArguments(), 5);
    EXPECT_EQ (parser.getArgument (3), "\"/b c\"");
    EXPECT_EQ (parser.getArgument (5), "");
    EXPECT_TRUE (parser.hasOption ("VERBOSE"));
    EXPECT_FALSE (parser.hasOption ("verb"));
}

TEST (CommandLineParser, PathsReachAnotherProcessUnchanged)
{
    const auto commandLine =
        CommandLineParser::joinWithAbsolutePaths ({ "-ov", "Ada's F#.wav", "../up", "/a\tb" }, { "/my music/new" });

    auto parser = makeParser();
    ASSERT_EQ (parser.parse (commandLine), ok);
    EXPECT_EQ (parser.getPositionalArguments(),
               juce::StringArray ("/my music/new/Ada's F#.wav", "/my music/up", "/a\tb"));
}
