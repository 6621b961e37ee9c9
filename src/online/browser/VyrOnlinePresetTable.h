#pragma once

#include "engine/VyrDeviceManager.h"
#include "online/browser/ThreadsTableViewer.h"

namespace vyr
{

/** The table of presets shared on the forum: a thread is listed when the first attachment of its first post is a
    preset file that downloads, reads, and makes a preset on this device. Row i's preset is entry i of the list kept
    here. When a page lists nothing, the connection text and "Retry" take the table's place. Message thread, but for
    the validation worker.
*/
class VyrOnlinePresetTable final : public cmn::ThreadsTableViewer
{
public:
    /** The device manager outlives the table. */
    VyrOnlinePresetTable (VyrDeviceManager&, const juce::WeakReference<cmn::ForumManager>&,
                          const juce::String& settingsKeyPrefix, std::vector<int> columnIds);
    ~VyrOnlinePresetTable() override;

    /** The row's preset and whether a newer program wrote it; an empty pointer for no such row. */
    std::shared_ptr<VyrPresetData> getPresetForRow (int row, bool& newerVersion) const;

    juce::Label& getConnectionErrorLabel() noexcept { return connectionErrorLabel; }
    juce::Button& getRetryButton() noexcept { return retryButton; }

    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    /** The comment count's text for the "Comments" column: the posts after the preset's own, after room for the
        video icon. */
    static juce::String getCommentsText (int postCount, bool video);

private:
    void paintThreadCell (juce::Graphics&, const std::shared_ptr<cmn::ForumThread>&, int columnId, int width,
                          int height, bool selected) override;
    void itemsValidationStarted() override;
    void itemsValidationFinished() override;
    bool validateItem (const std::shared_ptr<cmn::ForumThread>&, juce::Thread* worker) override;

    VyrDeviceManager& deviceManager;
    std::vector<std::shared_ptr<VyrPresetData>> presets; // under the base's lock
    std::vector<bool> newerVersionFlags;
    std::unique_ptr<juce::Drawable> videoIcon, commentIcon;
    cmn::AppLabel connectionErrorLabel;
    juce::TextButton retryButton;
};

} // namespace vyr
