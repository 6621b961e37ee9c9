#include "tools/recorder/VyrRecorder.h"

#include "base/AppServices.h"
#include "platform/Launcher.h"
#include "tools/recorder/VyrRecordingHistoryComp.h"
#include "tools/transport/VyrTransport.h"

namespace vyr
{

/** The engine's actions, carried out through the transport's other tools and the desktop. */
class VyrRecorder::RecorderImpl : public cmn::BaseRecorder
{
public:
    RecorderImpl (VyrRecorder& recorder, std::shared_ptr<VyrRecorderSettings> settings,
                  std::shared_ptr<VyrRecordingHistory> history)
        : BaseRecorder (std::move (settings), std::move (history)),
          owner (recorder)
    {
    }

    ~RecorderImpl() override { close(); }

    void shutdown() { close(); }

private:
    using Tool = VyrTransport::Tool;

    void startRhythmPlayback() override
    {
        if (auto* player = owner.transport.getPlayer (Tool::rhythm);
            player != nullptr && ! owner.transport.isRhythmPlaying())
            player->start();
    }

    void startBackingTrackPlayback() override
    {
        // The player itself declines to start without a loaded track.
        if (auto* player = owner.transport.getPlayer (Tool::backingTrack);
            player != nullptr && ! owner.transport.isBackingTrackPlaying())
            player->start();
    }

    void stopPlayback() override
    {
        // At shutdown the transport may have let its other players go already.
        if (auto* player = owner.transport.getPlayer (Tool::backingTrack);
            player != nullptr && owner.transport.isBackingTrackPlaying())
            player->stop();

        if (auto* player = owner.transport.getPlayer (Tool::rhythm);
            player != nullptr && owner.transport.isRhythmPlaying())
            player->stop();
    }

    void showHistory() override { showHistoryAsync (&owner); }
    void showFileLocation (const juce::File& file) override { platform::showFileInExplorer (file); }

    void openRecordedFile (const juce::File& file) override
    {
        if (file.existsAsFile())
            platform::openLocalPath (file);
    }

    int getSourceChannel (int channel, juce::uint32 stage) const noexcept override
    {
        if ((stage & cmn::BaseRecorderSettings::deviceInput) != 0)
        {
            if ((stage & cmn::BaseRecorderSettings::inputLeftOnly) != 0)
                return 0;

            if ((stage & cmn::BaseRecorderSettings::inputRightOnly) != 0)
                return 1;
        }

        return channel;
    }

    void deviceRateChanged() override
    {
        cmn::BaseRecorderSettings::reportError (
            juce::translate ("The audio device changed its sample rate, which ended the recording."));
        owner.stop();
    }

    VyrRecorder& owner;
};

//==============================================================================
namespace
{
cmn::BaseRecorderSettings::Defaults recorderDefaults()
{
    return { juce::translate ("VYR Recordings"),
             cmn::BaseRecorderSettings::processedOutput | cmn::BaseRecorderSettings::rhythmPlayer
                 | cmn::BaseRecorderSettings::backingTrackPlayer,
             cmn::BaseRecorderSettings::showHistoryWindow,
             true,
             {} };
}
} // namespace

VyrRecorder::VyrRecorder (VyrTransport& owner)
    : VyrBasePlayer (&owner),
      transport (owner),
      settingsFile (std::make_unique<cmn::SettingsFile> (
          cmn::AppServices::getSettingsFile (settingsFileName, cmn::AppServices::getSettingsFileExtension()))),
      settings (std::make_shared<VyrRecorderSettings> (*settingsFile, cmn::AppServices::get().getFormatManager(),
                                                       recorderDefaults())),
      history (std::make_shared<VyrRecordingHistory> (*settingsFile)),
      recorder (std::make_shared<RecorderImpl> (*this, settings, history)),
      engine (recorder)
{
    recorder->addListener (this);

    // First, so that it takes each block that the others add before they play the next.
    transport.getMixer().addCallback (recorder.get(), true);
}

VyrRecorder::~VyrRecorder()
{
    // Closed first, so that a take that is still running ends quietly under its automatic name: no dialog, no
    // finishing actions while the program goes.
    recordingFlag = false;
    recorder->shutdown();
    transport.getMixer().removeCallback (recorder.get());
    recorder->removeListener (this);

    // Stored while the file lives; a history view may hold the objects a little longer.
    settings->detach();
    history->detach();
    settingsFile->saveIfNeeded();
}

void VyrRecorder::start()
{
    if (recorder->startRecording() && recorder->isRecording())
    {
        recordingFlag = true;
        notifyPlayerStarted();
    }
}

void VyrRecorder::stop()
{
    if (isPlaying())
    {
        // The audio paths stop tapping before the writer goes.
        recordingFlag = false;
        recorder->stopRecording();
    }

    notifyPlayerStopped();
}

void VyrRecorder::recordingTimeChanged (cmn::BaseRecorder*)
{
    notifyPositionChanged (recorder->getLastWholeSecond(), false);
}

void VyrRecorder::showHistoryAsync (VyrRecorder* recorder, bool playNewest)
{
    if (recorder == nullptr)
        return;

    recorder->historyPoster.post (
        [recorder, playNewest]
        { VyrRecordingHistoryComp::showHistoryDialog (recorder->getRecorder(), playNewest, {}); });
}

} // namespace vyr
