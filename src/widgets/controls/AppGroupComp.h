#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** A frame with a caption. */
class AppGroupComp : public juce::GroupComponent
{
public:
    using GroupComponent::GroupComponent;
};

} // namespace cmn
