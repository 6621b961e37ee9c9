#pragma once

#include "base/FileURL.h"

#include <functional>

namespace vyr
{

/** The dialogs with which the file manager asks the user, so that its work can be tested without a display.

    The answers arrive later, on the message thread, and never once the dialogs object has gone. Message thread.
*/
class PresetFileDialogs
{
public:
    struct Choice
    {
        bool open = true;
        juce::String title;

        /** Display names and patterns as pairs separated by "|", ending with "||". */
        juce::String filter;

        /** A folder, or a file in the folder to propose. */
        juce::File start;
    };

    /** Receives the chosen file, or an empty address when the user has cancelled. */
    using ChoiceCallback = std::function<void (const cmn::FileURL&)>;

    /** Receives 1 for the first button, 0 for anything else. */
    using QuestionCallback = std::function<void (int)>;

    virtual ~PresetFileDialogs() = default;

    /** A new choice closes the previous one, whose callback then never runs. Saving asks before replacing a file. */
    virtual void chooseFile (const Choice&, ChoiceCallback) = 0;

    virtual void askQuestion (const juce::String& title, const juce::String& text, const juce::StringArray& buttons,
                              QuestionCallback) = 0;

    /** JUCE's own file chooser and alert window. */
    static std::unique_ptr<PresetFileDialogs> createDefault();
};

} // namespace vyr
