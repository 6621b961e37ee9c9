#pragma once

#include "ui/params/VyrParamEditorBase.h"

namespace vyr
{

// Message thread.

/** The editor for the parameter's kind; empty for a kind that has none. */
std::shared_ptr<VyrParamEditorBase> createParamEditor (std::shared_ptr<VyrParamInfo>);

/** The value as its editor words it. */
juce::String getParamValueText (std::shared_ptr<VyrParamInfo>);

} // namespace vyr
