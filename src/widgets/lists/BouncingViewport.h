#pragma once

#include "widgets/lists/BouncingViewportAttachment.h"

namespace cmn
{

/** A viewport whose content springs back from its ends. */
class BouncingViewport : public juce::Viewport
{
    BouncingViewportAttachment attachment { *this };
};

} // namespace cmn
