#include "tools/recorder/BaseRecorderHistoryComp.h"

#include "tools/recorder/PlayingProgress.h"
#include "tools/recorder/RecHistoryToolbar.h"

#include "base/AppServices.h"
#include "res/Icons.h"
#include "widgets/lists/AudioFileDragSource.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
constexpr int previewReadAhead = 32768;
constexpr int progressMilliseconds = 100;
constexpr float iconScale = 0.15f;
constexpr int treeIndent = 12;

int getRowHeight()
{
    return juce::roundToInt (1.7f * (float) currentLookAndFeel().textHeight);
}

void drawItemText (juce::Graphics& g, const juce::String& text, const juce::Font& font, int x, int width, int height)
{
    g.setColour (currentLookAndFeel().textColour);
    g.setFont (font);
    g.drawText (text, x, 0, std::max (0, width - x), height, juce::Justification::centredLeft, true);
}
} // namespace

//==============================================================================
class BaseRecorderHistoryComp::HistoryTreeView : public juce::TreeView, public AudioFileDragSource
{
};

class BaseRecorderHistoryComp::TopLevelItem : public juce::TreeViewItem
{
public:
    bool mightContainSubItems() override { return true; }
    juce::String getUniqueName() const override { return "root"; }
    int getItemHeight() const override { return 20; }
};

class BaseRecorderHistoryComp::FileTreeItem : public juce::TreeViewItem
{
public:
    FileTreeItem (BaseRecorderHistoryComp& view, Entry entry) : owner (view), item (std::move (entry)) {}

    bool mightContainSubItems() override { return false; }
    juce::String getUniqueName() const override { return item->file.getFullPathName(); }
    int getItemHeight() const override { return getRowHeight(); }

    void paintItem (juce::Graphics& g, int width, int height) override
    {
        drawItemText (g, item->file.getFileName(), currentLookAndFeel().baseFont, 2, width, height);
    }

    void itemClicked (const juce::MouseEvent& e) override
    {
        if (e.mods.isPopupMenu())
            owner.showItemMenu();
    }

    void itemDoubleClicked (const juce::MouseEvent&) override { owner.playSelected(); }

    void itemSelectionChanged (bool isNowSelected) override
    {
        if (isNowSelected && description.isEmpty())
            description = describeFile (item->file, owner.audioFormats);

        owner.updateButtons();
    }

    juce::String getTooltip() override { return isSelected() ? description : juce::String(); }
    juce::var getDragSourceDescription() override { return item->file.getFullPathName(); }

    BaseRecorderHistoryComp& owner;
    const Entry item;
    juce::String description;
};

class BaseRecorderHistoryComp::GroupTreeItem : public juce::TreeViewItem
{
public:
    GroupTreeItem (BaseRecorderHistoryComp& view, const juce::String& groupName) : owner (view), name (groupName) {}

    bool mightContainSubItems() override { return true; }
    juce::String getUniqueName() const override { return name; }
    int getItemHeight() const override { return getRowHeight(); }

    void itemOpennessChanged (bool isNowOpen) override
    {
        if (isNowOpen && getNumSubItems() == 0)
            for (const auto& entry : entries)
                addSubItem (new FileTreeItem (owner, entry));
        else if (! isNowOpen)
            clearSubItems();

        owner.updateButtons();
    }

    void paintItem (juce::Graphics& g, int width, int height) override
    {
        drawItemText (g, name, currentLookAndFeel().boldFont, 8, width, height);
    }

    void itemClicked (const juce::MouseEvent& e) override
    {
        if (e.mods.isPopupMenu())
            owner.showItemMenu();
    }

    void itemSelectionChanged (bool) override { owner.updateButtons(); }

    BaseRecorderHistoryComp& owner;
    const juce::String name;
    std::vector<Entry> entries; // newest first
};

