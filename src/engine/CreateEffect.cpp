#include "engine/CreateEffect.h"

#include "engine/VyrSplitter2.h"
#include "models/VyrUnknownEffect.h"

namespace vyr
{
namespace
{

/** Constructs a model from the sample rate and any further arguments. A class that serves several ids takes the
    id in front of these. */
template <typename Model, auto... arguments>
std::shared_ptr<VyrEffectDsp> make (EffectTypeId typeId, double sampleRate)
{
    if constexpr (std::is_constructible_v<Model, EffectTypeId, double, decltype (arguments)...>)
        return std::make_shared<Model> (typeId, sampleRate, arguments...);
    else
        return std::make_shared<Model> (sampleRate, arguments...);
}

using Id = EffectTypeId;

// clang-format off
constexpr ModelEntry models[] {
    // Equalisers, dynamics and utility pedals

    // Drives

    // Amplifier heads

    // Bass amplifier and tube preamp

    // Cabinets and impulse loaders

    // Modulation

    // Delays

    // Reverbs

    // Utility filters

    // Routing
    { Id::splitter2, "VyrSplitter2", make<VyrSplitter2> },
    { Id::unknown, "VyrUnknownEffect", make<VyrUnknownEffect> },
};
// clang-format on

} // namespace

std::span<const ModelEntry> getModelTable()
{
    return models;
}

std::shared_ptr<VyrEffectDsp> createEffect (EffectTypeId typeId, double sampleRate)
{
    const auto* const entry = std::ranges::find (models, typeId, &ModelEntry::typeId);

    if (entry == std::end (models))
        return std::make_shared<VyrUnknownEffect> (sampleRate);

    return entry->create (typeId, sampleRate);
}

} // namespace vyr
