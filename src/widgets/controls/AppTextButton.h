#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** A push button that shows its name. */
class AppTextButton : public juce::TextButton
{
public:
    using TextButton::TextButton;
};

} // namespace cmn
