#include "widgets/lists/AppStringListBox.h"

#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

AppStringListBox::AppStringListBox()
{
    setOutlineThickness (1);
    setRowHeight (textHeightUnits (1.5f));
    attachTo (*this);
}

const AppStringListBox::Item* AppStringListBox::getItem (int row) const
{
    return juce::isPositiveAndBelow (row, items.size()) ? &items[(size_t) row] : nullptr;
}

int AppStringListBox::getSelectedId() const
{
    const auto* item = getItem (getSelectedRow());
    return item != nullptr ? item->id : noId;
}

juce::String AppStringListBox::getTextForId (int id) const
{
    const auto item = std::ranges::find (items, id, &Item::id);
    return item != items.end() ? item->text : juce::String();
}

void AppStringListBox::selectDefaultItem()
{
    const juce::ScopedValueSetter<bool> notifying (notificationsEnabled, true);

    // Selecting the row past the last clears the selection.
    selectRow ((int) (std::ranges::find (items, noId, &Item::id) - items.begin()));
}

void AppStringListBox::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected,
                                         bool mouseOver)
{
    const auto* item = getItem (row);

    if (item == nullptr || item->text.isEmpty())
        return;

    constexpr int textMargin = 4;
    const auto& look = currentLookAndFeel();
    const juce::Rectangle<int> area (width, height);

    look.fillItemBackground (g, area, selected, mouseOver);
    g.setColour (look.textColour.withAlpha (isEnabled() ? 1.0f : 0.25f));
    g.setFont (look.baseFont);
    g.drawText (item->text, area.reduced (textMargin, 0), juce::Justification::centredLeft, true);
}

void AppStringListBox::selectedRowsChanged (int)
{
    if (notificationsEnabled)
        callListeners (*this, listeners, &Listener::selectionChanged, this);
}

void AppStringListBox::listBoxItemDoubleClicked (int row, const juce::MouseEvent& event)
{
    if (notificationsEnabled)
        callListeners (*this, listeners, &Listener::itemDoubleClicked, this, row, event);
}

} // namespace cmn
