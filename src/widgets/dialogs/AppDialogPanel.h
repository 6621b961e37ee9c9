#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** The content of a dialog that works out its own height, with a row of buttons under it if it adds any. */
class AppDialogPanel : public juce::Component, public juce::Button::Listener
{
public:
    explicit AppDialogPanel (const juce::String& componentName) : Component (componentName) {}

    /** The panel owns the button and listens to it. */
    juce::TextButton* addButton (const juce::String& text);

    /** Places everything, and returns the size that this takes. It is wider than asked if the buttons need that. */
    juce::Rectangle<int> layoutPanel (int width);
    void fitToContent();

    /** Closes the dialog that holds the panel, with the result 0. */
    void closeDialog();

    void resized() override { layoutPanel (getWidth()); }

protected:
    virtual int getDialogWidth() const { return defaultWidth; }

    /** Places all but the button row, and returns the size that this takes. */
    virtual juce::Rectangle<int> layoutContent (int width) { return { width, 0 }; }

private:
    static constexpr int defaultWidth = 300;

    juce::OwnedArray<juce::TextButton> buttons;
};

} // namespace cmn
