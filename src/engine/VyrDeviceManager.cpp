// The processor's life, its device and its audio. VyrDeviceManagerEdits.cpp has the operations on presets.

#include "engine/VyrDeviceManager.h"

#include "base/AppServices.h"
#include "base/Deliverable.h"
#include "base/VyrAudioUtils.h"
#include "engine/FactoryReset.h"
#include "model/DeviceIdentity.h"

namespace vyr
{
namespace
{

using cmn::AppServices;
using Listener = VyrDeviceManagerListener;

constexpr auto inputModeKey = "vyr.audio.input.mode";
constexpr auto inputGainKey = "vyr.audio.input.gain";
constexpr auto outputGainKey = "vyr.audio.output.gain";

// A tempo that the host or the rhythm player changes is followed within a tenth of a second; polling more often
// costs the idle program more wake-ups than it buys.
constexpr int tempoPollMs = 100;

/** A controller's level, as the screens take it. */
float toLevelGain (float position) noexcept
{
    return std::clamp (VyrAudioUtils::sliderToGain (position), 0.0f, VyrAudioUtils::maximumGain);
}

} // namespace

VyrDeviceManager::VyrDeviceManager (std::shared_ptr<VyrMidiCtrlManager> midiManager)
    : PlainAudioProcessor (BusesProperties()
                               .withInput ("Input2", juce::AudioChannelSet::stereo())
                               .withOutput ("Output2", juce::AudioChannelSet::stereo())),
      midiConnection (
          std::move (midiManager), [this] (const auto& command) { handleMidiCommand (command); }, &hostKnobs)
{
    loadLevels();
    startTimer (tempoPollMs);
}

VyrDeviceManager::~VyrDeviceManager()
{
    // First, while all it may reach is still here; it ends any request of its own.
    onlineSession.reset();
    stopTimer();
    openingJob.reset();
    listeners.clear();
    closeDevice();
    saveLevels();
}

OnlineSession*
VyrDeviceManager::getOnlineSession (const std::function<std::shared_ptr<OnlineSession> (VyrDeviceManager&)>& make)
{
    if (onlineSession == nullptr && make != nullptr)
        onlineSession = make (*this);

    return onlineSession.get();
}

// A plug-in's levels belong to the host's project, and not to the settings.
void VyrDeviceManager::loadLevels()
{
    auto& settings = AppServices::get().getSettings();
    setInputMode (toInputMode (settings.getIntValue (inputModeKey, static_cast<int> (InputMode::left))));

    if (cmn::linkedDeliverable.isPlugIn)
        return;

    setInputGain (static_cast<float> (settings.getDoubleValue (inputGainKey, 1.0)), true);
    setOutputGain (static_cast<float> (settings.getDoubleValue (outputGainKey, 1.0)), true);
}

void VyrDeviceManager::saveLevels() const
{
    if (cmn::linkedDeliverable.isPlugIn)
        return;

    auto& settings = AppServices::get().getSettings();
    settings.setValue (inputModeKey, static_cast<int> (getInputMode()));
    settings.setValue (inputGainKey, getInputGain());
    settings.setValue (outputGainKey, getOutputGain());
    settings.saveIfNeeded();
}

//==============================================================================
void VyrDeviceManager::openDevice (bool threaded)
{
    openingJob.reset();

    if (! threaded)
        return attachDevice (std::make_shared<VyrDevice>());

    const auto isPlugIn = cmn::linkedDeliverable.isPlugIn;
    const cmn::ProgressJob::Options options { .title =
                                                  (isPlugIn ? getName() + " " : "") + juce::translate ("Loading..."),
                                              .hasProgressBar = ! isPlugIn,
                                              .centreAround = AppServices::get().getMainComponent() };

    const auto loaded = std::make_shared<std::shared_ptr<VyrDevice>>();
    openingJob = std::make_unique<cmn::ProgressJob> (
        options, [loaded] (auto&) { *loaded = std::make_shared<VyrDevice>(); },
        [this, loaded] (bool) { attachDevice (std::move (*loaded)); });
}

void VyrDeviceManager::attachDevice (std::shared_ptr<VyrDevice> newDevice)
{
    closeDevice();
    midiConnection.setAttached (true); // loads the mappings, which the first chain depends on

    {
        const juce::ScopedLock lock (preparationLock);

        if (isPrepared)
            newDevice->prepareToPlay (SignalPath::internalSampleRate, path.getInternalBlockSize());

        newDevice->open (*this);

        if (const auto kept = takeKeptEdit (*newDevice))
        {
            newDevice->setPresetCell (VyrDevice::editSlot, kept, nullptr, false);
            newDevice->selectPreset (VyrDevice::editSlot, nullptr);
        }
        else
        {
            newDevice->selectPreset (getStartCell(), nullptr);
        }
        exchangeDevice (std::move (newDevice));
    }

    attachMidiControl();
}

void VyrDeviceManager::closeDevice()
{
    resetJob.reset();
    const auto closing = exchangeDevice (nullptr);

    if (closing == nullptr)
        return;

    closing->close();
    path.tuner.setDisplay (nullptr);
    midiConnection.setAttached (false);
    listeners.call ([] (Listener& listener) { listener.deviceClosed(); });
}

/** Returns the previous device once the audio thread has left it. */
std::shared_ptr<VyrDevice> VyrDeviceManager::exchangeDevice (std::shared_ptr<VyrDevice> other)
{
    const juce::ScopedLock lock (preparationLock);
    path.device = other.get();
    fence.waitForCurrentBlock();

    const juce::ScopedLock pointerLock (devicePointerLock);
    return std::exchange (device, std::move (other));
}

std::shared_ptr<VyrDevice> VyrDeviceManager::getDevice() const
{
    const juce::ScopedLock lock (devicePointerLock);
    return device;
}

juce::File VyrDeviceManager::getKeptEditFile()
{
    return AppServices::getSettingsFile ("edit_slot", DeviceIdentity::presetExtension);
}

juce::Result VyrDeviceManager::keepEditForNextStart (bool edited)
{
    const auto open = getDevice();
    // A kept edit that is still held has its file already; an edit slot that nobody changed is nothing to keep.
    const auto preset = open != nullptr && edited ? getEditPreset() : nullptr;

    if (preset == nullptr)
        return juce::Result::ok();

    const auto kept = open->getPresetManager().savePresetTo (getKeptEditFile(), *preset);

    if (kept.failed())
        juce::Logger::writeToLog ("The edit could not be kept: " + kept.getErrorMessage());

    return kept;
}

std::shared_ptr<VyrPresetData> VyrDeviceManager::takeKeptEdit (VyrDevice& device)
{
    auto kept = device.getPresetManager().loadPresetFrom (getKeptEditFile());
    keptEditHeld = kept != nullptr;
    return kept;
}

void VyrDeviceManager::forgetKeptEdit()
{
    if (std::exchange (keptEditHeld, false))
        getKeptEditFile().deleteFile();
}

int VyrDeviceManager::getStartCell() const
{
    const auto stored = AppServices::get().getSettings().getIntValue (VyrDevice::currentPresetKey);
    return std::clamp (stored, 0, VyrDevice::editSlot);
}

void VyrDeviceManager::attachMidiControl()
{
    if (! isDeviceOpen())
        return;

    midiConnection.setAttached (true);
    listeners.call ([] (Listener& listener) { listener.deviceOpened(); });
}

void VyrDeviceManager::resetToFactoryDefaults (bool ask)
{
    if (! isDeviceOpen() || (resetJob != nullptr && ! resetJob->isFinished()))
        return;

    if (! ask)
    {
        resetJob = launchFactoryReset (getDevice());
        return;
    }

    const auto answered = [self = juce::WeakReference<VyrDeviceManager> (this)] (int result)
    {
        if (result == 1 && self != nullptr)
            self->resetToFactoryDefaults (false);
    };

    AppServices::showMessageAsync (
        juce::translate ("All existing presets and impulses will be overwritten. Do you want to continue?"), answered,
        juce::translate ("OK"));
}

//==============================================================================
void VyrDeviceManager::notifyDeviceChanged (ChangeFlags changes, ChangeSource source)
{
    if ((changes & ChangeFlag::tuner) != 0)
        path.tuner.setDisplay (isDeviceOpen() ? getDevice()->getTunerInterface() : nullptr);

    poster.post (
        [this, changes, source]
        {
            listeners.call (
                [&] (Listener& listener)
                {
                    if (&listener != source && isDeviceOpen())
                        listener.presetChanged (*this, changes);
                });
        });
}

cmn::TunerInterface* VyrDeviceManager::launchTunerPopup()
{
    return tunerPopupLauncher != nullptr && isDeviceOpen() ? tunerPopupLauncher (*getDevice()) : nullptr;
}

void VyrDeviceManager::handleMidiCommand (const MidiConnection::Command& command)
{
    const auto isInput = command.id == MidiCommand::inputLevel;

    if (isInput || command.id == MidiCommand::outputLevel)
    {
        // The audio thread may have played a newer value already, which this one then leaves alone.
        auto& level = isInput ? path.inputGain : path.outputGain;
        const auto gain = toLevelGain (midiValueToPosition (command.value));

        if (command.count.has_value())
            level.take (gain, *command.count);
        else
            level.set (gain);

        postGain (isInput ? &Listener::inputGainChanged : &Listener::outputGainChanged, level.get());
    }
    else if (const auto open = getDevice())
        open->handleMidiCommand (command.id, command.value, command.count);
}

/** Audio thread: a controller's level plays in the block that brings it, before the message thread hears of it. */
void VyrDeviceManager::followLevelControllers() noexcept
{
    for (const auto& [slot, level] : { std::pair (HostKnobs::inputLevelSlot, &path.inputGain),
                                       std::pair (HostKnobs::outputLevelSlot, &path.outputGain) })
    {
        const auto [count, position] = hostKnobs.read (slot);
        level->take (toLevelGain (position), count);
    }
}

void VyrDeviceManager::timerCallback()
{
    if (const auto open = getDevice())
        open->followHostTempo();
}

void VyrDeviceManager::applyHostChanges()
{
    midiConnection.handleHostMessagesNow();
    timerCallback();
}

//==============================================================================
void VyrDeviceManager::setInputGain (float gain, bool notify)
{
    if (std::isfinite (gain))
        path.inputGain.set (std::clamp (gain, 0.0f, VyrAudioUtils::maximumGain));

    if (notify)
        postGain (&Listener::inputGainChanged, getInputGain());
}

void VyrDeviceManager::setOutputGain (float gain, bool notify)
{
    if (std::isfinite (gain))
        path.outputGain.set (std::clamp (gain, 0.0f, VyrAudioUtils::maximumGain));

    if (notify)
        postGain (&Listener::outputGainChanged, getOutputGain());
}

void VyrDeviceManager::notifyGains (const Listener* source)
{
    postGain (&Listener::inputGainChanged, getInputGain(), source);
    postGain (&Listener::outputGainChanged, getOutputGain(), source);
}

void VyrDeviceManager::postGain (void (Listener::*notification) (VyrDeviceManager&, double), float gain,
                                 const Listener* source)
{
    poster.post (
        [this, notification, gain, source]
        {
            listeners.call (
                [&] (Listener& listener)
                {
                    if (&listener != source)
                        (listener.*notification) (*this, gain);
                });
        });
}

void VyrDeviceManager::setBalance (float balance) noexcept
{
    if (std::isfinite (balance))
        path.balance = std::clamp (balance, -1.0f, 1.0f);
}

void VyrDeviceManager::setProcessingActive (bool shouldBeActive)
{
    if (path.processingActive.exchange (shouldBeActive) != shouldBeActive)
        midiConnection.setAttached (shouldBeActive && isDeviceOpen());
}

void VyrDeviceManager::setTaps (AudioTap* recorder, AudioTap* looper)
{
    path.recorderTap = recorder;
    path.looperTap = looper;
    fence.waitForCurrentBlock();
}

void VyrDeviceManager::setAudition (std::unique_ptr<Audition> newAudition)
{
    const juce::ScopedLock lock (preparationLock);

    if (isPrepared && newAudition != nullptr)
        newAudition->prepareToPlay (preparedBlockSize, preparedSampleRate);

    path.audition = newAudition.get();
    fence.waitForCurrentBlock();
    audition = std::move (newAudition);
}

//==============================================================================
bool VyrDeviceManager::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const auto output = layout.getMainOutputChannelSet();
    return (output == juce::AudioChannelSet::mono() || output == juce::AudioChannelSet::stereo())
           && layout.getMainInputChannelSet() == output;
}

