#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** A combo box that lights up under the mouse. */
class AppComboBox : public juce::ComboBox
{
public:
    /** False from the moment the list opens, so that the box does not stay lit behind it. */
    bool isHighlighted() const noexcept { return mouseOver; }

    void mouseEnter (const juce::MouseEvent&) override { setHighlighted (true); }
    void mouseExit (const juce::MouseEvent&) override { setHighlighted (false); }

    void showPopup() override
    {
        setHighlighted (false);
        ComboBox::showPopup();
    }

protected:
    void setHighlighted (bool shouldBeHighlighted)
    {
        mouseOver = shouldBeHighlighted;
        repaint();
    }

private:
    bool mouseOver = false;
};

} // namespace cmn
