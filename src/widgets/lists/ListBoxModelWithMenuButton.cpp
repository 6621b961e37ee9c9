#include "widgets/lists/ListBoxModelWithMenuButton.h"

#include "widgets/ComponentUtils.h"
#include "widgets/controls/ContextMenuButton.h"

namespace cmn
{

/** Lies over a row and leaves it every click but those on the button. */
class ListBoxModelWithMenuButton::ListBoxRowComponent final : public juce::Component
{
public:
    explicit ListBoxRowComponent (ListBoxModelWithMenuButton& owner) : model (&owner)
    {
        setInterceptsMouseClicks (false, true);
        addChildComponent (menuButton);
        menuButton.onClick = [this] { postTo (*this, std::mem_fn (&ListBoxRowComponent::showMenu)); };
    }

    void update (int newRow, bool selected)
    {
        row = newRow;
        menuButton.setVisible (selected);
    }

    void resized() override
    {
        if (model != nullptr)
            menuButton.setBounds (model->getMenuButtonBounds (getLocalBounds()));
    }

private:
    void showMenu()
    {
        sendMouseExit (&menuButton);

        if (model != nullptr)
            model->showRowMenu (row, this);
    }

    juce::WeakReference<ListBoxModelWithMenuButton> model;
    int row = -1;
    ContextMenuButton menuButton;
};

juce::Rectangle<int> ListBoxModelWithMenuButton::getMenuButtonBounds (juce::Rectangle<int> rowArea) const
{
    return rowArea.removeFromRight (rowArea.getHeight()).reduced (2);
}

juce::Component* ListBoxModelWithMenuButton::refreshComponentForRow (int row, bool selected, juce::Component* existing)
{
    auto* component = existing != nullptr ? existing : new ListBoxRowComponent (*this);

    if (auto* rowComponent = dynamic_cast<ListBoxRowComponent*> (component))
        rowComponent->update (row, selected);

    return component;
}

} // namespace cmn
