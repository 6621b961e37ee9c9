#pragma once

#include <juce_core/juce_core.h>

#include <map>
#include <optional>
#include <span>

namespace cmn
{

/** Splits one command line into options, which come first, and positional arguments.

    An option is "--name", "--name=value", "--name value", the same with one dash and one letter, or a group of letters
    behind one dash. Names are matched without regard to case.
*/
class CommandLineParser
{
public:
    enum class Result
    {
        ok = 0,
        unknownOption = 1,
        missingValue = 2,
        optionAfterArgument = 4,
        valueAfterLetterGroup = 8,
        missingRequiredOption = 22,
        stopped = 50
    };

    struct Option
    {
        juce::StringArray names;
        bool takesValue = false;
        bool isRequired = false;
        bool stopsParsing = false; ///< As a request for help does.
    };

    void addOption (int id, const Option& option) { options[id] = option; }
    bool hasOption (const juce::String& name) const { return findOption (name).has_value(); }

    /** Blanks separate tokens, except between double quotes. A failure stops at once and keeps what was recorded. */
    Result parse (const juce::String& commandLine);
    Result parseArguments (const juce::StringArray& tokens);

    /** The token or name that made parsing fail. */
    const juce::String& getErrorText() const noexcept { return errorText; }

    /** One entry for each occurrence, empty where it had no value. */
    juce::StringArray getOptionValues (int id) const;

    /** The positional arguments as they were given, quotes included; an index out of range gives an empty text. */
    int getNumArguments() const noexcept { return arguments.size(); }
    juce::String getArgument (int index) const { return arguments[index]; }

    /** Without their quotes, and each of them once. */
    juce::StringArray getPositionalArguments() const;

    static bool isOption (const juce::String& token);

    /** A command line that means the same in a process with another working directory. Read its arguments
        through FileURL. */
    static juce::String joinWithAbsolutePaths (const juce::StringArray& arguments, const juce::File& workingDirectory);

private:
    using Tokens = std::span<const juce::String>;

    std::optional<int> findOption (const juce::String& name) const;
    Result parseOption (const juce::String& token, Tokens& following);
    Result parseLetterGroup (const juce::String& letters);
    Result takeOption (const juce::String& name, juce::String value, Tokens* valueSource);
    Result checkRequiredOptions();
    Result fail (Result, const juce::String& text);

    std::map<int, Option> options;
    std::map<int, juce::StringArray> optionValues;
    juce::StringArray arguments;
    juce::String errorText;
};

} // namespace cmn
