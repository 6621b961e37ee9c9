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

/** Whether "&#x" at the start is followed by the digits and semicolon of a whole reference. */
bool isWholeHexReference (std::string_view text) noexcept
{
    constexpr size_t prefix = 3, maxDigits = 6;
    size_t digits = 0;

    while (prefix + digits < text.size() && digits <= maxDigits && isHexDigit (text[prefix + digits]))
        ++digits;

    return digits > 0 && digits <= maxDigits && prefix + digits < text.size() && text[prefix + digits] == ';';
}
} // namespace

bool SafeXml::canParse (const juce::String& text)
{
    // JUCE's parser skips the same white space before it looks for an element.
    const auto trimmed = text.trimStart();

    if (! trimmed.startsWithChar ('<'))
        return true;

    const std::string_view markup (trimmed.toRawUTF8(), trimmed.getNumBytesAsUTF8());
    const auto skipPast = [&] (size_t from, std::string_view end)
    {
        const auto found = markup.find (end, from);
        return found == std::string_view::npos ? markup.size() : found + end.size();
    };

    // Whether an element would follow text among its siblings.
    bool afterText = false;

    for (size_t at = 0; at < markup.size();)
    {
        const auto rest = markup.substr (at);

        if (rest.starts_with ("&#x") && ! isWholeHexReference (rest))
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

            at = skipPast (at, "?>");
        }
        else if (rest.starts_with ("<!--"))
        {
            at = skipPast (at, "-->");
        }
        else if (rest.starts_with ("<![CDATA["))
        {
            at = skipPast (at, "]]>");
            afterText = true;
        }
        else if (rest.starts_with ("<!") || (afterText && ! rest.starts_with ("</")))
        {
            return false;
        }
        else
        {
            // A tag, whose quoted values may hold a '>' of their own but never a '<', which the program escapes.
            for (++at; at < markup.size() && markup[at] != '>'; ++at)
            {
                if (markup[at] == '<')
                    return false;

                if (markup[at] == '"' || markup[at] == '\'')
                {
                    const auto close = markup.find (markup[at], at + 1);
                    const auto value = markup.substr (at, close == std::string_view::npos ? close : close - at);

                    if (value.find ('<') != std::string_view::npos)
                        return false;

                    for (auto entity = value.find ("&#x"); entity != std::string_view::npos;
                         entity = value.find ("&#x", entity + 1))
                        if (! isWholeHexReference (value.substr (entity)))
                            return false;

                    if (close == std::string_view::npos)
                        return true;

                    at = close;
                }
            }

            ++at;
            afterText = false;
        }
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

    if (! StringUtils::isPlainUtf8 (text))
        return std::nullopt;

    if (text.starts_with ("\xef\xbb\xbf"))
        text.remove_prefix (3);

    return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
}

} // namespace cmn
