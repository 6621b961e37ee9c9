#pragma once

#include "tools/recorder/BaseRecorder.h"
#include "widgets/controls/AppToolbar.h"

#include <map>

namespace cmn
{

class PlayingProgress;
class RecHistoryToolbar;

/** The recordings of the history as a tree of date groups, newest first, with a preview player, a position strip and
    buttons to play, reveal and delete. Entries whose files have gone are dropped when it opens.

    Message thread. The preview plays through its own device callback and reads ahead on its own thread.
*/
class BaseRecorderHistoryComp : public juce::Component,
                                public juce::Button::Listener,
                                public juce::DragAndDropContainer,
                                private juce::Timer
{
public:
    /** Without a device manager nothing is heard, though the preview runs. */
    BaseRecorderHistoryComp (const std::shared_ptr<BaseRecorder>&, juce::AudioDeviceManager*);
    ~BaseRecorderHistoryComp() override;

    void playSelected();
    void stopPlaying();
    void revealSelected();
    void deleteSelected();
    void updateButtons();

    bool isPreviewLoaded() const noexcept { return readerSource != nullptr; }
    juce::AudioTransportSource& getTransport() noexcept { return transportSource; }
    juce::TreeView& getTree() noexcept { return treeView; }
    juce::Component& getProgressStrip() noexcept;

    juce::Button& getPlayButton() const noexcept { return *playButton; }
    juce::Button& getStopButton() const noexcept { return *stopButton; }
    juce::Button& getLocationButton() const noexcept { return *locationButton; }
    juce::Button& getDeleteButton() const noexcept { return *deleteButton; }

    /** The group that a recording of time t falls in, seen at now; both in milliseconds since 1970. */
    static juce::String getGroupName (juce::int64 t, juce::int64 now);

    /** Its size and its length, from the file. */
    static juce::String describeFile (const juce::File&, juce::AudioFormatManager&);

    void buttonClicked (juce::Button*) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress&) override;

protected:
    /** Shows the file in the system's file browser; true when it did. */
    virtual bool revealFile (const juce::File&) = 0;

private:
    class TopLevelItem;
    class GroupTreeItem;
    class FileTreeItem;
    class HistoryTreeView;

    using Entry = std::shared_ptr<BaseRecorderHistory::Item>;

    void timerCallback() override;
    void rebuildTree();
    FileTreeItem* getSelectedFile() const;
    GroupTreeItem* getSelectedGroup() const;
    void confirmThen (bool& confirmed, const juce::String& question, std::function<void()> action);
    void deleteFileItem (FileTreeItem&);
    void deleteGroup (GroupTreeItem&);
    bool deleteFromDisk (const juce::File&);
    void showItemMenu();
    void setPreviewButtons (bool playing);

    const std::shared_ptr<BaseRecorder> recorder;
    juce::AudioDeviceManager* const audioDeviceManager;
    juce::AudioFormatManager& audioFormats;
    juce::AudioSourcePlayer player;
    juce::AudioTransportSource transportSource;
    cmn::AppTimeSliceThread previewThread { "recording preview" };
    std::unique_ptr<juce::AudioFormatReaderSource> readerSource;
    const std::shared_ptr<BaseRecorderHistory> history;

    std::unique_ptr<RecHistoryToolbar> toolbar;
    std::unique_ptr<HistoryTreeView> treeViewOwner;
    juce::TreeView& treeView;
    juce::CriticalSection treeLock;
    std::map<juce::String, GroupTreeItem*> groupsByName;
    std::unique_ptr<TopLevelItem> rootItem;
    std::unique_ptr<PlayingProgress> progress;
    juce::Button *playButton = nullptr, *stopButton = nullptr, *locationButton = nullptr, *deleteButton = nullptr;

    bool historyChanged = false, fileDeleteConfirmed = false, groupDeleteConfirmed = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE (BaseRecorderHistoryComp)
    JUCE_DECLARE_NON_COPYABLE (BaseRecorderHistoryComp)
};

} // namespace cmn
