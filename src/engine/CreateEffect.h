#pragma once

#include "models/VyrEffectDsp.h"

namespace vyr
{

/** One line of the table of effect models. */
struct ModelEntry
{
    EffectTypeId typeId;
    const char* className;
    std::shared_ptr<VyrEffectDsp> (*create) (EffectTypeId, double sampleRate);
};

/** Every model, for whatever has to hold for all of them: tests and benchmarks. */
std::span<const ModelEntry> getModelTable();

/** A new model with its defaults applied, not yet prepared; a VyrUnknownEffect for an id outside the table.
    Never on the audio thread. */
std::shared_ptr<VyrEffectDsp> createEffect (EffectTypeId typeId, double sampleRate);

} // namespace vyr