void VyrDeviceManager::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    const juce::ScopedLock lock (preparationLock);
    VyrDeviceManager::releaseResources();

    if (! (sampleRate > 0.0) || maximumBlockSize <= 0)
        return;

    // What follows starts everything afresh anyway.
    pathRestartWanted = false;
    preparedSampleRate = sampleRate;
    preparedBlockSize = maximumBlockSize;
    path.prepare (sampleRate, maximumBlockSize);
    setLatencySamples (path.getLatency());
    hostBypass.prepare (sampleRate, 2, maximumBlockSize, path.getLatency());

    if (const auto open = getDevice())
        open->prepareToPlay (SignalPath::internalSampleRate, path.getInternalBlockSize());

    if (audition != nullptr)
        audition->prepareToPlay (maximumBlockSize, sampleRate);

    isPrepared = true;
}

void VyrDeviceManager::releaseResources()
{
    const juce::ScopedLock lock (preparationLock);

    if (! isPrepared.exchange (false))
        return;

    fence.waitForCurrentBlock();
    dspLoad = 0;
    path.release();

    if (const auto open = getDevice())
        open->releaseResources();

    if (audition != nullptr)
        audition->releaseResources();
}

void VyrDeviceManager::reset()
{
    // Held as a block holds it, so that the device that plays stays, and the audio thread never lets go of it.
    const BlockFence::Scope asABlock (fence);
    pathRestartWanted = true;

    if (auto* const played = path.device.load())
        played->restartChain();
}

