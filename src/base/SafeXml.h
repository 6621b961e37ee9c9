#pragma once

#include <juce_core/juce_core.h>

namespace cmn
{

/** Reads XML that the program wrote itself and that damage on disk may have changed since. Any thread.

    JUCE's parser never returns from a processing instruction inside an element when text follows it (which a tag or
    reference of another form can lead it to read as text), and reads past
    the end of a text that stops in a hexadecimal character reference; JUCE's writer, on one line, dereferences null
    for an element that follows text and has a long list of attributes. The program writes none of these, nor a
    document type (whose entities JUCE expands from files beside the one it reads), so text holding any of them is
    refused whole.
*/
struct SafeXml
{
    /** True for text in which no element begins, and for text without the shapes above; anything else is damaged. */
    static bool canParse (const juce::String& text);

    /** Like juce::parseXML, but null for text that canParse refuses. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

    /** The file's document element when its tag is the one asked for, and the file plain UTF-8 that canParse takes. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::File& file, juce::StringRef requiredTag);

    /** The text of a file for parse: null unless it is plain UTF-8, and without the byte-order mark JUCE passes over
        or one zero byte at the end, where some files mark it. */
    static std::optional<juce::String> readText (const juce::File& file);
};

} // namespace cmn
