#include "tools/rhythm/MidiSequencer.h"

#include <algorithm>
#include <cmath>

namespace vyr
{

namespace
{

constexpr int pollMs = 1;
constexpr int updaterPriority = 8;
constexpr double shortestTickMs = 0.0001;

using Lock = std::scoped_lock<std::recursive_mutex>;

bool comesBefore (const std::shared_ptr<MidiEvent>& a, const std::shared_ptr<MidiEvent>& b)
{
    return std::tie (a->tick, a->channel, a->type, a->number) < std::tie (b->tick, b->channel, b->type, b->number);
}

} // namespace

void MidiTransmitter::sendProgramChange (unsigned channel, unsigned program)
{
    for (auto& receiver : *this)
        receiver->programChange (channel, program);
}

void MidiTransmitter::sendController (unsigned channel, unsigned controller, unsigned value)
{
    for (auto& receiver : *this)
        receiver->controller (channel, controller, value);
}

SequencerClock highResolutionClock()
{
    return [] { return juce::Time::getMillisecondCounterHiRes(); };
}

double MidiTickPlayer::effectiveBpm() const noexcept
{
    return std::nearbyint (speed * bpm);
}

void MidiTickPlayer::restartTiming()
{
    Lock hold (lock);
    const auto tempo = effectiveBpm();
    if (tempo == 0.0 || endTick == startTick)
        return;

    startTick = currentTick;
    startMs = now();
    const auto span = (double) (endTick - startTick);
    remainingMs = span * 1000.0 * 60.0 / (tempo * ticksPerQuarter) + overshootMs;
    const auto perTick = span != 0.0 ? remainingMs / span : 0.0;
    msPerTick = perTick > shortestTickMs ? perTick : shortestTickMs;
}

void MidiTickPlayer::update()
{
    Lock hold (lock);
    prevNowMs = nowMs;
    nowMs = now();
    remainingMs -= nowMs - prevNowMs;
    currentTick = startTick + (juce::int64) (juce::int32) ((nowMs - startMs) / msPerTick);
    if (remainingMs < 0.0)
    {
        currentTick = endTick;
        overshootMs = remainingMs;
    }
}

class MidiSequencer::Updater : public juce::Thread
{
public:
    explicit Updater (MidiSequencer& owner) : juce::Thread ("SequencerUpdater"), owner (owner) {}

