#pragma once

#include "base/DocBase.h"
#include "dsp/TunerInterface.h"
#include "engine/ChainBuilder.h"
#include "engine/ImpulseImporter.h"
#include "engine/MidiCommands.h"
#include "engine/VyrDeviceManagerListener.h"
#include "engine/VyrFileManager.h"
#include "model/Pedals.h"
#include "model/VyrImpulseManager.h"
#include "model/VyrPresetManager.h"

#include <set>

namespace vyr
{

/** The effects unit behind the audio processor: its preset cells, its catalogue and impulses, and the chain that plays.

    What plays is the edit copy, a copy of the current cell's preset. Edits reach a cell at once, but its patch file
    only through notifyPresetManagerAboutChanges(), so that they can be discarded. A cell number outside the device
    is ignored, and gives an empty result.

    The audio thread calls the few functions marked so, and never takes the preset lock. The others take it, and may
    be called from any other thread unless they say otherwise. Delete it on the message thread.
*/
class VyrDevice : public cmn::DocBase, public PresetCells
{
public:
    /** The audio processor. It is called under the preset lock, and no longer once the device is closed. */
    class Owner
    {
    public:
        virtual ~Owner() = default;
        virtual void notifyDeviceChanged (ChangeFlags, ChangeSource) = 0;
        virtual void setProcessingActive (bool) = 0;
        virtual ControllerPositions getControllerPositions() const = 0;

        /** Whether a host's project is bringing a preset back, whose chain then starts at once. */
        virtual bool isRestoring() const = 0;

        /** Null if there are no screens. */
        virtual cmn::TunerInterface* launchTunerPopup() = 0;

        /** What a host has set the knobs to, which the chain follows on the audio thread; null without a host. It
            lives as long as the owner. */
        virtual const HostKnobs* getHostKnobs() const noexcept { return nullptr; }
    };

    /** The cell after the numbered ones, for a chain that belongs to none of them. It is never saved. */
    static constexpr int editSlot = numCells;
    static constexpr int maxPresetNameLength = 24;
    static constexpr auto currentPresetKey = "vyr.curr.preset";

    /** Loads all cells and the impulse library, which takes a while. No cell is selected yet. */
    VyrDevice();
    ~VyrDevice() override;

    void open (Owner&);

    /** Writes the patch files that are still due. Not while audio runs. */
    void close();
    bool isOpen() const;

    /** Message thread. Stops and restarts the file watches and the owner's processing, around a bulk change. */
    void deactivate() { setActive (false); }
    void activate() { setActive (true); }

    VyrEffectFactory& getEffectFactory() noexcept { return effectFactory; }
    VyrPresetManager& getPresetManager() noexcept { return presetManager; }
    VyrImpulseManager& getImpulseManager() noexcept { return impulseManager; }
    VyrFileManager& getFileManager() noexcept { return fileManager; }
    ImpulseImporter& getImpulseImporter() noexcept { return impulseImporter; }

    /** Held around a sequence of calls, and while reading a preset that another thread may be editing. */
    const juce::CriticalSection& getPresetLock() const noexcept { return presetLock; }

    //==============================================================================
    // Not while a block is being processed.
    void prepareToPlay (double sampleRate, int blockSize) { builder.prepare (sampleRate, blockSize); }
    void releaseResources() { builder.release(); }

    /** Audio thread. */
    void process (const ChainBlock& block) { chainSwitch.process (block, hostKnobs.load(), getPlayedTempo()); }
    bool isPlayingChain() const noexcept { return chainSwitch.hasChain(); }

    /** Any thread, the audio thread too. See ChainBuilder::restart(). */
    void restartChain() noexcept { builder.restart(); }
    void setHostTempo (int bpm) noexcept { hostTempo = std::clamp (bpm, minTempo, maxTempo); }

    /** Any thread. The tempo of the preset, or the host's as it was given last where the preset follows it. */
    int getPlayedTempo() const noexcept
    {
        const int own = ownTempo;
        return own > 0 ? own : hostTempo.load();
    }

    /** Audio thread, in a render that need not keep time: waits until the chain has been handed the last edit, so
        that the block plays it. During a switch only the next block can take a new chain, so this does not wait. */
    void waitForChain() const noexcept
    {
        constexpr int longestBuildMs = 2000;

        if (! chainSwitch.isFading())
            builder.waitUntilIdle (longestBuildMs);
    }

    /** Not on the audio thread. Waits until the last edit has been handed to the audio thread, which takes it at its
        next block, or until the time is up; returns whether it has. A switch that is fading ends only with audio. */
    bool waitUntilChainIsHandedOver (int timeoutMs) const { return builder.waitUntilIdle (timeoutMs); }

    /** Whether the last edit has reached the chain, and any switch is over. That takes running audio. */
    bool isChainUpToDate() const { return builder.isIdle() && chainSwitch.isSettled(); }

    //==============================================================================
    /** Every cell holds a preset. */
    std::shared_ptr<VyrPresetData> getPresetCell (int cell) const override;
    juce::String getCellNumberText (int cell) const override { return VyrPresetManager::getCellNumberText (cell); }
    bool isPresetCellUsed (int cell) const;

    /** With reload, the edit copy and the chain follow if the cell is current. An empty preset is ignored. */
    void setPresetCell (int cell, std::shared_ptr<VyrPresetData>, ChangeSource, bool reload);

    /** Lets the function change a copy of the cell's preset (for the current cell, of the edit copy, which the
        controllers may have moved), and stores and reloads that if it returns true. */
    void editPresetCell (int cell, ChangeSource, const std::function<bool (VyrPresetData&)>& edit);

    /** Has the cell's patch file written shortly, on the message thread. */
    void notifyPresetManagerAboutChanges (int cell);

