#include "tools/rhythm/MidiChannels.h"

#include "base/BinResManager.h"

#include "res/Rhythm.h"

namespace vyr
{

namespace
{

constexpr int lowestChannel = 1;
constexpr int highestChannel = 16;
constexpr int drumVoices = 64;
constexpr double drumSeconds = 10.0;
constexpr double clickSeconds = 1.0;
constexpr float loudestGain = 4.0f;

constexpr int kickNote = 36;
constexpr int roomKickNote = 10;
constexpr int softHatNote = 60;
constexpr int softHatVelocity = 10;
constexpr int allSoundOff = 120;

bool isSoftHat (int note)
{
    return note >= 30 && note <= 33;
}

} // namespace

MidiChannel::MidiChannel (int number, juce::MidiMessageCollector& collector, BeatSignal& beat)
    : beat (beat),
      channelNumber (juce::jlimit (lowestChannel, highestChannel, number)),
      collector (collector)
{
    setPlayConfigDetails (0, 2, 44100.0, 1024);
}

void MidiChannel::setChannelNumber (int number) noexcept
{
    channelNumber.store (juce::jlimit (lowestChannel, highestChannel, number));
}

void MidiChannel::setStateInformation (const void* data, int size)
{
    // Nothing is kept, so nothing is read.
    juce::ignoreUnused (data, size);
}

void MidiChannel::post (int status, int data1, int data2)
{
    auto message = juce::MidiMessage (status + getChannelNumber() - 1, data1 & 0x7F, data2 & 0x7F,
                                      juce::Time::getMillisecondCounterHiRes() * 0.001);
    collector.addMessageToQueue (message);
}

void addSampleSound (juce::Synthesiser& synth, juce::AudioFormatManager& formats, const juce::String& name, int note,
                     int resourceId, double maxSeconds)
{
    juce::MemoryBlock bytes;
    if (! cmn::BinResManager::getResource (resourceId, bytes) || bytes.getSize() == 0)
        return;

    std::unique_ptr<juce::AudioFormatReader> reader (
        formats.createReaderFor (std::make_unique<juce::MemoryInputStream> (bytes, false)));
    if (reader == nullptr)
        return;

    juce::BigInteger notes;
    notes.setBit (note);
    synth.addSound (new juce::SamplerSound (name, *reader, notes, note, 0.0, 0.0, maxSeconds));
}

MidiChannelDrums::MidiChannelDrums (int number, juce::MidiMessageCollector& collector, BeatSignal& beat,
                                    juce::AudioFormatManager& formats)
    : MidiChannel (number, collector, beat)
{
    for (int i = 0; i < drumVoices; ++i)
        addVoice (new juce::SamplerVoice());
    setNoteStealingEnabled (true);
    for (auto [note, resource] : noteTable())
        addSampleSound (*this, formats, "normal", note, resource, drumSeconds);
}

const std::vector<std::pair<int, int>>& MidiChannelDrums::noteTable()
{
    static const std::vector<std::pair<int, int>> table {
        { 36, 201 }, { 10, 202 }, { 37, 209 }, { 38, 206 }, { 41, 212 }, { 42, 213 }, { 43, 211 }, { 44, 208 },
        { 75, 214 }, { 39, 210 }, { 40, 207 }, { 48, 194 }, { 49, 191 }, { 50, 190 }, { 51, 193 }, { 52, 192 },
        { 53, 189 }, { 54, 196 }, { 55, 197 }, { 56, 199 }, { 57, 200 }, { 58, 198 }, { 59, 195 }, { 71, 215 },
        { 72, 216 }, { 69, 217 }, { 70, 218 }, { 67, 219 }, { 68, 220 }, { 65, 221 }, { 66, 222 }, { 77, 183 },
        { 79, 184 }, { 81, 185 }, { 60, 205 }, { 61, 203 }, { 62, 204 }, { 47, 186 }, { 73, 187 }, { 74, 188 },
    };
    return table;
}

float MidiChannelDrums::gainOf (int velocity) const noexcept
{
    const auto lowest = (float) minVelocity.load();
    const auto highest = (float) juce::jmax (1, maxVelocity.load());
    return (1.0f - lowest / 127.0f) / highest * (float) velocity * loudestGain;
}

int MidiChannelDrums::mappedNote (int note) const noexcept
{
    if (isSoftHat (note))
        return softHatNote;
    if (note == kickNote && reverbKick.load() != 0)
        return roomKickNote;
    return note;
}

void MidiChannelDrums::setVelocityRange (int lowest, int highest) noexcept
{
    minVelocity.store (lowest);
    maxVelocity.store (highest);
}

void MidiChannelDrums::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    buffer.clear();
    renderNextBlock (buffer, midi, 0, buffer.getNumSamples());
}

