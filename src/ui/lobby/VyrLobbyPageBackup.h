#pragma once

#include "app/LobbyPageBase.h"
#include "base/RecentURLList.h"
#include "widgets/controls/AppGroupComp.h"
#include "widgets/controls/AppLabel.h"
#include "widgets/controls/AppTextButton.h"
#include "widgets/lists/AppListBox.h"

namespace vyr
{

/** "Backup/Restore": export all presets, import them from a file or a recent backup, reset to the factory presets.
    The work belongs to the window's commands and the editor; the page only starts it. The recent list follows the
    settings file. Message thread.
*/
class VyrLobbyPageBackup : public cmn::LobbyPageBase,
                           private juce::Button::Listener,
                           private juce::ListBoxModel,
                           private juce::ChangeListener
{
public:
    static constexpr auto recentKind = "vyr.backup";
    static constexpr int maxRecentEntries = 10;

    VyrLobbyPageBackup (int pageId, cmn::LobbyViewBase&);
    ~VyrLobbyPageBackup() override;

    /** Drops backups that are gone from the program's list, and shows the rest. */
    void updateRecentList (bool firstFill);

    const cmn::RecentURLList& getRecentEntries() const noexcept { return recentEntries; }
    cmn::AppListBox& getRecentList() noexcept { return recentList; }
    juce::Button& getImportSelectedButton() noexcept { return importSelectedButton; }

    void resized() override;

private:
    void buttonClicked (juce::Button*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    int getNumRows() override { return recentEntries.getNumFiles(); }
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    juce::String getTooltipForRow (int row) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void listBoxItemDoubleClicked (int, const juce::MouseEvent&) override { importSelectedIfEnabled(); }
    void returnKeyPressed (int) override { importSelectedIfEnabled(); }
    void importSelectedIfEnabled();

    cmn::AppGroupComp exportGroup;
    cmn::AppTextButton exportButton;
    cmn::AppGroupComp importGroup;
    cmn::AppTextButton importButton;
    cmn::AppLabel recentLabel;
    cmn::AppListBox recentList;
    cmn::AppTextButton importSelectedButton;
    cmn::AppTextButton resetButton;
    cmn::RecentURLList recentEntries;
};

} // namespace vyr
