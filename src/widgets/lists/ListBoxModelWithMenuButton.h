#pragma once

#include "widgets/lists/AppListBoxModel.h"

namespace cmn
{

/** A list model whose selected row carries a menu button at its right end. */
class ListBoxModelWithMenuButton : public AppListBoxModel
{
public:
    virtual juce::Rectangle<int> getMenuButtonBounds (juce::Rectangle<int> rowArea) const;

    /** Called on a later turn of the message loop than the click. */
    virtual void showRowMenu (int row, juce::Component::SafePointer<juce::Component> rowComponent) = 0;

    juce::Component* refreshComponentForRow (int row, bool selected, juce::Component* existing) override;

private:
    class ListBoxRowComponent;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ListBoxModelWithMenuButton)
};

} // namespace cmn
