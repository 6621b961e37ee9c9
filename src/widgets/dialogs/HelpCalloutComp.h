#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** A few lines of help for a call-out, sized to fit them. */
class HelpCalloutComp final : public juce::Component
{
public:
    explicit HelpCalloutComp (const juce::String& text);

    void paint (juce::Graphics&) override;

private:
    juce::StringArray lines;
};

/** Shows help in a call-out that points at the target, if there is one. */
void showHelpCallout (const juce::String& title, const juce::String& text, const juce::Component* target);

} // namespace cmn