//==============================================================================
BaseRecorderHistoryComp::BaseRecorderHistoryComp (const std::shared_ptr<BaseRecorder>& recordingEngine,
                                                  juce::AudioDeviceManager* devices)
    : recorder (recordingEngine),
      audioDeviceManager (devices),
      audioFormats (AppServices::get().getFormatManager()),
      history (recorder->getHistory()),
      toolbar (std::make_unique<RecHistoryToolbar> ([] (juce::Component* source)
                                                    { return dynamic_cast<HistoryTreeView*> (source) != nullptr; })),
      treeViewOwner (std::make_unique<HistoryTreeView>()),
      treeView (*treeViewOwner),
      rootItem (std::make_unique<TopLevelItem>()),
      progress (std::make_unique<PlayingProgress>())
{
    progress->onSeek = [this] (double proportion)
    {
        if (isPreviewLoaded())
            transportSource.setPosition (proportion * transportSource.getLengthInSeconds());
    };

    toolbar->addHalfSpacer();
    playButton = toolbar->addSvgButton (juce::translate ("Play selected recording"), res::iconPreviewPlay, iconScale);
    stopButton = toolbar->addSvgButton (juce::translate ("Stop playing"), res::iconPreviewStop, iconScale);
    toolbar->addSeparator();
    locationButton = toolbar->addSvgButton (juce::translate ("Open file location"), res::iconFileLocation, iconScale);
    toolbar->addFlexibleSpacer();
    deleteButton = toolbar->addSvgButton (juce::translate ("Delete selected recording"), res::iconDelete, iconScale);
    toolbar->addHalfSpacer();

    for (auto* const button : { playButton, stopButton, locationButton, deleteButton })
        button->addListener (this);

    toolbar->setItemHidden (stopButton, true);
    addAndMakeVisible (*toolbar);
    addAndMakeVisible (*progress);

    rebuildTree();

    treeView.setMultiSelectEnabled (false);
    treeView.setRootItemVisible (false);
    treeView.setDefaultOpenness (true);
    treeView.setRootItem (rootItem.get());
    treeView.setIndentSize (treeIndent);
    addChildComponent (treeView);
    treeView.setVisible (history->getNumItems() > 0);

    updateButtons();
    setSize (400, 500);
    setWantsKeyboardFocus (true);

    if (audioDeviceManager != nullptr)
        audioDeviceManager->addAudioCallback (&player);

    player.setSource (&transportSource);
    previewThread.startThread (juce::Thread::Priority::low);
}

BaseRecorderHistoryComp::~BaseRecorderHistoryComp()
{
    transportSource.stop();
    transportSource.setSource (nullptr);
    player.setSource (nullptr);

    if (audioDeviceManager != nullptr)
        audioDeviceManager->removeAudioCallback (&player);

    treeView.setRootItem (nullptr);

    if (historyChanged)
    {
        if (history->isModified())
            history->save();

        recorder->callListeners (&BaseRecorder::Listener::recordingHistoryChanged);
    }
}

juce::Component& BaseRecorderHistoryComp::getProgressStrip() noexcept
{
    return *progress;
}

//==============================================================================
juce::String BaseRecorderHistoryComp::getGroupName (juce::int64 t, juce::int64 now)
{
    if (t > now)
        return juce::translate ("Back to the Future");

    const juce::Time then (t), today (now);
    const auto days = (juce::int64) ((double) (now - t) * 0.001 / 86400.0);
    const auto thisWeek = days < today.getDayOfWeek() && then.getDayOfWeek() <= today.getDayOfWeek();

    if (then.getYear() != today.getYear())
        return then.formatted ("%Y ") + juce::translate ("Year");

    if (then.getMonth() != today.getMonth())
        return then.formatted ("%B");

    if (days == 0 && then.getDayOfWeek() == today.getDayOfWeek())
        return juce::translate ("Today");

    if (thisWeek)
        return then.formatted ("%A");

    if (days >= 14)
        return juce::String (days / 7) + " " + juce::translate ("Weeks Ago");

    return juce::translate ("Last Week");
}

juce::String BaseRecorderHistoryComp::describeFile (const juce::File& file, juce::AudioFormatManager& formats)
{
    const auto size = file.existsAsFile() ? juce::File::descriptionOfSizeInBytes (file.getSize()) : juce::String();
    juce::String length;

    if (const std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (file));
        reader != nullptr && reader->sampleRate > 0.0)
    {
        const auto secs = juce::roundToInt ((double) reader->lengthInSamples / reader->sampleRate);

        if (secs > 0)
            length = juce::String::formatted ("%.2d:%.2d:%.2d", secs / 3600, (secs % 3600) / 60, secs % 60);
    }

    if (size.isEmpty() && length.isEmpty())
        return "  ";

    juce::String text;

    if (size.isNotEmpty())
        text << juce::translate ("Size:") << " " << size;

    if (length.isNotEmpty())
        text << (size.isNotEmpty() ? juce::translate (", length:") : juce::translate ("Length:")) << " " << length;

    return text + " ";
}

