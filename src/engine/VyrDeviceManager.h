#pragma once

#include "base/ProgressJob.h"
#include "engine/BlockFence.h"
#include "engine/CatchUpThread.h"
#include "engine/HostBypass.h"
#include "engine/MidiConnection.h"
#include "engine/OnlineSession.h"
#include "engine/PlainAudioProcessor.h"
#include "engine/SignalPath.h"
#include "engine/VyrDevice.h"

namespace vyr
{

/** The audio processor of both deliverables, and the screens' way into the engine. It owns the device.

    Create and delete it, open and close the device, and add listeners on the message thread or under a
    juce::MessageManagerLock. Preparation, levels and edits may come from any thread but the audio thread, and the
    device, the taps and the audition may be changed while audio runs.
*/
class VyrDeviceManager : public std::enable_shared_from_this<VyrDeviceManager>,
                         public PlainAudioProcessor,
                         private VyrDevice::Owner,
                         private juce::Timer
{
public:
    /** Has no device yet, and passes the input through. */
    explicit VyrDeviceManager (std::shared_ptr<VyrMidiCtrlManager>);
    ~VyrDeviceManager() override;

    //==============================================================================
    /** Replaces the device, at once or after a progress window. */
    void openDevice (bool threaded = true);
    void closeDevice();
    bool isDeviceOpen() const { return getDevice() != nullptr; }

    /** Empty while none is open. */
    std::shared_ptr<VyrDevice> getDevice() const;

    /** Gives MIDI control the device, and tells the listeners that it is open. */
    void attachMidiControl();
    VyrMidiCtrlManager& getMidiCtrlManager() const noexcept { return midiConnection.getManager(); }

    void resetToFactoryDefaults (bool ask);

    void addListener (VyrDeviceManagerListener* listener) { listeners.add (listener); }
    void removeListener (VyrDeviceManagerListener* listener) { listeners.remove (listener); }

    /** Posts the change to the listeners. ChangeFlag::tuner only from the message thread. */
    void notifyDeviceChanged (ChangeFlags, ChangeSource) override;

    //==============================================================================
    // Gains are linear, and held within what the level controls can set. A number that is not finite is ignored.
    void setInputGain (float gain, bool notify);
    void setOutputGain (float gain, bool notify);

    /** Tells the listeners but the source the gains that play, which another thread may have set without telling
        them. */
    void notifyGains (const VyrDeviceManagerListener* source);

    void setBalance (float balance) noexcept;
    void setInputMode (InputMode mode) noexcept { path.inputMode = mode; }

    float getInputGain() const noexcept { return path.inputGain.get(); }
    float getOutputGain() const noexcept { return path.outputGain.get(); }
    float getBalance() const noexcept { return path.balance; }
    InputMode getInputMode() const noexcept { return path.inputMode; }

    /** Message thread. Off fades to the dry signal, and detaches MIDI control. */
    void setProcessingActive (bool) override;
    bool isProcessingActive() const noexcept { return path.processingActive; }

    cmn::LevelWatcher& getInputMeter() noexcept { return path.inputMeter; }
    cmn::LevelWatcher& getOutputMeter() noexcept { return path.outputMeter; }

    /** For the load meter: 0 to 125. */
    int getDspLoad() const noexcept { return dspLoad; }

    /** What getDspLoad() reports for a block that took this share of its own duration, in percent. */
    static int toDspLoad (double percent) noexcept;

    //==============================================================================
    /** Either may be null. When this returns, the previous ones are no longer in use. */
    void setTaps (AudioTap* recorder, AudioTap* looper);

    void setAudition (std::unique_ptr<Audition>);
    Audition* getAudition() const noexcept { return path.audition; }

    /** Message thread. The processor's online session, made by the function the first time it is asked for and
        kept until the processor goes; null while the function makes none. */
    OnlineSession* getOnlineSession (const std::function<std::shared_ptr<OnlineSession> (VyrDeviceManager&)>& make);

    /** Set by the screens: shows a tuner popup for VyrDevice::showTunerPopup(). */
    std::function<cmn::TunerInterface*(VyrDevice&)> tunerPopupLauncher;

    //==============================================================================
    // Edits; see VyrDevice. Without a device they do nothing, and give an empty result or -1.

    int getNumPresetCells() const { return isDeviceOpen() ? VyrDevice::numCells : 0; }
    int getCurrentPresetIndex() const;
    bool isEditSlotCurrent() const { return getCurrentPresetIndex() == VyrDevice::editSlot; }

    /** Returns the cell that is current afterwards. */
    int selectPreset (int cell, ChangeSource);

    /** Stores a copy, if there is a preset, and selects the cell; a preset stored into the current cell plays
        afresh, as if selected. A negative cell is the edit slot. */
    bool loadPresetToCell (int cell, const std::shared_ptr<VyrPresetData>&);
    void setPresetCellData (int cell, std::shared_ptr<VyrPresetData>, ChangeSource, bool reload);

    /** As loadPresetToCell(), for a preset that a project or a backup brings back: controllers that no message has
        moved yet leave it as it was stored. */
    bool restorePresetToCell (int cell, const std::shared_ptr<VyrPresetData>&);

    std::shared_ptr<VyrPresetData> getPresetData (int cell) const;
    std::shared_ptr<VyrPresetData> getEditPreset() const;

    /** For a quit that cannot ask: an unsaved edit is written where the next start of this program takes it into the
        edit slot and starts there. Without one nothing is written, and a kept edit still held stays as it is. A
        failure is logged and keeps an older one. */
    juce::Result keepEditForNextStart (bool edited);

    /** In the deliverable's own folder: the plug-in keeps its edits in the host's project. */
    static juce::File getKeptEditFile();

    /** True from a start that took a kept edit into the edit slot until forgetKeptEdit(): until then the file stays,
        so that the edit outlives a crash or a kill of this run too, and the editor counts it as unsaved. */
    bool holdsKeptEdit() const noexcept { return keptEditHeld; }

    /** Once the player has saved the kept edit into a cell, or answered No about the edit slot at a quit or on
        leaving it. */
    void forgetKeptEdit();
    juce::String getPresetName (int cell) const;
    void setPresetName (int cell, const juce::String&);
    juce::String getPresetDescription (int cell) const;
    void setPresetDescription (int cell, const juce::String&);
    int getChainSelection (int cell) const;
    int setChainSelection (int cell, int selection, ChangeSource);
    juce::String getPresetCellTitle (int cell) const;
    VyrDevice::Tempo getTempo() const;

    // Effects are counted as in VyrEffectInfoSet::getItems (true), parameters by their position in the effect.
    std::shared_ptr<VyrParamInfo> getEffectParam (int cell, int effect, int param) const;
    void setEffectParamStep (int cell, int effect, int param, int step, ChangeSource);
    void setEffectParamData (int cell, int effect, int param, SharedMemBlock, ChangeSource);
    std::optional<bool> isEffectEnabled (int cell, int effect) const;
    void setEffectEnabled (int cell, int effect, bool on, ChangeSource);

    /** It keeps its device alive. */
    std::shared_ptr<VyrEffectFactory> getEffectFactory() const;

    /** Message thread, and not across closeDevice(). */
    const juce::CriticalSection& getPresetLock() const;

    //==============================================================================
    /** Starts everything afresh, even at the rate and size that are prepared: every model from silence, and its
        oscillators from their first phase, so that a render played again sounds the same. */
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;

    /** Audio thread, between blocks, as a VST3 host calls it when it stops processing. The host has broken off its
        stream: the next block starts the conversions afresh, and the chain is built afresh, as in prepareToPlay(), and
        replaces the one that played, unheard, as soon as it is ready; a render that need not keep time waits for it,
        and so does a state restored next. */
    void reset() override;
    void processBlock (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi) override { play (block, midi, false); }
    using AudioProcessor::processBlock;

    /** The host's bypass: the input comes out as late as the processed signal would. */
    void processBlockBypassed (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi) override
    {
        play (block, midi, true);
    }
    void processBlockBypassed (juce::AudioBuffer<double>&, juce::MidiBuffer&) override;
    bool isBusesLayoutSupported (const BusesLayout&) const override;

    const juce::String getName() const override { return "Korvane Vyr"; }

    /** The host's thread, which may be the audio thread. The chain plays the value from the next block on, where the
        knob binds a parameter that its model takes there; the caller passes the value to the device as well. The
        MIDI connection stores the Controls' and the pedals' values beside the knobs', and they play alike. */
    void storeHostKnob (int knob, float value) noexcept { hostKnobs.store (knob, value); }
    HostKnobs::Reading readHostKnob (int knob) const noexcept { return hostKnobs.read (knob); }

protected:
    /** The cell that a new device starts on: the one that was current last time. */
    virtual int getStartCell() const;

    /** Audio thread, at the start of every block while the processor is prepared. */
    virtual void blockStarted (const juce::MidiBuffer&) noexcept {}

    /** Applies what the host has sent and the message thread would otherwise apply a moment later: its MIDI and
        its tempo. A render that need not keep time calls it from a thread of its own for every block. */
    virtual void applyHostChanges();

    MidiConnection& getMidiConnection() noexcept { return midiConnection; }

private:
    ControllerPositions getControllerPositions() const override { return midiConnection.getPositions (restoring); }
    bool isRestoring() const override { return restoring; }
    cmn::TunerInterface* launchTunerPopup() override;
    const HostKnobs* getHostKnobs() const noexcept override { return &hostKnobs; }
    void timerCallback() override;

    void attachDevice (std::shared_ptr<VyrDevice>);
    std::shared_ptr<VyrPresetData> takeKeptEdit (VyrDevice&);
    std::shared_ptr<VyrDevice> exchangeDevice (std::shared_ptr<VyrDevice>);
    void handleMidiCommand (const MidiConnection::Command&);
    void followLevelControllers() noexcept;
    void postGain (void (VyrDeviceManagerListener::*) (VyrDeviceManager&, double), float gain,
                   const VyrDeviceManagerListener* source = nullptr);
    void editEffect (int cell, int effect, ChangeSource, const std::function<bool (VyrEffectInfo&)>& edit);

    void loadLevels();
    void saveLevels() const;
    int readHostTempo() const;

    void play (juce::AudioBuffer<float>&, juce::MidiBuffer&, bool bypassed);
    void catchUpWithHost (VyrDevice&) noexcept;

    HostKnobs hostKnobs;
    SignalPath path;
    HostBypass hostBypass;
    BlockFence fence;
    std::atomic<bool> isPrepared { false };
    std::atomic<bool> pathRestartWanted { false };
    std::atomic<int> dspLoad { 0 };

    /** Keeps preparation apart from changes of what is prepared. Taken before the device's preset lock. */
    juce::CriticalSection preparationLock;
    double preparedSampleRate = 0.0;
    int preparedBlockSize = 0;
    std::unique_ptr<Audition> audition;

    /** Guards the pointer only, and nothing is called under it. */
    juce::CriticalSection devicePointerLock;
    std::shared_ptr<VyrDevice> device;

    MidiConnection midiConnection;
    bool restoring = false; // under the device's preset lock
    bool keptEditHeld = false;
    juce::ListenerList<VyrDeviceManagerListener> listeners;
    std::unique_ptr<cmn::ProgressJob> openingJob, resetJob;
    cmn::WeakPoster poster;
    std::shared_ptr<OnlineSession> onlineSession;

    /** Last, so that it stops first. */
    CatchUpThread catchUpThread { [this] { applyHostChanges(); } };

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrDeviceManager)
    JUCE_DECLARE_NON_COPYABLE (VyrDeviceManager)
};

} // namespace vyr
