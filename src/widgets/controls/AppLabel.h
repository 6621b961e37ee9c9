#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** A label in the base font that lets clicks through. One that edits on a click has to intercept them again. */
class AppLabel : public juce::Label
{
public:
    explicit AppLabel (const juce::String& componentName = {}, const juce::String& text = {});

protected:
    juce::TextEditor* createEditorComponent() override;
};

} // namespace cmn