//==============================================================================
void BaseRecorderHistoryComp::rebuildTree()
{
    const juce::ScopedLock lock (treeLock);
    groupsByName.clear();
    rootItem->clearSubItems();

    const auto now = juce::Time::currentTimeMillis();
    std::vector<juce::File> missing;

    for (int i = history->getNumItems(); --i >= 0;)
    {
        const auto& entry = history->getItem (i);

        if (! entry->file.existsAsFile())
        {
            missing.push_back (entry->file);
            continue;
        }

        const auto name = getGroupName (entry->time, now);
        auto& group = groupsByName[name];

        if (group == nullptr)
        {
            group = new GroupTreeItem (*this, name);
            rootItem->addSubItem (group);
            group->setOpen (false);
        }

        group->entries.push_back (entry);
    }

    for (int i = 0; i < rootItem->getNumSubItems(); ++i)
        rootItem->getSubItem (i)->setOpen (i == 0);

    if (auto* const first = rootItem->getSubItem (0); first != nullptr && first->getNumSubItems() > 0)
        first->getSubItem (0)->setSelected (true, true);

    if (! missing.empty())
    {
        historyChanged = true;

        for (const auto& file : missing)
            history->removeFile (file);

        if (history->isModified())
            history->save();
    }
}

BaseRecorderHistoryComp::FileTreeItem* BaseRecorderHistoryComp::getSelectedFile() const
{
    return dynamic_cast<FileTreeItem*> (treeView.getSelectedItem (0));
}

BaseRecorderHistoryComp::GroupTreeItem* BaseRecorderHistoryComp::getSelectedGroup() const
{
    return dynamic_cast<GroupTreeItem*> (treeView.getSelectedItem (0));
}

void BaseRecorderHistoryComp::updateButtons()
{
    stopPlaying();
    const auto fileSelected = getSelectedFile() != nullptr;
    playButton->setEnabled (fileSelected);
    locationButton->setEnabled (fileSelected);
    deleteButton->setEnabled (fileSelected || getSelectedGroup() != nullptr);
}

//==============================================================================
void BaseRecorderHistoryComp::setPreviewButtons (bool playing)
{
    toolbar->setItemHidden (playButton, playing);
    toolbar->setItemHidden (stopButton, ! playing);
}

void BaseRecorderHistoryComp::playSelected()
{
    auto* const selected = getSelectedFile();

    if (selected == nullptr)
        return;

    stopPlaying();
    std::unique_ptr<juce::AudioFormatReader> reader (audioFormats.createReaderFor (selected->item->file));

    if (reader == nullptr || reader->lengthInSamples <= 0)
        return;

    const auto rate = reader->sampleRate;
    readerSource = std::make_unique<juce::AudioFormatReaderSource> (reader.release(), true);
    transportSource.setSource (readerSource.get(), previewReadAhead, &previewThread, rate);
    transportSource.setPosition (0.0);
    transportSource.start();
    setPreviewButtons (true);
    progress->setPercent (0);
    startTimer (progressMilliseconds);
}

void BaseRecorderHistoryComp::stopPlaying()
{
    if (readerSource == nullptr)
        return;

    progress->setPercent (-1);
    stopTimer();
    transportSource.stop();
    transportSource.setSource (nullptr);
    readerSource.reset();
    setPreviewButtons (false);
}

void BaseRecorderHistoryComp::timerCallback()
{
    if (transportSource.hasStreamFinished())
    {
        stopPlaying();
        return;
    }

    const auto length = transportSource.getLengthInSeconds();
    progress->setPercent (length > 0.0 ? juce::roundToInt (100.0 * transportSource.getCurrentPosition() / length) : -1);
}

void BaseRecorderHistoryComp::revealSelected()
{
    if (auto* const selected = getSelectedFile(); selected != nullptr && revealFile (selected->item->file))
        juce::ModalComponentManager::getInstance()->cancelAllModalComponents();
}

//==============================================================================
void BaseRecorderHistoryComp::confirmThen (bool& confirmed, const juce::String& question, std::function<void()> action)
{
    if (confirmed)
    {
        action();
        return;
    }

    AppServices::showMessageAsync (
        juce::translate (question),
        [view = juce::WeakReference<BaseRecorderHistoryComp> (this), &confirmed, action] (int result)
        {
            if (result == 1 && view != nullptr)
            {
                confirmed = true;
                action();
            }
        },
        juce::translate ("OK"));
}

void BaseRecorderHistoryComp::deleteSelected()
{
    stopPlaying();

    if (auto* const group = getSelectedGroup())
        confirmThen (groupDeleteConfirmed, "Do you want to delete selected recordings from disk?",
                     [this, name = group->name]
                     {
                         if (const auto found = groupsByName.find (name); found != groupsByName.end())
                             deleteGroup (*found->second);
                     });
    else if (auto* const file = getSelectedFile())
        confirmThen (fileDeleteConfirmed, "Do you want to delete selected recording from disk?",
                     [this, path = file->getUniqueName()]
                     {
                         if (auto* const selected = getSelectedFile();
                             selected != nullptr && selected->getUniqueName() == path)
                             deleteFileItem (*selected);
                     });
}

