#include "ui/editor/VyrBottomSideBar.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

VyrBottomSideBar::ContentHolder::ContentHolder()
{
    setOpaque (true);
    setWantsKeyboardFocus (true);
}

void VyrBottomSideBar::ContentHolder::setContent (juce::Component* newContent)
{
    if (content != nullptr)
        removeChildComponent (content);

    content = newContent;

    if (content != nullptr)
    {
        content->setVisible (true);
        addChildComponent (content);
        resized();
    }

    repaint();
}

void VyrBottomSideBar::ContentHolder::paint (juce::Graphics& g)
{
    // Khaki shows that the owner has put nothing here.
    if (content == nullptr)
        g.fillAll (juce::Colours::khaki);
}

void VyrBottomSideBar::ContentHolder::resized()
{
    if (content != nullptr)
        content->setBounds (getLocalBounds());
}

void VyrBottomSideBar::ContentHolder::focusGained (FocusChangeType)
{
    if (content != nullptr && content->isShowing())
        content->grabKeyboardFocus();
}

//==============================================================================
VyrBottomSideBar::VyrBottomSideBar (juce::Component& owner, const juce::String& name)
    : BaseDockingPanel (&owner),
      pageName (name)
{
}

VyrBottomSideBar::~VyrBottomSideBar() = default;

int VyrBottomSideBar::getPanelHeight()
{
    constexpr float lines = 15.0f;
    return cmn::textHeightUnits (lines);
}

void VyrBottomSideBar::createPages()
{
    addPage (pageName, new ContentHolder(), true);
}

const juce::String VyrBottomSideBar::getPanelName()
{
    return "bottom.sidebar";
}

VyrBottomSideBar::ContentHolder* VyrBottomSideBar::getHolder()
{
    return dynamic_cast<ContentHolder*> (getPages().getPageComponent (0));
}

void VyrBottomSideBar::setContent (juce::Component* content)
{
    if (auto* holder = getHolder())
        holder->setContent (content);
}

juce::Component* VyrBottomSideBar::getContent()
{
    const auto* holder = getHolder();
    return holder != nullptr ? holder->getContent() : nullptr;
}

} // namespace vyr
