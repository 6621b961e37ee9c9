#include "tools/rhythm/VyrRhythmPlayer.h"

#include "tools/rhythm/RhythmTracks.h"

namespace vyr
{

namespace
{
constexpr int minTempo = 32, maxTempo = 320;
constexpr int maxBeatsPerBar = 32;
constexpr double silenceDb = -100.0;
constexpr int pollMilliseconds = 2;
constexpr int maxMidiChannel = 127;

/** What every track's channel is set to before it plays: bank and program 0, volume and pan centred, no effect sends,
    full expression, and a pitch-bend range of 12 semitones.
*/
constexpr std::pair<unsigned, unsigned> channelSetUp[] {
    { 7, 64 },   { 10, 64 }, { 93, 0 },  { 91, 0 }, { 95, 0 }, { 92, 0 },
    { 11, 127 }, { 101, 0 }, { 100, 0 }, { 6, 12 }, { 38, 0 },
};

int roundedHundredths (double value)
{
    return juce::roundToInt (100.0 * value);
}

/** The library's metronome sounds are the categories 100 to 600. */
int soundIndexOf (int categoryId)
{
    switch (categoryId)
    {
        case 200:
            return 1;
        case 300:
            return 2;
        case 400:
            return 3;
        case 500:
            return 4;
        case 600:
            return 5;
        default:
            return 0;
    }
}

int beatUnitOf (int unit)
{
    for (int power = 32; power > 1; power /= 2)
        if (unit >= power)
            return power;

    return 1;
}
} // namespace

//==============================================================================
std::shared_ptr<VyrRhythmPlayer> VyrRhythmPlayer::create (VyrTransport& transport, AudioTap* recorder,
                                                          SequencerClock clock)
{
    std::shared_ptr<VyrRhythmPlayer> player (new VyrRhythmPlayer (transport, recorder, clock));
    player->createSequencer (std::move (clock));
    return player;
}

VyrRhythmPlayer::VyrRhythmPlayer (VyrTransport& owner, AudioTap* recorderTap, SequencerClock)
    : VyrBasePlayer (&owner),
      juce::Thread ("Rhythm player"),
      transport (owner),
      recorder (recorderTap),
      levelWatcher (std::make_shared<cmn::LevelWatcher> ("Level", 2)),
      pattern (VyrRhythmPatterns::getInstance()->getDefaultMetronomePattern())
{
    formats.registerBasicFormats();
    collector.reset (44100.0); // notes may be posted before the device has started
    transport.setTempo (pattern.tempo);
    transport.setTimeSignature (pattern.beatsPerBar, pattern.beatUnit);
    updateGains (false);
}

VyrRhythmPlayer::~VyrRhythmPlayer()
{
    stopAndReset();
    signalThreadShouldExit();
    waitForThreadToExit (-1);

    if (sequencer != nullptr)
        sequencer->stop();
    sequencer.reset();

    close();

    for (auto channel : std::initializer_list<std::shared_ptr<MidiChannel>> { drums, metronome })
        if (channel != nullptr)
            releaseChannel (channel);
}

//==============================================================================
VyrRhythmPattern VyrRhythmPlayer::limited (VyrRhythmPattern record)
{
    record.beatsPerBar = juce::jlimit (1, maxBeatsPerBar, record.beatsPerBar);
    record.beatUnit = beatUnitOf (record.beatUnit);
    record.tempo = juce::jlimit (minTempo, maxTempo, record.tempo);
    return record;
}

VyrRhythmPattern VyrRhythmPlayer::getPattern() const
{
    const juce::ScopedLock sl (mainLock);
    return pattern;
}

void VyrRhythmPlayer::setPattern (const VyrRhythmPattern& proposed)
{
    const auto next = limited (proposed);
    const auto previous = getPattern();

    if (next == previous)
        return;

    const bool active = isActive();
    const bool isDrums = next.typeId == VyrRhythmPattern::drumsType;
    bool changed = applyMix (next, previous, active);

    if (applyClicks (next, previous, active))
        changed = true;

    const bool metreChanged = next.beatsPerBar != previous.beatsPerBar || next.beatUnit != previous.beatUnit;
    const bool eqChanged =
        isDrums && (std::abs (next.bassDb - eq.getBassDb()) > 0.1 || std::abs (next.trebleDb - eq.getTrebleDb()) > 0.1);

    {
        const juce::ScopedLock sl (mainLock);
        pattern = next;
    }

    if (next.id != previous.id || (! isDrums && metreChanged))
    {
        rebuildTrack();
        changed = true;
    }

    if (eqChanged)
    {
        eq.setGainsDb (next.bassDb, next.trebleDb);
        changed = true;
    }

    if (changed)
        notifyStateChanged();
}

bool VyrRhythmPlayer::applyMix (const VyrRhythmPattern& next, const VyrRhythmPattern& previous, bool active)
{
    bool changed = false;

    if (next.tempo != previous.tempo)
    {
        transport.setTempo (next.tempo);
        sequencer->setSpeed (speedOf (next.tempo));
        changed = true;
    }

    if (roundedHundredths (next.levelDb) != roundedHundredths (previous.levelDb))
    {
        levelGain = next.levelDb > silenceDb ? std::pow (10.0, next.levelDb / 20.0) : 0.0;
        updateGains (active);
        changed = true;
    }

    if (roundedHundredths (next.pan) != roundedHundredths (previous.pan))
    {
        if (const auto newPan = juce::jlimit (-1.0f, 1.0f, next.pan); newPan != pan)
        {
            pan = newPan;
            updateGains (active);
        }
        changed = true;
    }

    if (roundedHundredths (next.reverb) != roundedHundredths (previous.reverb))
    {
        applyReverb (next.reverb);
        if (next.typeId == VyrRhythmPattern::drumsType && active && drums != nullptr && hasChannel (drums))
            drums->setReverbKick (reverbOn);
        changed = true;
    }

    return changed;
}

bool VyrRhythmPlayer::applyClicks (const VyrRhythmPattern& next, const VyrRhythmPattern& previous, bool active)
{
    const bool clicking = next.typeId != VyrRhythmPattern::drumsType && active && metronome != nullptr;
    bool changed = false;

    if (next.beatsPerBar != previous.beatsPerBar || next.beatUnit != previous.beatUnit)
    {
        transport.setTimeSignature (next.beatsPerBar, next.beatUnit);
        changed = true;
    }

    if (next.accent != previous.accent)
    {
        if (clicking && hasChannel (metronome))
            metronome->setAccent (next.accent);
        changed = true;
    }

    if (next.categoryId != previous.categoryId)
    {
        if (clicking && hasChannel (metronome))
            metronome->setSoundIndex (soundIndexOf (next.categoryId));
        changed = true;
    }

    return changed;
}

void VyrRhythmPlayer::applyReverb (float amount)
{
    reverbAmount = amount;
    reverbOn = roundedHundredths (amount) > 0;
}

void VyrRhythmPlayer::updateGains (bool ramp)
{
    const auto p = (double) pan;
    const auto leftFactor = p > 0.0 ? std::max (1.0 - p, 0.0) : 1.0;
    const auto rightFactor = p < 0.0 ? std::max (1.0 - std::abs (p), 0.0) : 1.0;

    const juce::ScopedLock sl (renderLock);

    if (ramp)
    {
        leftGain.setTargetValue ((float) (levelGain * leftFactor));
        rightGain.setTargetValue ((float) (levelGain * rightFactor));
    }
    else
    {
        leftGain.setCurrentAndTargetValue ((float) (levelGain * leftFactor));
        rightGain.setCurrentAndTargetValue ((float) (levelGain * rightFactor));
    }
}

void VyrRhythmPlayer::setOutputOff (bool off)
{
    outputOff = off;
    updateGains (isPlaying());
}

//==============================================================================
bool VyrRhythmPlayer::isActive() const
{
    const juce::ScopedLock sl (mainLock);
    return playingFlag || restarting || (sequencer != nullptr && sequencer->isPlaying());
}

bool VyrRhythmPlayer::isPlaying() const
{
    return isActive();
}

void VyrRhythmPlayer::createSequencer (SequencerClock clock)
{
    auto next = MidiSequencer::create (std::move (clock));

    if (sequencer != nullptr)
        sequencer->stop();

    router = std::make_shared<MidiChannelRouter>();
    transmitter = std::make_shared<MidiTransmitter>();
    transmitter->push_back (router);

    {
        const juce::ScopedLock sl (mainLock);
        sequencer = std::move (next);
        sequencer->setTransmitter (transmitter);
        sequencer->setSpeed (speedOf (pattern.tempo));
    }

    if (synthesizer != nullptr)
        synthesizer->close();

    synthesizer = this;
    open();
    stopAndReset();
    rebuildTrack();
}

void VyrRhythmPlayer::open()
{
    transport.getMixer().addCallback (this);
}

void VyrRhythmPlayer::close()
{
    transport.getMixer().removeCallback (this);
}

void VyrRhythmPlayer::rebuildTrack()
{
    const bool wasActive = isActive();
    stopAndReset();
    signalThreadShouldExit();
    waitForThreadToExit (-1);

    const auto record = getPattern();
    const bool isDrums = record.typeId == VyrRhythmPattern::drumsType;
    eq.setEnabled (isDrums);

    auto track = isDrums ? buildDrumTrack (record.midiResourceId)
                         : buildMetronomeTrack (record.beatsPerBar, record.beatUnit, record.bars);

    {
        const juce::ScopedLock sl (mainLock);
        tracks.clear();
        if (track != nullptr)
            tracks.push_back (std::move (track));
    }

    if (wasActive)
        juce::MessageManager::callAsync (
            [weak = weak_from_this()]
            {
                if (auto player = weak.lock())
                    player->start();
            });
}

//==============================================================================
void VyrRhythmPlayer::start()
{
    // A previous run's thread may still be leaving; two would fight over the position.
    signalThreadShouldExit();
    waitForThreadToExit (-1);

    {
        const juce::ScopedLock sl (mainLock);
        repeatOn = true;
    }

    if (! prepare())
    {
        stopAndReset();
        return;
    }

    reverbResetPending = true;
    startThread();
    notifyPlayerStarted();
}

bool VyrRhythmPlayer::prepare()
{
    const juce::ScopedLock sl (mainLock);

    if (sequencer->isPlaying())
        sequencer->stop();

    if (synthesizer == nullptr || ! synthesizer->isReady())
        return false;

    playingFlag = true;
    assignChannels();

    std::vector<int> channels { 0 };
    for (auto number : router->getChannelNumbers())
        channels.push_back (number);

    auto handler = sequencer->createSequenceHandler (channels);
    MidiSequenceParser (&tracks).parse (*handler);
    sequencer->sortEvents();

    for (auto& track : tracks)
    {
        const auto channel = (unsigned) std::max (track->channel, 0);
        transmitter->sendController (channel, 0, 0);
        transmitter->sendProgramChange (channel, 0);

        for (auto [number, value] : channelSetUp)
            transmitter->sendController (channel, number, value);
    }

    if (repeatOn && passCount == 0 && ! restarting)
        playPosition = patternStartTick;

    playPosition = std::max (playPosition.load(), patternStartTick);
    sequencer->setPosition (playPosition);
    ++passCount;
    positionPending = false;
    return true;
}

void VyrRhythmPlayer::stop()
{
    {
        const juce::ScopedLock sl (mainLock);

        if (sequencer != nullptr && sequencer->isPlaying())
            sequencer->stop();

        playPosition = patternStartTick;
        positionPending = true;
        playingFlag = false;
    }

    notifyPlayerStopped();
}

void VyrRhythmPlayer::stopAndReset()
{
    if (isActive())
        stop();

    const juce::ScopedLock sl (mainLock);
    playPosition = patternStartTick;
    positionPending = false;
}

//==============================================================================
void VyrRhythmPlayer::assignChannels()
{
    for (auto number : router->getChannelNumbers())
    {
        auto channel = router->getChannel (number);
        const bool used = std::any_of (tracks.begin(), tracks.end(),
                                       [number] (const auto& track) { return track->channel == number; });

        if (! used || channel == nullptr || ! hasChannel (channel))
        {
            if (channel != nullptr)
                releaseChannel (channel);
            router->removeChannel (number);
        }
    }

    for (auto& track : tracks)
    {
        if (track->channel <= 0)
        {
            track->channel = -1;
            for (int number = 1; number <= maxMidiChannel; ++number)
                if (router->getChannel (number) == nullptr)
                {
                    track->channel = number;
                    break;
                }
        }

        if (track->channel < 0 || router->getChannel (track->channel) != nullptr)
            continue;

        if (auto channel = createChannel (track))
            router->setChannel (track->channel, std::move (channel));
    }
}

std::shared_ptr<MidiChannel> VyrRhythmPlayer::createChannel (std::shared_ptr<MidiTrack> track)
{
    if (track == nullptr || track->sequence.getNumEvents() == 0)
        return {};

    const auto record = getPattern();
    std::shared_ptr<MidiChannel> channel;

    if (track->kind == MidiTrack::metronome)
    {
        if (metronome == nullptr)
            metronome =
                std::make_shared<MidiChannelMetronome> (track->channel, collector, transport.getBeatSignal(), formats);
        else
            metronome->setChannelNumber (track->channel);

        metronome->setSoundIndex (soundIndexOf (record.categoryId));
        metronome->setAccent (record.accent);
        channel = metronome;
    }
    else
    {
        if (drums == nullptr)
            drums = std::make_shared<MidiChannelDrums> (track->channel, collector, transport.getBeatSignal(), formats);
        else
            drums->setChannelNumber (track->channel);

        drums->setVelocityRange (track->minVelocity, track->maxVelocity);
        drums->setReverbKick (reverbOn);
        channel = drums;
    }

    const juce::ScopedLock sl (renderLock);
    if (! channel->prepared)
        prepareChannel (*channel);
    if (std::find (renderList.begin(), renderList.end(), channel) == renderList.end())
        renderList.push_back (channel);
    return channel;
}

void VyrRhythmPlayer::prepareChannel (MidiChannel& channel)
{
    if (sampleRate <= 0.0 || blockSize <= 0)
        return;

    channel.setPlayConfigDetails (numInputs, numOutputs, sampleRate, blockSize);
    channel.setProcessingPrecision (juce::AudioProcessor::singlePrecision);
    channel.prepareToPlay (sampleRate, blockSize);
    channel.prepared = true;
}

void VyrRhythmPlayer::releaseChannel (std::shared_ptr<MidiChannel> channel)
{
    const juce::ScopedLock sl (renderLock);
    renderList.erase (std::remove (renderList.begin(), renderList.end(), channel), renderList.end());
    channel->releaseResources();
    channel->prepared = false;
}

bool VyrRhythmPlayer::hasChannel (std::shared_ptr<MidiChannel> channel)
{
    const juce::ScopedLock sl (renderLock);
    return std::find (renderList.begin(), renderList.end(), channel) != renderList.end();
}

//==============================================================================
void VyrRhythmPlayer::startPass()
{
    const juce::ScopedLock sl (mainLock);

    if (! isActive())
        return;

    if (positionPending)
    {
        playPosition = std::max (playPosition.load(), patternStartTick);
        sequencer->setPosition (playPosition);
        positionPending = false;
    }

    sequencer->setLoopStart (sequencer->getPosition());
    sequencer->setPlaying (true);
    passEnd = sequencer->getEndPosition();
    playPosition = sequencer->getPosition();
}

void VyrRhythmPlayer::run()
{
    startPass();

    // The sequencer loops by itself; a pass ends where its position jumps back.
    while (! threadShouldExit())
    {
        {
            const juce::ScopedLock sl (mainLock);

            if (! isActive() || ! sequencer->isPlaying())
                break;

            const auto position = sequencer->getPosition();

            if (position < playPosition.load())
            {
                ++passCount;
                notifyPlayerLooped();
            }

            playPosition = position;
        }

        juce::Thread::sleep (pollMilliseconds);
    }

    if (threadShouldExit())
        return;

    {
        const juce::ScopedLock sl (mainLock);

        // The sequencer stopped by itself while the player still meant to play.
        if (! playingFlag)
            return;

        playingFlag = false;
        playPosition = patternStartTick;
        positionPending = false;
    }

    notifyPlayerStopped();
}

} // namespace vyr