bool BaseRecorderHistoryComp::deleteFromDisk (const juce::File& file)
{
    if (! file.exists() || file.deleteFile())
        return true;

    AppServices::showErrorMessageAsync (
        juce::translate ("Unable to delete the recording '_FNAME_'.").replace ("_FNAME_", file.getFullPathName()));
    return false;
}

void BaseRecorderHistoryComp::deleteFileItem (FileTreeItem& item)
{
    const juce::ScopedLock lock (treeLock);
    auto* const group = dynamic_cast<GroupTreeItem*> (item.getParentItem());

    if (group == nullptr || ! deleteFromDisk (item.item->file))
        return;

    const auto index = item.getIndexInParent();
    const auto entry = item.item;
    history->removeFile (entry->file);
    std::erase (group->entries, entry);
    group->removeSubItem (index);
    historyChanged = true;

    if (group->getNumSubItems() > 0)
    {
        group->getSubItem (std::min (index, group->getNumSubItems() - 1))->setSelected (true, true);
        return;
    }

    groupsByName.erase (group->name);
    rootItem->removeSubItem (group->getIndexInParent());
    updateButtons();
}

void BaseRecorderHistoryComp::deleteGroup (GroupTreeItem& group)
{
    const juce::ScopedLock lock (treeLock);
    std::vector<Entry> kept;

    for (const auto& entry : group.entries)
    {
        if (deleteFromDisk (entry->file))
        {
            history->removeFile (entry->file);
            historyChanged = true;
        }
        else
        {
            kept.push_back (entry);
        }
    }

    if (! kept.empty())
    {
        // What could not be deleted stays listed.
        group.entries = std::move (kept);
        group.clearSubItems();
        group.setOpen (false);
        updateButtons();
        return;
    }

    groupsByName.erase (group.name);
    rootItem->removeSubItem (group.getIndexInParent());
    updateButtons();
}

//==============================================================================
void BaseRecorderHistoryComp::showItemMenu()
{
    juce::PopupMenu menu;
    const std::pair<int, juce::Button*> items[] {
        { 1, playButton }, { 2, stopButton }, { 3, locationButton }, { 4, deleteButton }
    };

    for (const auto& [id, button] : items)
        if (! toolbar->isItemHidden (button) && button->isEnabled() && (button != stopButton || isPreviewLoaded()))
            menu.addItem (id, button->getTooltip());

    menu.showMenuAsync ({},
                        [view = juce::WeakReference<BaseRecorderHistoryComp> (this), items] (int chosen)
                        {
                            if (view != nullptr && chosen > 0)
                                view->buttonClicked (items[chosen - 1].second);
                        });
}

void BaseRecorderHistoryComp::buttonClicked (juce::Button* button)
{
    if (button == playButton)
        playSelected();
    else if (button == stopButton)
        stopPlaying();
    else if (button == locationButton)
        revealSelected();
    else if (button == deleteButton)
        deleteSelected();
}

bool BaseRecorderHistoryComp::keyPressed (const juce::KeyPress& key)
{
    if (key.getModifiers().isAnyModifierKeyDown())
        return false;

    if (key.getKeyCode() == juce::KeyPress::spaceKey)
    {
        if (isPreviewLoaded())
            stopPlaying();
        else
            playSelected();

        return true;
    }

    if (key.getKeyCode() == juce::KeyPress::returnKey)
    {
        revealSelected();
        return true;
    }

    if (key.getKeyCode() == juce::KeyPress::deleteKey)
    {
        juce::MessageManager::callAsync (
            [view = juce::WeakReference<BaseRecorderHistoryComp> (this)]
            {
                if (view != nullptr)
                    view->buttonClicked (view->deleteButton);
            });
        return true;
    }

    return false;
}

//==============================================================================
void BaseRecorderHistoryComp::resized()
{
    auto area = getLocalBounds();
    const auto thickness = textHeightUnits (2.0f);
    toolbar->setBounds (area.removeFromTop (thickness));
    progress->setBounds (area.removeFromTop (thickness / 4));
    treeView.setBounds (area);
}

void BaseRecorderHistoryComp::paint (juce::Graphics& g)
{
    auto& look = currentLookAndFeel();
    g.fillAll (look.windowBackgroundColour);

    if (history->getNumItems() == 0)
    {
        g.setColour (look.textColour);
        g.setFont (look.baseFont);
        g.drawFittedText (" " + juce::translate ("After you make a recording,\r\n the history will be shown."),
                          getLocalBounds().withTrimmedTop (toolbar->getBottom()), juce::Justification::centred, 2);
    }
}

} // namespace cmn
