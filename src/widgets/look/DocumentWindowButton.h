#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** The close, minimise or maximise button of a title bar that we draw ourselves. */
class DocumentWindowButton final : public juce::Button
{
public:
    DocumentWindowButton (const juce::String& name, juce::Colour highlight, juce::Path normal, juce::Path toggled);

    /** Null unless the type is one of juce::DocumentWindow::TitleBarButtons. */
    static std::unique_ptr<DocumentWindowButton> create (int buttonType, juce::Colour closeHighlight);

private:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    juce::Colour getShapeColour (bool highlighted, bool down) const;

    const juce::Colour highlightColour;
    const juce::Path normalShape, toggledShape;
};

} // namespace cmn