    void run() override
    {
        owner.beginRun();
        while (owner.runOnce() && ! threadShouldExit())
            juce::Thread::sleep (pollMs);
        owner.endRun();
    }

private:
    MidiSequencer& owner;
};

std::shared_ptr<MidiSequencer> MidiSequencer::create (SequencerClock clock, bool startsThread)
{
    return std::shared_ptr<MidiSequencer> (new MidiSequencer (std::move (clock), startsThread));
}

MidiSequencer::MidiSequencer (SequencerClock clock, bool startsThread) : tickPlayer (std::move (clock))
{
    if (startsThread)
        updater = std::make_unique<Updater> (*this);
}

MidiSequencer::~MidiSequencer()
{
    stop();
    if (updater != nullptr)
        updater->stopThread (-1); // a run ends within a poll once it is asked
}

void MidiSequencer::setPlaying (bool shouldPlay)
{
    Lock hold (lock);
    playing = shouldPlay;
    if (! shouldPlay)
        return;

    setTempo (120.0);
    setPosition (getPosition());
    if (updater == nullptr)
        return;

    // A run that has seen the stop but not yet ended must end first, or the new start would be lost with it.
    if (leaving)
        updater->waitForThreadToExit (-1);
    if (! updater->isThreadRunning())
    {
        leaving = false;
        if (! updater->startRealtimeThread ({ updaterPriority }))
            updater->startThread (juce::Thread::Priority::highest);
    }
}

void MidiSequencer::stop()
{
    Lock hold (lock);
    playing = false;
}

bool MidiSequencer::isPlaying() const
{
    Lock hold (lock);
    return playing;
}

void MidiSequencer::setTempo (double bpm)
{
    Lock hold (lock);
    Lock holdTicks (tickPlayer.lock);
    tickPlayer.bpm = bpm;
    if (tickPlayer.running)
        tickPlayer.restartTiming();
}

void MidiSequencer::setSpeed (double speed)
{
    Lock hold (lock);
    Lock holdTicks (tickPlayer.lock);
    speedFactor = speed;
    tickPlayer.speed = speed;
    if (tickPlayer.running)
        tickPlayer.restartTiming();
}

double MidiSequencer::getSpeed() const
{
    Lock hold (lock);
    return speedFactor;
}

void MidiSequencer::setPosition (juce::int64 tick)
{
    Lock hold (lock);
    resetPending = true;
    Lock holdTicks (tickPlayer.lock);
    tickPlayer.currentTick = tick;
    if (tickPlayer.running)
        tickPlayer.restartTiming();
}

juce::int64 MidiSequencer::getPosition() const
{
    Lock hold (lock);
    return tickPlayer.currentTick;
}

juce::int64 MidiSequencer::getEndPosition() const
{
    Lock hold (lock);
    return tickPlayer.endTick;
}

void MidiSequencer::setLoopStart (juce::int64 tick)
{
    Lock hold (lock);
    loopStart = tick;
}

void MidiSequencer::addEvent (std::shared_ptr<MidiEvent> event)
{
    Lock hold (lock);
    tickPlayer.endTick = std::max (tickPlayer.endTick, event->tick);
    events.push_back (std::move (event));
}

std::shared_ptr<MidiSequenceHandler> MidiSequencer::createSequenceHandler (const std::vector<int>& channels)
{
    Lock hold (lock);
    return std::make_shared<MidiSequenceHandler> (shared_from_this(), channels);
}

void MidiSequencer::sortEvents()
{
    Lock hold (lock);
    for (size_t i = 0; i < events.size(); ++i)
        events[i]->number = (int) i;
    std::sort (events.begin(), events.end(), comesBefore);
}

void MidiSequencer::resetReceivers()
{
    Lock hold (lock);
    if (transmitter == nullptr)
        return;
    for (auto& receiver : *transmitter)
        receiver->allNotesOff();
    for (auto& receiver : *transmitter)
        receiver->resetControllers();
}

void MidiSequencer::setTransmitter (std::shared_ptr<MidiTransmitter> newTransmitter)
{
    Lock hold (lock);
    transmitter = std::move (newTransmitter);
}

std::shared_ptr<MidiTransmitter> MidiSequencer::getTransmitter() const
{
    Lock hold (lock);
    return transmitter;
}

void MidiSequencer::clearEvents()
{
    Lock hold (lock);
    events.clear();
    Lock holdTicks (tickPlayer.lock);
    tickPlayer.endTick = 0;
    resetEventPlayer();
}

void MidiSequencer::setChannels (const std::vector<int>& channels)
{
    Lock hold (lock);
    entries.clear();
    entryIndex.clear();
    anySolo = false;
    if (channels.empty())
        return;
    entryIndex.assign ((size_t) std::max (0, *std::max_element (channels.begin(), channels.end())) + 1, -1);
    for (auto channel : channels)
    {
        if (channel < 0)
            continue;
        entryIndex[(size_t) channel] = (int) entries.size();
        entries.emplace_back();
    }
}

int MidiSequencer::entryOf (int channel) const
{
    return channel >= 0 && channel < (int) entryIndex.size() ? entryIndex[(size_t) channel] : -1;
}

void MidiSequencer::setTrackSolo (int channel, bool on)
{
    Lock hold (lock);
    setSolo (entryOf (channel), on);
}

void MidiSequencer::setTrackMute (int channel, bool on)
{
    Lock hold (lock);
    setMute (entryOf (channel), on);
}

void MidiSequencer::setSolo (int entry, bool on)
{
    if (entry < 0)
        return;
    entries[(size_t) entry].solo = on;
    anySolo = std::any_of (entries.begin(), entries.end(), [] (auto& e) { return e.solo; });
    if (on)
    {
        entries[(size_t) entry].mute = false;
        allNotesOffEverywhere();
    }
}

void MidiSequencer::setMute (int entry, bool on)
{
    if (entry < 0)
        return;
    entries[(size_t) entry].mute = on;
    if (on)
    {
        setSolo (entry, false);
        allNotesOffEverywhere();
    }
}

void MidiSequencer::allNotesOffEverywhere()
{
    if (transmitter != nullptr)
        for (auto& receiver : *transmitter)
            receiver->allNotesOff();
}

bool MidiSequencer::passes (const MidiEvent& event) const
{
    if (event.channel == MidiEvent::noChannel)
        return true;
    const auto entry = entryOf (event.channel);
    const bool muted = entry >= 0 && entries[(size_t) entry].mute;
    const bool soloed = entry >= 0 && entries[(size_t) entry].solo;
    return ! muted && (! anySolo || soloed);
}

void MidiSequencer::resetEventPlayer()
{
    lastTick = 0;
    resumeIndex = 0;
    resumeTick = 0;
    fresh = true;
}

void MidiSequencer::dispatchDueEvents()
{
    auto i = lastTick == resumeTick ? resumeIndex : 0;
    prevTick = lastTick;
    lastTick = tickPlayer.currentTick;

    for (; i < events.size(); ++i)
    {
        const auto& event = *events[i];
        if (event.tick > lastTick)
        {
            resumeIndex = i;
            resumeTick = lastTick;
            break;
        }
        const bool due = event.tick >= prevTick || (fresh && event.type <= MidiEvent::controller);
        if (passes (event) && due && ! resetPending)
            dispatch (event);
    }
    if (events.empty() || i == events.size())
    {
        resumeIndex = i;
        resumeTick = lastTick;
    }
    fresh = false;
}

void MidiSequencer::dispatch (const MidiEvent& event)
{
    if (transmitter == nullptr)
        return;
    const auto& d = event.data;
    switch (event.type)
    {
        case MidiEvent::noteOn:
        case MidiEvent::noteOff:
            for (auto& receiver : *transmitter)
            {
                if (event.type == MidiEvent::noteOn)
                    receiver->noteOn (event.channel, d[0], d[1], d[2], false);
                else
                    receiver->noteOff (event.channel, d[0], d[1], d[2], false);
            }
            break;
        case MidiEvent::programChange:
            transmitter->sendProgramChange (event.channel, d[0]);
            break;
        case MidiEvent::controller:
            transmitter->sendController (event.channel, d[0], d[1]);
            break;
        case MidiEvent::pitchWheel:
            for (auto& receiver : *transmitter)
                receiver->pitchWheel (event.channel, d[0], d[1], d[2] == 1);
            break;
        default:
            break;
    }
}

bool MidiSequencer::hasTiming() const
{
    return ! events.empty() && tickPlayer.endTick > loopStart;
}

void MidiSequencer::beginRun()
{
    Lock hold (tickPlayer.lock);
    tickPlayer.running = true;
    tickPlayer.remainingMs = 0.0;
    tickPlayer.overshootMs = 0.0;
    tickPlayer.nowMs = tickPlayer.now();
    tickPlayer.restartTiming();
}

bool MidiSequencer::runOnce()
{
    Lock hold (lock);
    if (! playing)
    {
        if (! silenced)
        {
            silenced = true;
            resetReceivers();
        }
        leaving = true;
        return false;
    }

    if (resetPending)
    {
        resetReceivers();
        resetEventPlayer();
        resetPending = false;
    }
    silenced = false;

    // Nothing to play keeps no time: without this an empty pattern would wrap on every poll.
    if (! hasTiming())
        return true;

    tickPlayer.update();
    dispatchDueEvents();

    if (tickPlayer.currentTick > tickPlayer.endTick || tickPlayer.remainingMs <= 0.0)
    {
        {
            Lock holdTicks (tickPlayer.lock);
            tickPlayer.currentTick = loopStart;
            tickPlayer.restartTiming();
            tickPlayer.overshootMs = 0.0;
        }
        resetEventPlayer();
        tickPlayer.update();
        dispatchDueEvents();
    }
    return true;
}

void MidiSequencer::endRun()
{
    Lock hold (tickPlayer.lock);
    tickPlayer.running = false;
    tickPlayer.startMs = 0.0;
    tickPlayer.startTick = 0;
}

MidiSequenceHandler::MidiSequenceHandler (std::shared_ptr<MidiSequencer> owner, const std::vector<int>& channels)
    : sequencer (std::move (owner))
{
    sequencer->clearEvents();
    sequencer->setChannels (channels);
}

void MidiSequenceHandler::add (juce::int64 tick, int channel, int type, std::vector<juce::uint8> data)
{
    auto event = std::make_shared<MidiEvent>();
    event->tick = tick;
    event->channel = (juce::uint16) channel;
    event->type = type;
    event->data = std::move (data);
    sequencer->addEvent (std::move (event));
}

void MidiSequenceHandler::addNoteOn (juce::int64 tick, int channel, int note, int velocity)
{
    add (tick, channel, MidiEvent::noteOn, { (juce::uint8) note, (juce::uint8) velocity, 255, 0 });
}

void MidiSequenceHandler::addNoteOff (juce::int64 tick, int channel, int note, int velocity)
{
    add (tick, channel, MidiEvent::noteOff, { (juce::uint8) note, (juce::uint8) velocity, 255, 0 });
}

void MidiSequenceHandler::addEndOfTrack (juce::int64 tick, int channel)
{
    add (tick, channel, MidiEvent::meta, { 0xFF, 0x2F, 0x00 });
}

void MidiSequenceParser::parse (MidiSequenceHandler& handler)
{
    for (auto& track : *tracks)
    {
        for (auto* holder : track->sequence)
        {
            const auto& message = holder->message;
            const auto tick = (juce::int64) std::llround (message.getTimeStamp());
            const auto* raw = message.getRawData();
            if (message.isNoteOn (true))
                handler.addNoteOn (tick, track->channel, std::min<int> (raw[1], 127), std::min<int> (raw[2], 127));
            else if (message.isNoteOff (false))
                handler.addNoteOff (tick, track->channel, std::min<int> (raw[1], 127), std::min<int> (raw[2], 127));
            else if (message.isEndOfTrackMetaEvent())
                handler.addEndOfTrack (tick, track->channel);
        }
    }
}

} // namespace vyr
