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
    end; the rest follow the preset.
*/
class KnobBindings
{
public:
    /** Builder thread, before the chain plays. The effects and the filters in the order of getItems (true), and the
        counts of the values in HostKnobs that the preset has taken in. */
    KnobBindings (const EffectList& effects, const FilterList& filters, const HostKnobs::Counts& counts);

    /** Whether the effects bind the same parameters over the same ranges. */
    bool isFor (const EffectList& effects, const FilterList& filters) const;

    /** Builder thread. If the parameter of the element at the position is bound, offers it the preset's value and
        returns true. */
    bool offer (size_t filter, const VyrParamInfo&, const HostKnobs::Counts& counts) noexcept;

    /** Builder thread. Likewise for the element's on/off switch. */
    bool offerSwitch (size_t filter, bool isOn, const HostKnobs::Counts& counts) noexcept;

    /** Audio thread, before the chain plays a block. */
    void follow (const HostKnobs&) noexcept;

private:
    /** The on/off switch's param. */
    static constexpr int onOff = -1;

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
        int highestStep = 0;
        float plainMinimum = 0.0f, plainStep = 0.0f;

        /** The preset's value and the count of the host's values that it has taken in, the value in the low half. */
        std::atomic<std::uint64_t> offered { 0 };

        // Audio thread.
        std::uint32_t heardCount = 0;
        std::uint64_t heardOffer = 0;

        bool isSwitch() const noexcept { return place.param == onOff; }

        /** As the model takes a step from the preset. */
        float getPlainValue (int step) const noexcept { return static_cast<float> (step) * plainStep + plainMinimum; }
        int getStep (float knobPosition) const noexcept;

        /** Audio thread. A knob's position after so many moves, or the plain value that the preset offers, which for
            a switch is 1 for on and 0 for off. */
        void applyKnob (float knobPosition, std::uint32_t numMoves) noexcept;
        void applyOffer (float value) noexcept;
    };

    static std::vector<Place> findPlaces (const EffectList& effects, const FilterList& filters);
    static std::uint64_t pack (float value, std::uint32_t count) noexcept;

    std::vector<Binding> bindings;
};

} // namespace vyr
