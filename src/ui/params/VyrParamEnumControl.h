#pragma once

#include "widgets/controls/AppComboBox.h"
#include "widgets/controls/MouseOverHighlights.h"

namespace vyr
{

/** A flat drop-down list that brightens while the pointer is anywhere over its editor. */
class VyrParamEnumControl : public cmn::AppComboBox
{
public:
    explicit VyrParamEnumControl (juce::Component& editor);

    /** When set, draws the whole control, and a click no longer opens the list. */
    std::function<void (juce::Graphics&, bool enabled, bool mouseOver, bool held)> customPainter;

    /** Closes any menu, and then shows the items in one at another component. */
    void showItemsMenu (juce::Component& target);

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void lookAndFeelChanged() override;

private:
    void openItemsMenu (juce::Component* target);
    void paintBackground (juce::Graphics&) const;
    void paintText (juce::Graphics&, juce::Rectangle<int> area) const;
    bool isLit() const { return isHighlighted() || isPopupActive(); }

    cmn::MouseOverHighlights editorHover;
};

} // namespace vyr
