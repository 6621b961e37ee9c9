#include "app/RecentFileSelector.h"

#include "base/AppServices.h"
#include "widgets/ComponentUtils.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/dialogs/ModalDialogs.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

using cmn::charWidthUnits;
using cmn::currentLookAndFeel;
using cmn::textHeightUnits;

namespace
{
constexpr float filesRowHeight = 3.0f, foldersRowHeight = 2.0f;
constexpr int textInset = 4;
constexpr juce::uint8 pathAlpha = 140;
constexpr float pathFontScale = 0.8f;
constexpr int maxEmptyTextLines = 10;

int getTabBarDepth()
{
    return juce::roundToInt (1.8f * (float) currentLookAndFeel().textHeight);
}

void drawRowText (juce::Graphics& g, const juce::String& text, juce::Rectangle<int> box)
{
    g.drawText (text, box, juce::Justification::centredLeft, true);
}
} // namespace

RecentFileSelector::RecentFilesPage::RecentFilesPage (RecentFileSelector& ownerSelector, float rowHeightInTextUnits)
    : owner (ownerSelector)
{
    setOpaque (true);
    listBox.setModel (this);
    listBox.setOpaque (false);
    // The page paints the background, and the empty list's text, beneath the rows.
    listBox.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    listBox.setOutlineThickness (0);
    listBox.setRowHeight (std::max (1, textHeightUnits (rowHeightInTextUnits)));
    addAndMakeVisible (listBox);
}

const cmn::RecentURLList& RecentFileSelector::RecentFilesPage::getList() const
{
    return this == owner.foldersPage ? owner.recentFolders : owner.recentFiles;
}

int RecentFileSelector::RecentFilesPage::getNumRows()
{
    return (this == owner.filesPage || this == owner.foldersPage) ? getList().getNumFiles() : 0;
}

void RecentFileSelector::RecentFilesPage::paintListBoxItem (int row, juce::Graphics& g, int width, int height,
                                                            bool selected)
{
    const auto& look = currentLookAndFeel();

    if (selected)
        look.fillItemBackground (g, { width, height }, true, false);

    if (! juce::isPositiveAndBelow (row, getNumRows()))
        return;

    const auto boxWidth = std::max (0, width - 2 * textInset);
    g.setFont (look.baseFont);
    g.setColour (look.textColour);

    if (this == owner.foldersPage)
        return drawRowText (g, juce::File (getList().getEntry (row)).getFullPathName(),
                            { textInset, 0, boxWidth, std::max (0, height) });

    const auto file = getList().getFile (row);
    const auto half = juce::roundToInt ((float) height - 0.5f * look.baseFont.getHeight()) / 2;
    const auto lineHeight = std::max (0, half);

    drawRowText (g, file.getFileNameWithoutExtension(), { textInset, 0, boxWidth, lineHeight });

    g.setColour (look.textColour.withAlpha (pathAlpha));
    g.setFont (look.baseFont.withHeight (look.baseFont.getHeight() * pathFontScale));
    drawRowText (g, file.getParentDirectory().getFullPathName(), { textInset, half, boxWidth, lineHeight });
}

void RecentFileSelector::RecentFilesPage::selectedRowsChanged (int lastRowSelected)
{
    if (juce::isPositiveAndBelow (lastRowSelected, getNumRows()))
        owner.choose (*this, lastRowSelected);
}

void RecentFileSelector::RecentFilesPage::paint (juce::Graphics& g)
{
    const auto& look = currentLookAndFeel();
    g.fillAll (look.listBackgroundColour);

    if (owner.recentFiles.getNumFiles() > 0)
        return;

    g.setColour (look.textColour);
    g.setFont (look.baseFont);
    g.drawFittedText (owner.emptyText, getLocalBounds().reduced (textInset), juce::Justification::centred,
                      maxEmptyTextLines);
}

void RecentFileSelector::RecentFilesPage::resized()
{
    listBox.setBounds (getLocalBounds().withTrimmedTop (std::min (getHeight(), textHeightUnits (0.5f))));
}

//==============================================================================
RecentFileSelector::RecentFileSelector (const juce::String& kind)
    : recentFiles (cmn::AppServices::get().getRecentFiles (kind)),
      recentFolders (cmn::AppServices::get().getRecentFolders (kind)),
      emptyText (juce::translate ("You haven't opened any file recently")),
      tabs (juce::TabbedButtonBar::TabsAtTop, juce::roundToInt (0.125f * (float) getTabBarDepth()))
{
    const auto background = currentLookAndFeel().controlBackgroundColour;

    filesPage = new RecentFilesPage (*this, filesRowHeight);
    tabs.addTab (juce::translate ("Recent files"), background, filesPage, true);

    if (recentFolders.getNumFiles() > 0)
    {
        foldersPage = new RecentFilesPage (*this, foldersRowHeight);
        tabs.addTab (juce::translate ("Recent folders"), background, foldersPage, true);
    }

    // The pages learn which list is theirs only once they are named here.
    for (auto* page : { filesPage, foldersPage })
        if (page != nullptr)
            page->getListBox().updateContent();

    tabs.setOutline (0);
    tabs.setTabBarDepth (getTabBarDepth());
    tabs.setCurrentTabIndex (0, false);
    addAndMakeVisible (tabs);

    auto width = charWidthUnits (42);
    auto height = textHeightUnits (26);

    if (auto* mainWindow = cmn::AppServices::get().getMainComponent())
    {
        width = std::min (width, mainWindow->getWidth());
        height = std::min (height, mainWindow->getHeight() - textHeightUnits (3));
    }

    setSize (width, height);
}

RecentFileSelector::~RecentFileSelector()
{
    tabs.clearTabs();
}

void RecentFileSelector::show (const juce::String& title, const juce::String& kind, Listener* listener)
{
    auto selector = std::make_unique<RecentFileSelector> (kind);
    selector->addListener (listener);
    cmn::CallOutDialog::launch (title, std::move (selector), {});
}

void RecentFileSelector::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void RecentFileSelector::choose (const RecentFilesPage& page, int row)
{
    // The listeners run first, so that one that needs the call-out gone posts its own work.
    cmn::postTo (*this, [] (RecentFileSelector& selector) { cmn::closeModalDialogs (&selector, 0); });

    if (&page == foldersPage)
    {
        const juce::File folder (recentFolders.getEntry (row));
        listeners.call ([&folder] (Listener& listener) { listener.recentFolderSelected (folder); });
    }
    else
    {
        const cmn::FileURL file (recentFiles.getEntry (row));
        listeners.call ([&file] (Listener& listener) { listener.recentFileSelected (file); });
    }
}

void RecentFileSelector::paint (juce::Graphics& g)
{
    g.fillAll (currentLookAndFeel().controlBackgroundColour);
}

void RecentFileSelector::resized()
{
    tabs.setBounds (getLocalBounds().reduced (charWidthUnits (0.5f), textHeightUnits (0.5f)));
}

} // namespace vyr
