#pragma once

#include "tools/rhythm/MidiSequencer.h"
#include "tools/transport/BeatSignal.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <map>
#include <mutex>

namespace vyr
{

/** One sampled instrument of the rhythm player. Its receiver calls become MIDI messages in the player's collector,
    which the audio thread renders in the next block; note-ons also count a beat.
*/
class MidiChannel : public juce::AudioProcessor
{
public:
    static constexpr int allNotesOffController = 123;

    MidiChannel (int channelNumber, juce::MidiMessageCollector& collector, BeatSignal& beat);

    virtual void noteOn (int note, int velocity) { post (0x90, note, std::min (velocity, 127)); }
    virtual void noteOff (int note, int velocity) { post (0x80, note, std::min (velocity, 127)); }
    /** The value is the wheel's most significant byte. */
    virtual void pitchWheel (int value) { post (0xE0, 0, value); }
    virtual void programChange (int) {}
    virtual void controller (int number, int value) { post (0xB0, number, value); }
    virtual void text (const juce::String&, const juce::String&) {}
    virtual void allNotesOff() { post (0xB0, allNotesOffController, 0); }

    void setChannelNumber (int number) noexcept;
    int getChannelNumber() const noexcept { return channelNumber.load(); }

    bool prepared = false;

    const juce::String getName() const override { return "Metronome Synth"; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return false; }
    bool hasEditor() const override { return false; }
    juce::AudioProcessorEditor* createEditor() override { return nullptr; }
    double getTailLengthSeconds() const override { return 0.0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void* data, int size) override;
    void releaseResources() override {}

protected:
    void post (int status, int data1, int data2);
    BeatSignal& beat;

private:
    std::atomic<int> channelNumber;
    juce::MidiMessageCollector& collector;
};

/** Sampler sounds of the kit or the clicks, each on its own note, decoded into memory from the resource store. */
void addSampleSound (juce::Synthesiser&, juce::AudioFormatManager&, const juce::String& name, int note, int resourceId,
                     double maxSeconds);

/** The drum kit: forty samples, sixty-four voices, hits that ring out through all-notes-off. */
class MidiChannelDrums : public MidiChannel, public juce::Synthesiser
{
public:
    MidiChannelDrums (int channelNumber, juce::MidiMessageCollector&, BeatSignal& beat, juce::AudioFormatManager&);

    /** The kit's notes and the resources of their samples, in loading order. */
    static const std::vector<std::pair<int, int>>& noteTable();

    /** The gain of a hit, so that the loudest of a groove's range plays at four times the sample. */
    float gainOf (int velocity) const noexcept;
    /** The note that a received note plays. */
    int mappedNote (int note) const noexcept;

    void setVelocityRange (int lowest, int highest) noexcept;
    void setReverbKick (bool on) noexcept { reverbKick.store (on ? 1 : 0); }

    void prepareToPlay (double sampleRate, int) override { setCurrentPlaybackSampleRate (sampleRate); }
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

protected:
    void handleMidiEvent (const juce::MidiMessage&) override;

private:
    std::atomic<int> minVelocity { 0 }, maxVelocity { 127 }, reverbKick { 0 };
};

/** The metronome: six click sounds with an accent each, one voice. */
class MidiChannelMetronome : public MidiChannel, public juce::Synthesiser
{
public:
    MidiChannelMetronome (int channelNumber, juce::MidiMessageCollector&, BeatSignal& beat, juce::AudioFormatManager&);

    static constexpr int sounds = 6;

    using MidiChannel::noteOff;
    using MidiChannel::noteOn;
    void noteOn (int midiChannel, int note, float velocity) override;
    void noteOff (int midiChannel, int note, float velocity, bool allowTailOff) override;
    int mappedNote (int note) const noexcept;

    void setSoundIndex (int index) noexcept { soundIndex.store (juce::jlimit (0, sounds - 1, index)); }
    void setAccent (bool on) noexcept { accentOn.store (on); }

    void prepareToPlay (double sampleRate, int) override { setCurrentPlaybackSampleRate (sampleRate); }
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;

private:
    std::atomic<int> soundIndex { 0 };
    std::atomic<bool> accentOn { false };
};

/** The receiver of the rhythm player's transmitter: hands each call to the channel of its MIDI channel number. The
    player changes the routes on the message thread while the sequencer's thread dispatches through them.
*/
class MidiChannelRouter : public MidiReceiver
{
public:
    void setChannel (int number, std::shared_ptr<MidiChannel>);
    std::shared_ptr<MidiChannel> getChannel (int number) const;
    void removeChannel (int number);
    std::vector<int> getChannelNumbers() const;

    void allNotesOff() override;
    void noteOn (unsigned channel, unsigned note, unsigned velocity, unsigned, bool) override;
    void noteOff (unsigned channel, unsigned note, unsigned velocity, unsigned, bool) override;
    void programChange (unsigned channel, unsigned program) override;
    void controller (unsigned channel, unsigned controller, unsigned value) override;
    void pitchWheel (unsigned channel, int byte1, int byte2, bool flag) override;
    void text (unsigned channel, const juce::String& key, const juce::String& text) override;
    void resetControllers() override;

private:
    mutable std::mutex lock; // held only to look a route up or change it, never across a channel's call
    std::map<int, std::shared_ptr<MidiChannel>> channels;
};

/** How the rhythm player makes and keeps its channels. */
class MidiSynthesizer
{
public:
    virtual ~MidiSynthesizer() = default;

    virtual void open() {}
    virtual void close() {}
    virtual bool isReady() { return true; }
    virtual std::shared_ptr<MidiChannel> createChannel (std::shared_ptr<MidiTrack>) = 0;
    virtual void releaseChannel (std::shared_ptr<MidiChannel>) = 0;
    virtual bool hasChannel (std::shared_ptr<MidiChannel>) = 0;
};

} // namespace vyr
