#include "online/browser/VyrOnlinePresetTable.h"

#include "model/DeviceIdentity.h"
#include "model/PresetFile.h"
#include "res/Icons.h"
#include "ui/editor/VyrBaseEditor.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/SvgIcons.h"

namespace vyr
{

namespace
{
constexpr float iconOpacity = 0.6f;
constexpr size_t minPresetFileBytes = 8;

bool shouldStop (const juce::Thread* worker)
{
    return worker != nullptr && worker->threadShouldExit();
}

/** The name from the character after its last dot; the whole name without one. */
juce::String getExtension (const juce::String& fileName)
{
    const auto dot = fileName.lastIndexOfChar ('.');
    return dot < 0 ? fileName : fileName.substring (dot + 1);
}
} // namespace

VyrOnlinePresetTable::VyrOnlinePresetTable (VyrDeviceManager& manager,
                                            const juce::WeakReference<cmn::ForumManager>& forum,
                                            const juce::String& settingsKeyPrefix, std::vector<int> columnIds)
    : ThreadsTableViewer (forum, settingsKeyPrefix, std::move (columnIds)),
      deviceManager (manager)
{
    connectionErrorLabel.setText (cmn::OnlineUtils::getConnectionErrorText (true), juce::dontSendNotification);
    connectionErrorLabel.setJustificationType (juce::Justification::centred);
    connectionErrorLabel.setMinimumHorizontalScale (1.0f); // wraps rather than squeezes
    retryButton.setButtonText (TRANS ("Retry"));
    addChildComponent (connectionErrorLabel);
    addChildComponent (retryButton);
    retryButton.addListener (this);
    lookAndFeelChanged();
}

VyrOnlinePresetTable::~VyrOnlinePresetTable()
{
    // The worker calls validateItem below, so it ends before any of this goes.
    stopValidation();
    retryButton.removeListener (this);
}

std::shared_ptr<VyrPresetData> VyrOnlinePresetTable::getPresetForRow (int row, bool& newerVersion) const
{
    // A copy taken under the lock: the worker's next row may move the list.
    const juce::ScopedLock sl (lock);
    newerVersion = false;

    if (row < 0 || row >= (int) presets.size())
        return {};

    newerVersion = newerVersionFlags[(size_t) row];
    return presets[(size_t) row];
}

void VyrOnlinePresetTable::itemsValidationStarted()
{
    presets.clear();
    newerVersionFlags.clear();
}

void VyrOnlinePresetTable::itemsValidationFinished()
{
    bool none;
    {
        const juce::ScopedLock sl (lock);
        none = presets.empty();
    }
    // A page that did not come says why; one that came with nothing usable says the site let the user down.
    const auto& failure = getRequestFailure();
    connectionErrorLabel.setText (failure.isNotEmpty() ? failure : cmn::OnlineUtils::getConnectionErrorText (true),
                                  juce::dontSendNotification);
    connectionErrorLabel.setVisible (none);
    retryButton.setVisible (none);
}

bool VyrOnlinePresetTable::validateItem (const std::shared_ptr<cmn::ForumThread>& thread, juce::Thread* worker)
{
    const auto device = deviceManager.getDevice();

    const auto& source = getAttachmentSource();

    if (device == nullptr || source == nullptr || thread == nullptr)
        return false;

    const auto& post = thread->getFirstPost();

    if (post == nullptr || shouldStop (worker))
        return false;

    const auto attachment = post->getFirstAttachment();

    if (attachment == nullptr || getExtension (attachment->fileName) != DeviceIdentity::presetExtension
        || shouldStop (worker))
        return false;

    if (attachment->dataLink.isEmpty())
        return false;

    const auto failure = source->download (worker, attachment);

    if (shouldStop (worker) || failure.isNotEmpty() || attachment->data.getSize() < minPresetFileBytes)
        return false;

    // Presets only: whatever else the file carries, an impulse library above all, is not read.
    PresetFile content;
    juce::MemoryInputStream stream (attachment->data, false);

    if (! readPresetFile (&stream, content, true, attachment->fileName).wasOk() || content.entries.empty())
        return false;

    const auto& entry = content.entries.front();
    const auto preset = device->createPresetData (entry.rawData.get());

    if (preset == nullptr || entry.rawData == nullptr)
        return false;

    const juce::ScopedLock sl (lock);
    presets.push_back (preset);
    newerVersionFlags.push_back (getAppVersionCode() < entry.versionCode);
    return true;
}

//==============================================================================
juce::String VyrOnlinePresetTable::getCommentsText (int postCount, bool video)
{
    if (postCount < 2)
        return {};

    return juce::String (video ? "    " : "") + juce::String (postCount - 1) + "  ";
}

void VyrOnlinePresetTable::paintThreadCell (juce::Graphics& g, const std::shared_ptr<cmn::ForumThread>& thread,
                                            int columnId, int width, int height, bool selected)
{
    const auto& post = thread->getFirstPost();

    if (columnId != commentsColumn || videoIcon == nullptr || commentIcon == nullptr || post == nullptr)
    {
        ThreadsTableViewer::paintThreadCell (g, thread, columnId, width, height, selected);
        return;
    }

    const auto& look = cmn::currentLookAndFeel();
    const auto& font = look.baseFont;
    const auto u = juce::roundToInt (font.getHeight());
    const auto video = post->mediaURL.isNotEmpty();
    const auto text = getCommentsText (thread->postCount, video);
    const auto textWidth = text.isEmpty() ? 0 : (int) std::ceil (font.getStringWidthFloat (text));
    const auto total = (video ? u : 0) + (text.isEmpty() ? 0 : u + textWidth);

    if (total == 0)
        return;

    const auto a = width - 8;
    auto x = 4 + std::min (a, (a - total) / 2);
    const auto iconBox = [&] (int left, int room)
    {
        return juce::Rectangle<float> ((float) left, (float) (height - u) / 2.0f,
                                       (float) std::max (0, std::min (u, room)), (float) u);
    };

    g.setColour (look.textColour);
    g.setFont (font);

    if (text.isNotEmpty())
    {
        g.drawText (text, x, 2, std::max (0, width - x), height - 4, juce::Justification::centredLeft, true);
        x += textWidth;
        commentIcon->drawWithin (g, iconBox (x, width - x), juce::RectanglePlacement::centred, iconOpacity);
        x += u + std::min (std::max (0, width - x - u), (height - 4) / 2);
    }

    if (video)
        videoIcon->drawWithin (g, iconBox (x, width - x), juce::RectanglePlacement::centred, iconOpacity);
}

void VyrOnlinePresetTable::lookAndFeelChanged()
{
    ThreadsTableViewer::lookAndFeelChanged();
    const auto colour = cmn::currentLookAndFeel().textColour;
    videoIcon = cmn::createRecolouredDrawable (cmn::loadSvgResource (res::iconVideo).get(), colour);
    commentIcon = cmn::createRecolouredDrawable (cmn::loadSvgResource (res::iconComment).get(), colour);
}

void VyrOnlinePresetTable::paint (juce::Graphics& g)
{
    const auto& look = cmn::currentLookAndFeel();
    g.fillAll (look.windowBackgroundColour);
    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (getTable().getBounds());
    g.setOrigin (getTable().getPosition());
    g.fillAll (look.listBackgroundColour);

    if (! isForumAlive())
    {
        g.setColour (look.textColour);
        g.setFont (look.baseFont.withHeight (look.baseFont.getHeight() * 1.5f));
        g.drawFittedText (cmn::OnlineUtils::getConnectionErrorText (true),
                          getTable().getLocalBounds().reduced (getTable().getWidth() / 6, 0),
                          juce::Justification::centred, 10, 1.0f);
    }
}

void VyrOnlinePresetTable::resized()
{
    ThreadsTableViewer::resized();
    const auto u = (double) cmn::currentLookAndFeel().textHeight;
    const auto m = VyrBaseEditor::getTitleHeight();
    const auto b = juce::roundToInt (1.8 * u);
    const auto w = std::max (0, getWidth() - 4 * m), h = std::max (0, getHeight() - 4 * m);
    connectionErrorLabel.setBounds (2 * m, 2 * m, w, h);
    const auto g = std::min (w, (w - 4 * b) / 2);
    const auto y = std::min (h, 2 * h / 3);
    retryButton.setBounds (2 * m + g, 2 * m + y, std::max (0, std::min (w - g, 4 * b)),
                           std::max (0, std::min (h - y, b)));
}

void VyrOnlinePresetTable::buttonClicked (juce::Button* button)
{
    if (button == &retryButton)
        showPage (1);
    else
        ThreadsTableViewer::buttonClicked (button);
}

} // namespace vyr
