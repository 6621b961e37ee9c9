#pragma once

#include "app/BaseDockingPanel.h"

namespace vyr
{

/** The panel at the left of the editor view, with the pages "Preset List" and "Online". It cannot be resized.

    Choosing a page tells the panel's listeners (panelPageChanged); the view that holds the panel switches between its
    editor page and the online browser on that. In the editor (mode 0) the first page is the preset list; in the
    browser (mode 1) both pages are placeholders and the "Online" page is the one shown. Message thread only.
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

    enum Mode
    {
        editorMode = 0,
        browserMode = 1
    };

    enum PageIndex
    {
        presetListPage = 0,
        onlinePage = 1
    };

    /** Pages left null get an empty placeholder. */
    VyrLeftSideBar (juce::Component& owner, std::shared_ptr<juce::Component> presetList,
                    std::shared_ptr<juce::Component> online = {}, int mode = editorMode);
    ~VyrLeftSideBar() override;

    /** Select a page as a click on its tab would, without storing it as the page to come back to. */
    void showOnlinePage();
    void showPresetListPage();

    static juce::String getPageName();
    static juce::String getOnlinePageName();
    static int getPanelWidth();

    /** Always the page of the mode, whatever was stored. */
    void loadState (int& state, int& tab) override;

protected:
    void createPages() override;
    const juce::String getPanelName() override;
    int getDefaultThickness() override { return getPanelWidth(); }
    int getMinThickness() override { return getPanelWidth(); }
    int getMaxThickness() override { return getPanelWidth(); }
    std::unique_ptr<cmn::TabbedPagesButton> createTabButton (cmn::TabbedPagesBar&, const juce::String& name) override;

private:
    void showPage (int index);

    std::shared_ptr<juce::Component> page, online;
    const int mode;
};

} // namespace vyr
