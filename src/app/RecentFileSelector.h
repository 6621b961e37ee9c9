#pragma once

#include "base/FileURL.h"
#include "base/RecentURLList.h"
#include "widgets/controls/AppTabbedComponent.h"
#include "widgets/lists/AppListBox.h"

namespace vyr
{

/** Lists the files of one kind that were opened lately, and on a second tab their folders, in a call-out. Choosing a
    row tells the listeners and then closes the call-out. It reads the lists as they are when it is made. Message
    thread.
*/
class RecentFileSelector : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void recentFileSelected (const cmn::FileURL&) = 0;
        virtual void recentFolderSelected (const juce::File&) = 0;
    };

    explicit RecentFileSelector (const juce::String& kind);
    ~RecentFileSelector() override;

    /** Opens a selector in a call-out that owns it. The listener may be null. */
    static void show (const juce::String& title, const juce::String& kind, Listener*);

    void addListener (Listener*);
    void removeListener (Listener* listener) { listeners.remove (listener); }

    cmn::AppTabbedComponent& getTabs() noexcept { return tabs; }

    void paint (juce::Graphics&) override;
    void resized() override;

    class RecentFilesPage;

private:
    void choose (const RecentFilesPage&, int row);

    const cmn::RecentURLList& recentFiles;
    const cmn::RecentURLList& recentFolders;
    const juce::String emptyText;
    cmn::AppTabbedComponent tabs;
    RecentFilesPage* filesPage = nullptr;
    RecentFilesPage* foldersPage = nullptr;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE (RecentFileSelector)
};

/** One tab of the selector: a list of files, or of folders. */
class RecentFileSelector::RecentFilesPage : public juce::Component, public juce::ListBoxModel
{
public:
    RecentFilesPage (RecentFileSelector& owner, float rowHeightInTextUnits);

    cmn::AppListBox& getListBox() noexcept { return listBox; }

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void selectedRowsChanged (int lastRowSelected) override;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    const cmn::RecentURLList& getList() const;

    RecentFileSelector& owner;
    cmn::AppListBox listBox;
};

} // namespace vyr
