#pragma once

#include "app/ViewBase.h"
#include "widgets/lists/AppListBoxModel.h"

namespace cmn
{

class ClientWndBase;
class LobbyBackButton;

/** The settings view: the titles of its pages in a list on the left under a Back button, the chosen page on the right
    under its title.

    The product fills it with pages in createPages(). It closes itself through leaveLobby(), which the product
    implements with ClientWndBase::showDefaultView; its "Quit" entry then calls ClientWndBase::quitAfterLobby. The
   entries with the ids action1PageId and action2PageId call the client's onLobbyPageAction1() and onLobbyPageAction2();
   none of the three shows a page. While it exists the application's floating windows are hidden. A new one is made for
   each visit. Message thread.
*/
class LobbyViewBase : public ViewBase, public juce::Button::Listener, public AppListBoxModel
{
public:
    /** Page ids of the special entries. */
    static constexpr int quitPageId = -3, action2PageId = -2, action1PageId = -1;

    LobbyViewBase();
    ~LobbyViewBase() override;

    /** Builds the Back button and the pages of a new view, and shows the page with the id. The item id is handed on
        to selectPage().
    */
    virtual void showPage (int pageId, int itemId, ClientWndBase& client);

    /** Shows the page with the id, or the first page when none has it. The item id has no effect here. */
    virtual void selectPage (int pageId, int itemId);

    /** Appends the "Quit" entry. The product calls it at the end of createPages(). */
    void addExitPage();

    /** The pages in the order of the list; row i is page i. */
    int getNumPages() const noexcept { return pages.size(); }
    juce::Component* getPage (int index) const noexcept { return pages[index]; }
    juce::Component* getCurrentPage() const noexcept { return currentPage; }
    AppListBox& getSheetList() noexcept { return *sheetList; }
    LobbyBackButton* getBackButton() const noexcept { return backButton.get(); }
    int getSheetListWidth() const noexcept { return sheetListWidth; }

    //==============================================================================
    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void resized() override;

    using AppListBoxModel::paintListBoxItem;
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected, bool mouseOver) override;
    void selectedRowsChanged (int lastRowSelected) override;
    juce::MouseCursor getMouseCursorForRow (int row) override;

    void buttonClicked (juce::Button*) override;

protected:
    /** Appends the product's pages to `pages`, ending with addExitPage(). */
    virtual void createPages (int pageId, ClientWndBase* client) = 0;

    /** Leaves the settings; nothing here. */
    virtual void leaveLobby() {}

    /** The list's side: the look-and-feel's side-panel colour. */
    virtual void paintSheetListBackground (juce::Graphics&, juce::Rectangle<int> area);

    /** Transparent, which gives the Back button the look-and-feel's colour. */
    virtual juce::Colour getBackButtonColour() { return juce::Colour (0x00ffffffu); }

    juce::OwnedArray<juce::Component> pages;

private:
    class SheetListBox;
    class FloatingWindowsHidden;

    juce::Font getListFont() const;
    void paintPageTitle (juce::Graphics&, juce::Rectangle<int> header) const;
    void showPageAt (int row);

    std::unique_ptr<AppListBox> sheetList;
    juce::Component* currentPage = nullptr;
    int sheetListWidth = 240;
    int headerSize = 60;
    std::unique_ptr<LobbyBackButton> backButton;
    std::unique_ptr<FloatingWindowsHidden> floatingWindowsHidden;

    JUCE_DECLARE_WEAK_REFERENCEABLE (LobbyViewBase)
};

} // namespace cmn
