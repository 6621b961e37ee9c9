#include "engine/KnobBindings.h"

#include "model/Pedals.h"

#include <set>

namespace vyr
{

KnobBindings::KnobBindings (const EffectList& effects, const FilterList& filters, const HostKnobs::Counts& counts,
                            int tempo)
{
    const auto places = findPlaces (effects, filters);
    bindings = std::vector<Binding> (places.size());

    for (size_t i = 0; i < places.size(); ++i)
    {
        auto& binding = bindings[i];
        const auto& effect = *effects[places[i].filter];
        binding.place = places[i];
        binding.filter = filters[places[i].filter].get();
        binding.heardCount = countAt (counts, places[i].slot);
        binding.playedTempo = tempo;

        if (binding.isSwitch())
        {
            binding.playedStep = effect.isOn() ? 1 : 0;
        }
        else
        {
            const auto& param = *effect.getParams()[static_cast<size_t> (places[i].param)];
            const auto& model = binding.filter->getModel();
            binding.index = param.getIndex();
            binding.steps = param.getStepMap();
            binding.playedStep = param.getStep();
            binding.plainMinimum = model.getParameterMin (binding.index);

            // A parameter outside the model's table, as a head's channel, takes its step as its value.
            const auto step = model.getParameterStep (binding.index);
            binding.plainStep = step > 0.0f ? step : 1.0f;
        }

        binding.heardOffer = pack (binding.playedStep, binding.heardCount);

        binding.offered = binding.heardOffer;
    }
}

std::vector<KnobBindings::Place> KnobBindings::findPlaces (const EffectList& effects, const FilterList& filters)
{
    struct Source
    {
        AssignmentList list;
        int firstSlot, numKeys;
    };

    static constexpr Source sources[] { { AssignmentList::automation, 0, HostKnobs::numKnobs },
                                        { AssignmentList::controller, HostKnobs::firstControlSlot, numControls } };
    static constexpr std::pair<PedalTarget, int> pedals[] { { volumePedalTarget, HostKnobs::volumePedalSlot },
                                                            { wahPedalTarget, HostKnobs::wahPedalSlot } };
    std::vector<Place> places;

    for (size_t filter = 0; filter < std::min (effects.size(), filters.size()); ++filter)
    {
        const auto& effect = *effects[filter];
        const auto& model = filters[filter]->getModel();
        const auto takesPlainSteps = [&model] (const VyrParamInfo* param)
        {
            return param != nullptr && param->getKind() != ParamKind::data
                   && model.takesValuesOnAudioThread (param->getIndex());
        };

        // The first entry of each knob and Control, on the switch or on a parameter that takes plain steps.
        for (const auto& [list, firstSlot, numKeys] : sources)
        {
            std::set<int> seen;

            for (const auto& entry : effect.getAssignments (list).getAll())
            {
                if (! seen.insert (entry.key).second || entry.key < 0 || entry.key >= numKeys
                    || entry.slot < ControllerAssignment::onOffSlot)
                    continue;

                const auto slot = firstSlot + entry.key;

                if (entry.slot == ControllerAssignment::onOffSlot)
                    places.push_back ({ slot, filter, onOff, entry.minimum, entry.maximum });
                else if (takesPlainSteps (effect.getParam (entry.slot - 1).get()))
                    places.push_back ({ slot, filter, entry.slot - 1, entry.minimum, entry.maximum });
            }
        }

        // A pedal moves its parameter in every effect of its type.
        for (const auto& [pedal, slot] : pedals)
        {
            const auto& params = effect.getParams();
            const auto param = std::ranges::find (params, pedal.parameterIndex, &VyrParamInfo::getIndex);

            if (effect.getTypeId() == pedal.typeId && param != params.end() && takesPlainSteps (param->get()))
                places.push_back ({ slot, filter, static_cast<int> (param - params.begin()), 0.0, 1.0 });
        }

        // A parameter in note lengths follows the tempo here even where nothing moves it.
        const auto& params = effect.getParams();

        for (int param = 0; param < std::ssize (params); ++param)
        {
            const auto isBound = std::ranges::any_of (places, [&] (const Place& place)
                                                      { return place.filter == filter && place.param == param; });

            const auto& candidate = *params[static_cast<size_t> (param)];

            if (! isBound && takesPlainSteps (&candidate) && ! candidate.getNoteTypes().empty())
                places.push_back ({ noSlot, filter, param, 0.0, 1.0 });
        }
    }

    return places;
}

bool KnobBindings::isFor (const EffectList& effects, const FilterList& filters) const
{
    return std::ranges::equal (findPlaces (effects, filters), bindings, {}, {}, &Binding::place);
}

bool KnobBindings::offer (size_t filter, const VyrParamInfo& param, const HostKnobs::Counts& counts) noexcept
{
    auto taken = false;

    for (auto& binding : bindings)
    {
        if (binding.place.filter == filter && ! binding.isSwitch() && binding.index == param.getIndex())
        {
            const auto count = countAt (counts, binding.place.slot);
            binding.offered.store (pack (param.getStep(), count), std::memory_order_release);
            taken = true;
        }
    }

    return taken;
}

bool KnobBindings::offerSwitch (size_t filter, bool isOn, const HostKnobs::Counts& counts) noexcept
{
    auto taken = false;

    for (auto& binding : bindings)
    {
        if (binding.place.filter == filter && binding.isSwitch())
        {
            const auto count = countAt (counts, binding.place.slot);
            binding.offered.store (pack (isOn ? 1 : 0, count), std::memory_order_release);
            taken = true;
        }
    }

    return taken;
}

void KnobBindings::follow (const HostKnobs& knobs, int tempo) noexcept
{
    for (auto& binding : bindings)
    {
        if (! binding.hasSlot())
            continue;

        const auto [count, value] = knobs.read (binding.place.slot);

        if (count != binding.heardCount)
            binding.applyKnob (value, count - std::exchange (binding.heardCount, count), tempo);
    }

    for (auto& binding : bindings)
    {
        if (const auto offer = binding.offered.load (std::memory_order_acquire); offer != binding.heardOffer)
        {
            if (const auto verdict = judge (binding, offer); verdict != Verdict::wait)
            {
                binding.heardOffer = offer;

                if (verdict == Verdict::take)
                    binding.applyOffer (getOfferedStep (offer), tempo);
            }
        }

        // A note length follows the tempo.
        if (tempo != binding.playedTempo && ! binding.isSwitch() && binding.steps.getNoteType (binding.playedStep))
            binding.play (binding.playedStep, tempo);
    }
}

/** The offer is judged as it was loaded, since the builder may offer again meanwhile. It is out of date if it was
    made before the newest value of any knob, Control or pedal that moves the parameter, and it waits while the builder
    has offered the others another step, which it is about to offer this one too. */
KnobBindings::Verdict KnobBindings::judge (const Binding& offered, std::uint64_t offer) const noexcept
{
    auto verdict = getOfferedCount (offer) == offered.heardCount ? Verdict::take : Verdict::drop;

    for (const auto& other : bindings)
    {
        if (&other == &offered || other.place.filter != offered.place.filter
            || other.place.param != offered.place.param)
            continue;

        const auto otherOffer = other.offered.load (std::memory_order_acquire);

        if (getOfferedStep (otherOffer) != getOfferedStep (offer))
            return Verdict::wait;

        if (getOfferedCount (otherOffer) != other.heardCount)
            verdict = Verdict::drop;
    }

    return verdict;
}

void KnobBindings::Binding::applyKnob (float knobPosition, std::uint32_t numMoves, int tempo) noexcept
{
    // As the preset takes a knob's position: a switch is on from half-way up, and a Control turns it over every time.
    if (isSwitch() && place.slot >= HostKnobs::firstControlSlot)
    {
        if (numMoves % 2 != 0)
            filter->setOn (! filter->isOn(), true);
    }
    else if (isSwitch())
        filter->setOn (knobPosition >= 0.5f, true);
    else
        play (getStep (knobPosition), tempo);
}

void KnobBindings::Binding::applyOffer (int step, int tempo) noexcept
{
    if (isSwitch())
        filter->setOn (step != 0, true);
    else
        play (step, tempo);
}

void KnobBindings::Binding::play (int step, int tempo) noexcept
{
    playedStep = step;
    playedTempo = tempo;
    filter->getModel().setParameterOnAudioThread (index, getPlainValue (steps.getModelStep (step, tempo)));
}

/** As the preset maps a knob's position onto the parameter's steps, within the region that holds its step. */
int KnobBindings::Binding::getStep (float knobPosition) const noexcept
{
    const auto [low, high] = steps.getRange (playedStep);

    if (! std::isfinite (knobPosition))
        return juce::roundToInt (low);

    const auto position = std::clamp (place.minimum + knobPosition * (place.maximum - place.minimum), 0.0, 1.0);
    return juce::roundToInt (
        low + std::clamp (static_cast<double> (static_cast<float> (position)), 0.0, 1.0) * (high - low));
}

std::uint64_t KnobBindings::pack (int step, std::uint32_t count) noexcept
{
    return (static_cast<std::uint64_t> (count) << 32) | static_cast<std::uint32_t> (step);
}

int KnobBindings::getOfferedStep (std::uint64_t offer) noexcept
{
    return static_cast<int> (offer & 0xffffffffu);
}

std::uint32_t KnobBindings::getOfferedCount (std::uint64_t offer) noexcept
{
    return static_cast<std::uint32_t> (offer >> 32);
}

std::uint32_t KnobBindings::countAt (const HostKnobs::Counts& counts, int slot) noexcept
{
    return slot != noSlot ? counts[static_cast<size_t> (slot)] : 0;
}

} // namespace vyr