void MidiChannelDrums::handleMidiEvent (const juce::MidiMessage& m)
{
    const int channel = m.getChannel();
    if (m.isNoteOn())
    {
        const int velocity = isSoftHat (m.getNoteNumber()) ? softHatVelocity : m.getVelocity();
        beat.signal();
        juce::Synthesiser::noteOn (channel, mappedNote (m.getNoteNumber()), gainOf (velocity));
    }
    else if (m.isNoteOff())
    {
        juce::Synthesiser::noteOff (channel, m.getNoteNumber(), gainOf (m.getVelocity()), true);
    }
    else if (m.isControllerOfType (allNotesOffController) || m.isControllerOfType (allSoundOff))
    {
        // Drum hits ring out.
    }
    else
    {
        juce::Synthesiser::handleMidiEvent (m);
    }
}

MidiChannelMetronome::MidiChannelMetronome (int number, juce::MidiMessageCollector& collector, BeatSignal& beat,
                                            juce::AudioFormatManager& formats)
    : MidiChannel (number, collector, beat)
{
    addVoice (new juce::SamplerVoice());
    for (int k = 0; k < sounds; ++k)
    {
        // The family holds the normal clicks first, then their accents.
        addSampleSound (*this, formats, "normal", metronomeClickNote + 2 * k, res::metronomeClicks[k], clickSeconds);
        addSampleSound (*this, formats, "accent", metronomeClickNote + 2 * k + 1, res::metronomeClicks[sounds + k],
                        clickSeconds);
    }
}

int MidiChannelMetronome::mappedNote (int note) const noexcept
{
    return 2 * soundIndex.load() + (accentOn.load() ? note : metronomeClickNote);
}

void MidiChannelMetronome::noteOn (int midiChannel, int note, float velocity)
{
    beat.signal();
    juce::Synthesiser::noteOn (midiChannel, mappedNote (note), velocity);
}

void MidiChannelMetronome::noteOff (int midiChannel, int note, float velocity, bool allowTailOff)
{
    juce::Synthesiser::noteOff (midiChannel, mappedNote (note), velocity, allowTailOff);
}

void MidiChannelMetronome::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    buffer.clear();
    renderNextBlock (buffer, midi, 0, buffer.getNumSamples());
}

void MidiChannelRouter::setChannel (int number, std::shared_ptr<MidiChannel> channel)
{
    const std::scoped_lock hold (lock);
    channels[number] = std::move (channel);
}

std::shared_ptr<MidiChannel> MidiChannelRouter::getChannel (int number) const
{
    const std::scoped_lock hold (lock);
    auto found = channels.find (number);
    return found != channels.end() ? found->second : nullptr;
}

void MidiChannelRouter::removeChannel (int number)
{
    const std::scoped_lock hold (lock);
    channels.erase (number);
}

std::vector<int> MidiChannelRouter::getChannelNumbers() const
{
    const std::scoped_lock hold (lock);
    std::vector<int> numbers;
    for (auto& [number, channel] : channels)
        numbers.push_back (number);
    return numbers;
}

void MidiChannelRouter::allNotesOff()
{
    for (auto number : getChannelNumbers())
        if (auto target = getChannel (number))
            target->allNotesOff();
}

void MidiChannelRouter::noteOn (unsigned channel, unsigned note, unsigned velocity, unsigned, bool)
{
    if (auto target = getChannel ((int) channel))
        target->noteOn ((int) note, (int) velocity);
}

void MidiChannelRouter::noteOff (unsigned channel, unsigned note, unsigned velocity, unsigned, bool)
{
    if (auto target = getChannel ((int) channel))
        target->noteOff ((int) note, (int) velocity);
}

void MidiChannelRouter::programChange (unsigned channel, unsigned program)
{
    if (auto target = getChannel ((int) channel))
        target->programChange ((int) program);
}

void MidiChannelRouter::controller (unsigned channel, unsigned number, unsigned value)
{
    if (auto target = getChannel ((int) channel))
        target->controller ((int) number, (int) value);
}

void MidiChannelRouter::pitchWheel (unsigned channel, int byte1, int, bool)
{
    if (auto target = getChannel ((int) channel))
        target->pitchWheel (byte1);
}

void MidiChannelRouter::text (unsigned channel, const juce::String& key, const juce::String& value)
{
    if (auto target = getChannel ((int) channel))
        target->text (key, value);
}

void MidiChannelRouter::resetControllers()
{
    for (auto number : getChannelNumbers())
        pitchWheel ((unsigned) number, 64, -1, false);
}

} // namespace vyr
