#pragma once

#include "tools/rhythm/MidiSequencer.h"

#include <vector>

namespace test
{

/** A clock that moves only when the test moves it. */
struct ManualClock
{
    double ms = 1000.0;
    vyr::SequencerClock get()
    {
        return [this] { return ms; };
    }
};

/** Remembers every call, with the clock's time of each note-on. */
struct RecordingReceiver : vyr::MidiReceiver
{
    struct Call
    {
        juce::String what;
        unsigned note = 0;
        double ms = 0.0;
    };

    explicit RecordingReceiver (const ManualClock* clock = nullptr) : clock (clock) {}

    void allNotesOff() override { calls.push_back ({ "allNotesOff" }); }
    void noteOn (unsigned, unsigned note, unsigned, unsigned, bool) override
    {
        calls.push_back ({ "noteOn", note, clock != nullptr ? clock->ms : 0.0 });
    }
    void noteOff (unsigned, unsigned note, unsigned, unsigned, bool) override { calls.push_back ({ "noteOff", note }); }
    void programChange (unsigned, unsigned) override {}
    void controller (unsigned, unsigned, unsigned) override {}
    void pitchWheel (unsigned, int, int, bool) override {}
    void text (unsigned, const juce::String&, const juce::String&) override {}
    void resetControllers() override { calls.push_back ({ "resetControllers" }); }

    std::vector<Call> noteOns() const
    {
        std::vector<Call> out;
        for (auto& call : calls)
            if (call.what == "noteOn")
                out.push_back (call);
        return out;
    }

    const ManualClock* clock;
    std::vector<Call> calls;
};

/** Loads tracks into a sequencer as the rhythm player does. */
inline void load (vyr::MidiSequencer& sequencer, std::vector<std::shared_ptr<vyr::MidiTrack>> tracks)
{
    std::vector<int> channels;
    for (auto& track : tracks)
        channels.push_back (track->channel);
    auto handler = sequencer.createSequenceHandler (channels);
    vyr::MidiSequenceParser (&tracks).parse (*handler);
    sequencer.sortEvents();
}

} // namespace test
