#pragma once

#include "app/BaseDockingPanel.h"

namespace vyr
{

/** The panel under the preset page's chain, on one page that shows whatever its owner puts into it.
    Message thread only.
*/
class VyrBottomSideBar final : public cmn::BaseDockingPanel
{
public:
    /** Fills the page with its content, which it does not own. */
    class ContentHolder final : public juce::Component
    {
    public:
        ContentHolder();

        /** Null empties the holder. */
        void setContent (juce::Component*);
        juce::Component* getContent() const noexcept { return content; }

        void paint (juce::Graphics&) override;
        void resized() override;
        void focusGained (FocusChangeType) override;

    private:
        juce::Component::SafePointer<juce::Component> content;
    };

    VyrBottomSideBar (juce::Component& owner, const juce::String& pageName);
    ~VyrBottomSideBar() override;

    static int getPanelHeight();

    /** Shows the component on the page; null empties it. The component must outlive its place there. */
    void setContent (juce::Component*);
    juce::Component* getContent();

protected:
    void createPages() override;
    const juce::String getPanelName() override;
    int getDefaultThickness() override { return getPanelHeight(); }
    int getMinThickness() override { return getPanelHeight(); }
    int getMaxThickness() override { return getPanelHeight(); }

private:
    ContentHolder* getHolder();

    const juce::String pageName;
};

} // namespace vyr
