#include "app/CommandLineParser.h"

#include "base/FileURL.h"

namespace cmn
{

namespace
{
constexpr auto blanks = " \n\r\t";

juce::StringArray split (const juce::String& text, const char* separators, const char* quotes)
{
    auto pieces = juce::StringArray::fromTokens (text, separators, quotes);
    pieces.removeEmptyStrings();
    return pieces;
}

/** The value is empty unless something stands on both sides of an equals sign outside quotes. */
std::pair<juce::String, juce::String> splitNameAndValue (const juce::String& text)
{
    const auto pieces = split (text, "=", "\"'");

    if (pieces.size() < 2)
        return { text, {} };

    return { pieces[0], pieces.joinIntoString ({}, 1) };
}

/** Parsing drops quotes and outer blanks, so a path that has any travels as an address, with these escaped. */
juce::String makeToken (const juce::File& file)
{
    const auto& path = file.getFullPathName();

    if (! path.containsChar ('"') && path == path.trim())
        return path;

    return FileURL (file).getAddressText().replace ("\"", "%22").replace (" ", "%20").replace ("\t", "%09");
}

bool isLongOption (const juce::String& token)
{
    return token.startsWith ("--") && token.length() > juce::String ("--x").length();
}
} // namespace

using Result = CommandLineParser::Result;

Result CommandLineParser::parse (const juce::String& commandLine)
{
    return parseArguments (split (commandLine, blanks, "\""));
}

Result CommandLineParser::parseArguments (const juce::StringArray& tokens)
{
    for (Tokens rest (tokens.begin(), tokens.end()); ! rest.empty();)
    {
        const auto& token = rest.front();
        rest = rest.subspan (1);

        if (! isOption (token))
            arguments.add (token);
        else if (! arguments.isEmpty())
            return fail (Result::optionAfterArgument, token);
        else if (const auto result = parseOption (token, rest); result != Result::ok)
            return result;
    }

    return checkRequiredOptions();
}

juce::StringArray CommandLineParser::getOptionValues (int id) const
{
    return optionValues.contains (id) ? optionValues.at (id) : juce::StringArray();
}

juce::StringArray CommandLineParser::getPositionalArguments() const
{
    juce::StringArray plain;

    for (const auto& argument : arguments)
        plain.addIfNotAlreadyThere (argument.replaceCharacter ('"', ' ').trim());

    return plain;
}

bool CommandLineParser::isOption (const juce::String& token)
{
    return token.length() > 1 && token[0] == '-' && token != "--" && ! juce::CharacterFunctions::isDigit (token[1]);
}

juce::String CommandLineParser::joinWithAbsolutePaths (const juce::StringArray& arguments,
                                                       const juce::File& workingDirectory)
{
    juce::StringArray tokens;

    for (const auto& argument : arguments)
    {
        const auto token = isOption (argument) ? argument : makeToken (workingDirectory.getChildFile (argument));
        tokens.add (token.containsAnyOf (blanks) ? token.quoted() : token);
    }

    return tokens.joinIntoString (" ");
}

std::optional<int> CommandLineParser::findOption (const juce::String& name) const
{
    for (const auto& [id, option] : options)
        if (option.names.contains (name, true))
            return id;

    return std::nullopt;
}

Result CommandLineParser::parseOption (const juce::String& token, Tokens& following)
{
    const auto isLong = isLongOption (token);
    const auto [name, value] = splitNameAndValue (token.substring (isLong ? 2 : 1));

    if (isLong || name.length() == 1)
        return takeOption (name, value, &following);

    return value.isEmpty() ? parseLetterGroup (name) : fail (Result::valueAfterLetterGroup, name);
}

Result CommandLineParser::parseLetterGroup (const juce::String& letters)
{
    for (const auto letter : letters)
        if (const auto result = takeOption (juce::String::charToString (letter), {}, nullptr); result != Result::ok)
            return result;

    return Result::ok;
}

/** An option that lacks its value takes the next token of valueSource. With no source it goes without. */
Result CommandLineParser::takeOption (const juce::String& name, juce::String value, Tokens* valueSource)
{
    const auto id = findOption (name);

    if (! id.has_value())
        return fail (Result::unknownOption, name);

    if (options[*id].stopsParsing)
        return Result::stopped;

    if (options[*id].takesValue && value.isEmpty() && valueSource != nullptr)
    {
        if (valueSource->empty() || isOption (valueSource->front()))
            return fail (Result::missingValue, name);

        value = valueSource->front();
        *valueSource = valueSource->subspan (1);
    }

    optionValues[*id].add (value.unquoted());
    return Result::ok;
}

Result CommandLineParser::checkRequiredOptions()
{
    for (const auto& [id, option] : options)
    {
        if (! option.isRequired || optionValues.contains (id))
            continue;

        auto names = option.names;
        names.sort (false);

        for (auto& name : names)
            name = (name.length() > 1 ? "--" : "-") + name;

        return fail (Result::missingRequiredOption, names.joinIntoString (", "));
    }

    return Result::ok;
}

Result CommandLineParser::fail (Result result, const juce::String& text)
{
    errorText = text;
    return result;
}

} // namespace cmn