void VyrDeviceManager::play (juce::AudioBuffer<float>& block, juce::MidiBuffer& midi, bool bypassed)
{
    const BlockFence::Scope inBlock (fence);

    // Also for the host's bypass, whose fades would otherwise leave denormal numbers in the host's buffer.
    const juce::ScopedNoDenormals noDenormals;

    // Unprepared, nothing of the host's input is passed on: it may be anything.
    if (! isPrepared)
    {
        block.clear();
        return;
    }

    if (pathRestartWanted.exchange (false))
        path.restart();

    const auto isRendering = isNonRealtime();
    midiConnection.setHandledByCaller (isRendering);
    blockStarted (midi);
    followLevelControllers();

    if (block.getNumSamples() <= 0 || block.getNumChannels() <= 0)
        return;

    const auto start = std::chrono::steady_clock::now();
    auto* const playedDevice = path.device.load();

    if (playedDevice != nullptr)
        playedDevice->setHostTempo (readHostTempo());

    if (playedDevice != nullptr && isRendering)
        catchUpWithHost (*playedDevice);

    for (auto channel = getMainBusNumInputChannels(); channel < std::min (block.getNumChannels(), 2); ++channel)
        block.clear (channel, 0, block.getNumSamples());

    hostBypass.process (block, bypassed, [&] (juce::AudioBuffer<float>& processed) { path.process (processed, midi); });

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const auto percent = 100.0 * elapsed.count() * preparedSampleRate / block.getNumSamples();
    dspLoad = playedDevice == nullptr || playedDevice->isPlayingChain() ? toDspLoad (percent) : 0;
}

