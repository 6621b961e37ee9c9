#pragma once

#include "base/ResourceId.h"
#include "models/EffectTypeId.h"

#include <juce_graphics/juce_graphics.h>

namespace vyr
{

/** The embedded picture of an effect type, or a general one for the types that have none of their own. */
cmn::ResourceId getEffectImageResourceId (EffectTypeId) noexcept;

/** Two frames side by side: the picture, for an effect that is on, and its shadow. */
juce::Image createEffectImageStrip (const juce::Image& picture);

} // namespace vyr
