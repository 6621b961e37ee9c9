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

    for (auto at = markup.find_first_of ("<&"); at != std::string_view::npos; at = markup.find_first_of ("<&", at + 1))
    {
        const auto rest = markup.substr (at);

        if (rest.starts_with ("<?") && at != 0)
            return false;

        if (rest.starts_with ("<!") && ! rest.starts_with ("<!--") && ! rest.starts_with ("<![CDATA["))
            return false;

        if (rest.starts_with ("&#x") && ! isWholeHexReference (rest))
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

    if (! StringUtils::isPlainUtf8 (text))
        return std::nullopt;

    if (text.starts_with ("\xef\xbb\xbf"))
        text.remove_prefix (3);

    return juce::String::fromUTF8 (text.data(), static_cast<int> (text.size()));
}

} // namespace cmn
