#pragma once

#include "engine/HostKnobs.h"
#include "engine/VyrFilter.h"

namespace vyr
{

/** The parameters of a playing chain that the host's knobs, the Controls and the pedals move, which the audio thread
    sets itself in the block in which the host or a MIDI controller gives a value, whatever the message thread and the
    builder are doing.

    The preset follows on the message thread, and the builder offers a bound parameter the preset's value rather than
    setting it: the audio thread takes that only if its knob, Control or pedal has had no newer value since, so that
    an edit on the screen is heard, and a preset that has not yet caught up does not pull the knob back. Only the
    parameters that a model takes on the audio thread are bound here, and the on/off switches, which fade at a block's
    end; the rest follow the preset. A parameter whose highest steps are note lengths moves within the region that
    holds its step, the milliseconds or the note lengths, as the preset moves it, and a note length is worked out here
    from the tempo that plays. A parameter that several of them move takes the preset's value only while none has had
    a newer value.

    A parameter in note lengths that no knob, Control or pedal moves is held here too, with no slot: it only takes the
    preset's step, and its note length follows the tempo of the block that plays, however fast the host renders.
*/
class KnobBindings
{
public:
    /** Builder thread, before the chain plays. The effects and the filters in the order of getItems (true), the
        counts of the values in HostKnobs that the preset has taken in, and the tempo at which the filters were set. */
    KnobBindings (const EffectList& effects, const FilterList& filters, const HostKnobs::Counts& counts, int tempo);

    /** Whether the effects bind the same parameters over the same ranges. */
    bool isFor (const EffectList& effects, const FilterList& filters) const;

    /** Builder thread. If the parameter of the element at the position is bound, offers it the preset's step and
        returns true. */
    bool offer (size_t filter, const VyrParamInfo&, const HostKnobs::Counts& counts) noexcept;

    /** Builder thread. Likewise for the element's on/off switch. */
    bool offerSwitch (size_t filter, bool isOn, const HostKnobs::Counts& counts) noexcept;

    /** Audio thread, before the chain plays a block, at the tempo in BPM that it plays at. */
    void follow (const HostKnobs&, int tempo) noexcept;

private:
    /** The on/off switch's param. */
    static constexpr int onOff = -1;

    /** The slot of a parameter that only follows the tempo. */
    static constexpr int noSlot = -1;

    struct Place
    {
        /** In HostKnobs. */
        int slot;
        size_t filter;
        int param;
        double minimum, maximum;

        bool operator== (const Place&) const = default;
    };

    struct Binding
    {
        Place place;
        VyrFilter* filter = nullptr;
        int index = 0;
        StepMap steps;
        float plainMinimum = 0.0f, plainStep = 0.0f;

        /** The preset's step and the count of the host's values that it has taken in, the step in the low half. */
        std::atomic<std::uint64_t> offered { 0 };

        // Audio thread. The step that plays, and for a note length the tempo that it was worked out at.
        std::uint32_t heardCount = 0;
        std::uint64_t heardOffer = 0;
        int playedStep = 0, playedTempo = 0;

        bool isSwitch() const noexcept { return place.param == onOff; }
        bool hasSlot() const noexcept { return place.slot != noSlot; }

        /** As the model takes a step from the preset. */
        float getPlainValue (int step) const noexcept { return static_cast<float> (step) * plainStep + plainMinimum; }
        int getStep (float knobPosition) const noexcept;

        /** Audio thread. A knob's position after so many moves, or the step that the preset offers, which for a
            switch is 1 for on and 0 for off. */
        void applyKnob (float knobPosition, std::uint32_t numMoves, int tempo) noexcept;
        void applyOffer (int step, int tempo) noexcept;
        void play (int step, int tempo) noexcept;
    };

    enum class Verdict
    {
        take,
        drop,
        wait
    };

    static std::vector<Place> findPlaces (const EffectList& effects, const FilterList& filters);
    Verdict judge (const Binding&, std::uint64_t offer) const noexcept;
    static std::uint64_t pack (int step, std::uint32_t count) noexcept;
    static int getOfferedStep (std::uint64_t offer) noexcept;
    static std::uint32_t getOfferedCount (std::uint64_t offer) noexcept;
    static std::uint32_t countAt (const HostKnobs::Counts& counts, int slot) noexcept;

    std::vector<Binding> bindings;
};

} // namespace vyr