    /** Writes the cell's patch file now. A failure has been reported to the user; the edit slot has no file. */
    bool savePresetCellNow (int cell);

    /** The cells in between move up or down by one, and all are saved. The current cell follows its preset. */
    void movePresetCell (int from, int to);

    /** The edit copy for the current cell, else the cell's preset. */
    std::shared_ptr<VyrPresetData> getPresetData (int cell) const;

    // These read getPresetData() and write both the cell and the edit copy. Only the selection is announced.
    juce::String getPresetName (int cell) const;
    juce::String getPresetDescription (int cell) const;
    int getChainSelection (int cell) const;
    void setPresetName (int cell, const juce::String&);
    void setPresetDescription (int cell, const juce::String&);
    int setChainSelection (int cell, int selection, ChangeSource);

    /** An empty preset for no blob. */
    std::shared_ptr<VyrPresetData> createPresetData (const VyrRawPresetData*) const;

    /** With strip, without the controller assignments. */
    std::shared_ptr<const VyrRawPresetData> getRawPresetData (int cell, bool strip) const;

    //==============================================================================
    /** VyrPresetData::noCell until the first selection. */
    int getCurrentPresetIndex() const;
    bool isEditSlotSelected() const { return getCurrentPresetIndex() == editSlot; }

    /** Empty until the first selection. Most edits replace it with another object. */
    std::shared_ptr<VyrPresetData> getEditPreset() const;
    std::shared_ptr<VyrPresetData> getEditPresetCopy() const;

    bool selectPreset (int cell, ChangeSource);
    void changePreset (int cell) { selectPreset (cell, nullptr); }

    /** Selects the cell, or plays its stored preset afresh when it is current already: either way the controllers'
        positions apply, as on any selection. */
    void reselectPreset (int cell, ChangeSource);

    /** Makes a copy of the preset the edit copy, and has the chain follow it as far as needed: with selected, it is
        built anew, and the controllers' positions are applied (not on the first selection). Tells the owner what
        changed. */
    void setEditPreset (bool selected, const VyrPresetData&, ChangeSource);

    /** Message thread. Tells the owner that everything may have changed. */
    void notifyAll() { notify (ChangeFlag::everything); }

    /** 0 to 3, for A to D of the current bank. */
    void selectBankPreset (int position);

    //==============================================================================
    // Values are those of MIDI, 0 to 127; Controls and knobs count from 0.

    /** With the count that a Control's or a pedal's value has got in its slot of HostKnobs, which the chain then
        knows the preset to have taken in. */
    void handleMidiCommand (int commandId, int value, std::optional<std::uint32_t> count = {});
    void setControlValue (int control, int value);
    void setPedalValue (PedalTarget, int value);
    /** The host has given the knob the value, and this many values in all (HostKnobs), which the chain then knows
        the preset to have taken in. */
    void setKnobValue (int knob, float position, ChangeSource, std::optional<std::uint32_t> hostCount = {});

    struct Tempo
    {
        TempoMode mode;
        int bpm;

        bool operator== (const Tempo&) const = default;
    };

    Tempo getTempo() const;

    /** Sets the current preset's tempo, and returns whether that changed. Following the host, bpm is ignored. */
    bool setTempo (TempoMode, int bpm);

    /** To be called regularly: the audio thread cannot itself pass the host's tempo on to the chain. */
    void followHostTempo();

    //==============================================================================
    // Message thread.

    /** Ignores the click that has just dismissed the popup. Hiding only forgets it. */
    void showTunerPopup (bool show);
    void toggleTunerPopup() { showTunerPopup (! isTunerPopupShown()); }
    bool isTunerPopupShown() const { return tunerPopup != nullptr; }
    cmn::TunerInterface* getTunerInterface() const { return tunerPopup; }

    /** The popup calls this from its destructor. */
    void tunerPopupClosed();

private:
    static bool isCell (int cell) noexcept { return cell >= 0 && cell <= editSlot; }

    void setActive (bool);
    void notify (ChangeFlags, ChangeSource = nullptr);
    void rememberCurrentCell();
    void saveDueCells();
    bool changeCellAndEditCopy (int cell, const std::function<void (VyrPresetData&)>& change);

    void updateChain (bool forceRebuild);
    bool takeTempo (TempoMode, int bpm);

    void navigate (int commandId);
    void editPlayedEffects (const std::function<bool (VyrEffectInfo&)>& edit);
    ControllerPositions getControllerPositions() const;
    void applyControllerPositions (VyrPresetData&) const;

    VyrImpulseManager impulseManager;
    VyrEffectFactory effectFactory;
    VyrPresetManager presetManager;

    juce::CriticalSection presetLock; // for this group
    Owner* owner = nullptr;
    std::array<std::shared_ptr<VyrPresetData>, editSlot + 1> cells;
    std::shared_ptr<VyrPresetData> editPreset;
    int currentCell = VyrPresetData::noCell;
    std::set<int> cellsToSave;
    Tempo tempo { TempoMode::host, defaultTempo };

    std::atomic<int> hostTempo { defaultTempo };

    /** The preset's own tempo, or 0 while it follows the host. */
    std::atomic<int> ownTempo { 0 };
    HostKnobs::Counts knobCounts {};
    std::atomic<const HostKnobs*> hostKnobs { nullptr };

    juce::WeakReference<cmn::TunerInterface> tunerPopup;
    juce::Time lastTunerPopupClose;

    ChainSwitch chainSwitch;
    ChainBuilder builder { chainSwitch };
    cmn::WeakPoster poster;

    // Last, so that a restore or an import has ended before the rest goes.
    VyrFileManager fileManager { *this };
    ImpulseImporter impulseImporter { impulseManager };

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrDevice)
};

} // namespace vyr