void VyrDeviceManager::processBlockBypassed (juce::AudioBuffer<double>& block, juce::MidiBuffer&)
{
    const BlockFence::Scope inBlock (fence);
    const juce::ScopedNoDenormals noDenormals;

    if (isPrepared)
        hostBypass.delayBypassed (block);
}

/** A render may wait, and must play every change in the block that brings it, as if the edits took no time. */
void VyrDeviceManager::catchUpWithHost (VyrDevice& playedDevice) noexcept
{
    constexpr int longestCatchUpMs = 2000;

    if (catchUpThread.runAndWait (longestCatchUpMs))
        playedDevice.waitForChain();
}

int VyrDeviceManager::readHostTempo() const
{
    const auto* const head = getPlayHead();
    const auto position = head != nullptr ? head->getPosition() : juce::nullopt;
    const auto bpm = position.hasValue() ? std::nearbyint (position->getBpm().orFallback (0.0)) : 0.0;
    return bpm >= 1.0 ? static_cast<int> (std::min<double> (bpm, maxTempo)) : defaultTempo;
}

int VyrDeviceManager::toDspLoad (double percent) noexcept
{
    struct Range
    {
        double below, fullScale;
    };

    // The meter magnifies light loads, and falls back a little at each step.
    static constexpr Range ranges[] { { 20.0, 28.0 }, { 30.0, 38.0 }, { 50.0, 58.0 }, { 60.0, 68.0 }, { 101.0, 80.0 } };
    constexpr double idlePercent = 0.8;

    const auto load = std::clamp (percent - idlePercent, 0.0, 100.0);
    const auto range = std::ranges::find_if (ranges, [load] (const Range& each) { return load < each.below; });
    return juce::roundToInt (100.0 * load / range->fullScale);
}

} // namespace vyr
