#pragma once

#include "app/BaseDockingPanel.h"

namespace vyr
{

/** The panel at the left of the editor view, with the preset list as its one page. It cannot be resized.
    Message thread only.
*/
class VyrLeftSideBar final : public cmn::BaseDockingPanel
{
public:
    /** Says what its tab is, as a tooltip. */
    class PageTabButton final : public cmn::TabbedPagesButton
    {
    public:
        PageTabButton (const juce::String& name, cmn::TabbedPagesBar&);
    };

    VyrLeftSideBar (juce::Component& owner, std::shared_ptr<juce::Component> page);
    ~VyrLeftSideBar() override;

    static juce::String getPageName();
    static int getPanelWidth();

    /** Always the first tab, whatever was stored. */
    void loadState (int& state, int& tab) override;

protected:
    void createPages() override;
    const juce::String getPanelName() override;
    int getDefaultThickness() override { return getPanelWidth(); }
    int getMinThickness() override { return getPanelWidth(); }
    int getMaxThickness() override { return getPanelWidth(); }
    std::unique_ptr<cmn::TabbedPagesButton> createTabButton (cmn::TabbedPagesBar&, const juce::String& name) override;

private:
    std::shared_ptr<juce::Component> page;
};

} // namespace vyr
