#include "base/SafeXml.h"

#include "base/StringUtils.h"

namespace cmn
{

namespace
{
bool isHexDigit (char c) noexcept
{
    return juce::CharacterFunctions::getHexDigitValue (static_cast<juce::juce_wchar> (c)) >= 0;
}

/** Whether the digits after a prefix of the text end in a semicolon, at most so many of them. */
bool isWholeNumber (std::string_view text, size_t prefix, size_t maxDigits, bool (*isDigit) (char) noexcept) noexcept
{
    size_t digits = 0;

    while (prefix + digits < text.size() && digits <= maxDigits && isDigit (text[prefix + digits]))
        ++digits;

    return digits > 0 && digits <= maxDigits && prefix + digits < text.size() && text[prefix + digits] == ';';
}

bool isDecimalDigit (char c) noexcept
{
    return c >= '0' && c <= '9';
}

/** Whether the '&' at the start begins one of the references the program writes. Any other name up to the next ';'
    is taken by JUCE whatever it holds, markup too, and what follows it can then hold it in a loop. */
bool isKnownReference (std::string_view text) noexcept
{
    const auto startsWith = [&] (std::string_view name)
    {
        return text.size() >= name.size()
               && std::equal (name.begin(), name.end(), text.begin(),
                              [] (char a, char b) { return a == juce::CharacterFunctions::toLowerCase (b); });
    };

    return startsWith ("&amp;") || startsWith ("&quot;") || startsWith ("&apos;") || startsWith ("&lt;")
           || startsWith ("&gt;") || (startsWith ("&#x") && isWholeNumber (text, 3, 6, isHexDigit))
           || (startsWith ("&#") && isWholeNumber (text, 2, 7, isDecimalDigit));
}

bool isNameChar (char c) noexcept
{
    return juce::CharacterFunctions::isLetterOrDigit (c) || c == '_' || c == '-' || c == ':' || c == '.'
           || static_cast<unsigned char> (c) >= 0x80;
}

/** Just past the end of the start or end tag at the position, or npos unless it has the strict form the program
    writes: a name right after the '<' and name="value" pairs, whose values hold no '<' and no broken reference.
    Where JUCE's parser recovers from a tag of another form, it reads what follows in ways this check cannot follow. */
size_t skipTag (std::string_view markup, size_t at) noexcept
{
    const auto skipName = [&]
    {
        const auto start = at;

        while (at < markup.size() && isNameChar (markup[at]))
            ++at;

        return at > start;
    };
    const auto skipSpace = [&]
    {
        while (at < markup.size() && juce::CharacterFunctions::isWhitespace (markup[at]))
            ++at;
    };

    at += markup.substr (at).starts_with ("</") ? 2 : 1;

    if (! skipName())
        return std::string_view::npos;

    for (;;)
    {
        skipSpace();
        const auto rest = markup.substr (at);

        if (rest.starts_with (">"))
            return at + 1;

        if (rest.starts_with ("/>"))
            return at + 2;

        if (! skipName())
            return std::string_view::npos;

        skipSpace();

        if (at >= markup.size() || markup[at] != '=')
            return std::string_view::npos;

        ++at;
        skipSpace();

        if (at >= markup.size() || (markup[at] != '"' && markup[at] != '\''))
            return std::string_view::npos;

        const auto close = markup.find (markup[at], at + 1);

        if (close == std::string_view::npos)
            return std::string_view::npos;

        const auto value = markup.substr (at + 1, close - at - 1);

        if (value.find ('<') != std::string_view::npos)
            return std::string_view::npos;

        for (auto entity = value.find ('&'); entity != std::string_view::npos; entity = value.find ('&', entity + 1))
            if (! isKnownReference (value.substr (entity)))
                return std::string_view::npos;

        at = close + 1;
    }
}
} // namespace

bool SafeXml::canParse (const juce::String& text)
{
    // JUCE's parser skips the same white space before it looks for an element.
    const auto trimmed = text.trimStart();

    if (! trimmed.startsWithChar ('<'))
        return true;

    const std::string_view markup (trimmed.toRawUTF8(), trimmed.getNumBytesAsUTF8());
    // Past the end of a section, or npos when it has none.
    const auto skipPast = [&] (size_t from, std::string_view end)
    {
        const auto found = markup.find (end, from);
        return found == std::string_view::npos ? found : found + end.size();
    };

    // Whether an element would follow text among its siblings.
    bool afterText = false;

    for (size_t at = 0; at < markup.size();)
    {
        const auto rest = markup.substr (at);

        if (rest[0] == '&' && ! isKnownReference (rest))
            return false;

        if (rest[0] != '<')
        {
            afterText = afterText || ! juce::CharacterFunctions::isWhitespace (rest[0]);
            ++at;
        }
        else if (rest.starts_with ("<?"))
        {
            if (at != 0)
                return false;

            at = skipPast (at + 2, "?>");
        }
        else if (rest.starts_with ("<!--"))
        {
            at = skipPast (at + 4, "-->");
        }
        else if (rest.starts_with ("<![CDATA["))
        {
            at = skipPast (at + 9, "]]>");
            afterText = true;
        }
        else if (rest.starts_with ("<!") || (afterText && ! rest.starts_with ("</")))
        {
            return false;
        }
        else
        {
            at = skipTag (markup, at);
            afterText = false;
        }

        if (at == std::string_view::npos)
            return false;
    }

    return true;
}

std::unique_ptr<juce::XmlElement> SafeXml::parse (const juce::String& text)
{
    return canParse (text) ? juce::parseXML (text) : nullptr;
}

std::unique_ptr<juce::XmlElement> SafeXml::parse (const juce::File& file, juce::StringRef requiredTag)
{
    const auto text = readText (file);
    return text.has_value() && canParse (*text) ? juce::parseXMLIfTagMatches (*text, requiredTag) : nullptr;
}

std::optional<juce::String> SafeXml::readText (const juce::File& file)
{
    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes))
        return std::nullopt;

    std::string_view text (static_cast<const char*> (bytes.getData()), bytes.getSize());

    if (text.starts_with ("\xef\xbb\xbf"))
        text.remove_prefix (3);

    if (text.ends_with ('\0'))
        text.remove_suffix (1);

    if (! StringUtils::isPlainUtf8 (text))
        return std::nullopt;

    return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
}

} // namespace cmn
