#pragma once

#include "base/SettingsFile.h"
#include "base/WeakPoster.h"
#include "engine/AudioTap.h"
#include "tools/recorder/BaseRecorder.h"
#include "tools/recorder/VyrRecorderSettings.h"
#include "tools/recorder/VyrRecordingHistory.h"
#include "tools/transport/RecordingHistoryRequest.h"
#include "tools/transport/VyrBasePlayer.h"

namespace vyr
{

class VyrTransport;

/** The ideas recorder as one of the transport's tools: it owns the recorder's settings file, settings, history and
    engine, joins the transport's mixer first, and is the tap through which the audio paths feed the recording.

    Message thread, except tap, which is the audio thread's.
*/
class VyrRecorder : public VyrBasePlayer,
                    public AudioTap,
                    public RecordingHistoryRequest,
                    private cmn::BaseRecorder::Listener
{
public:
    explicit VyrRecorder (VyrTransport& owner);
    ~VyrRecorder() override;

    void start() override;
    bool isPlaying() const override { return recordingFlag; }
    void stop() override;

    /** Audio thread. */
    void tap (juce::AudioBuffer<float>& piece, Stage stage, int offset) override
    {
        if (recordingFlag)
            engine->addFrom (piece, (juce::uint32) stage, offset);
    }

    const std::shared_ptr<cmn::BaseRecorder>& getRecorder() const noexcept { return engine; }
    const std::shared_ptr<VyrRecorderSettings>& getSettings() const noexcept { return settings; }
    const std::shared_ptr<VyrRecordingHistory>& getHistory() const noexcept { return history; }

    /** Opens the history dialog on a later turn of the message loop, unless the recorder has gone by then; with
        playNewest the newest recording plays in it. Null does nothing. Any thread but the audio thread. */
    static void showHistoryAsync (VyrRecorder*, bool playNewest = false);

    void requestHistory (bool playNewest) override { showHistoryAsync (this, playNewest); }

    static constexpr const char* settingsFileName = "recording";

private:
    class RecorderImpl;

    void recordingTimeChanged (cmn::BaseRecorder*) override;

    VyrTransport& transport;
    std::unique_ptr<cmn::SettingsFile> settingsFile;
    std::shared_ptr<VyrRecorderSettings> settings;
    std::shared_ptr<VyrRecordingHistory> history;
    std::shared_ptr<RecorderImpl> recorder;
    std::shared_ptr<cmn::BaseRecorder> engine;
    std::atomic<bool> recordingFlag { false };
    cmn::WeakPoster historyPoster;

    JUCE_DECLARE_NON_COPYABLE (VyrRecorder)
};

} // namespace vyr
