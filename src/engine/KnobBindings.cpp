#include "engine/KnobBindings.h"

#include "model/Pedals.h"

#include <bit>
#include <set>

namespace vyr
{

KnobBindings::KnobBindings (const EffectList& effects, const FilterList& filters, const HostKnobs::Counts& counts)
{
    const auto places = findPlaces (effects, filters);
    bindings = std::vector<Binding> (places.size());

    for (size_t i = 0; i < places.size(); ++i)
    {
        auto& binding = bindings[i];
        const auto& effect = *effects[places[i].filter];
        binding.place = places[i];
        binding.filter = filters[places[i].filter].get();
        binding.heardCount = counts[static_cast<size_t> (places[i].slot)];

        if (binding.isSwitch())
        {
            binding.heardOffer = pack (effect.isOn() ? 1.0f : 0.0f, binding.heardCount);
        }
        else
        {
            const auto& param = *effect.getParams()[static_cast<size_t> (places[i].param)];
            const auto& model = binding.filter->getModel();
            binding.index = param.getIndex();
            binding.highestStep = param.getMaximum(); // it has no note lengths
            binding.plainMinimum = model.getParameterMin (binding.index);

            // A parameter outside the model's table, as a head's channel, takes its step as its value.
            const auto step = model.getParameterStep (binding.index);
            binding.plainStep = step > 0.0f ? step : 1.0f;
            binding.heardOffer = pack (binding.getPlainValue (param.getStep()), binding.heardCount);
        }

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
            return param != nullptr && param->getKind() != ParamKind::data && param->getNoteTypes().empty()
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
            const auto count = counts[static_cast<size_t> (binding.place.slot)];
            binding.offered.store (pack (binding.getPlainValue (param.getStep()), count), std::memory_order_release);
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
            const auto count = counts[static_cast<size_t> (binding.place.slot)];
            binding.offered.store (pack (isOn ? 1.0f : 0.0f, count), std::memory_order_release);
            taken = true;
        }
    }

    return taken;
}

void KnobBindings::follow (const HostKnobs& knobs) noexcept
{
    for (auto& binding : bindings)
    {
        const auto [count, value] = knobs.read (binding.place.slot);

        if (count != binding.heardCount)
            binding.applyKnob (value, count - std::exchange (binding.heardCount, count));

        // An offer made before the newest value is out of date.
        if (const auto offer = binding.offered.load (std::memory_order_acquire); offer != binding.heardOffer)
        {
            binding.heardOffer = offer;

            if (static_cast<std::uint32_t> (offer >> 32) == count)
                binding.applyOffer (std::bit_cast<float> (static_cast<std::uint32_t> (offer & 0xffffffffu)));
        }
    }
}

void KnobBindings::Binding::applyKnob (float knobPosition, std::uint32_t numMoves) noexcept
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
        filter->getModel().setParameterOnAudioThread (index, getPlainValue (getStep (knobPosition)));
}

void KnobBindings::Binding::applyOffer (float value) noexcept
{
    if (isSwitch())
        filter->setOn (value != 0.0f, true);
    else
        filter->getModel().setParameterOnAudioThread (index, value);
}

/** As the preset maps a knob's position onto the parameter's steps. */
int KnobBindings::Binding::getStep (float knobPosition) const noexcept
{
    if (! std::isfinite (knobPosition))
        return 0;

    const auto position = std::clamp (place.minimum + knobPosition * (place.maximum - place.minimum), 0.0, 1.0);
    return juce::roundToInt (std::clamp (static_cast<double> (static_cast<float> (position)), 0.0, 1.0)
                             * static_cast<double> (highestStep));
}

std::uint64_t KnobBindings::pack (float value, std::uint32_t count) noexcept
{
    return (static_cast<std::uint64_t> (count) << 32) | std::bit_cast<std::uint32_t> (value);
}

} // namespace vyr
