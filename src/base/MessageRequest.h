#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace cmn
{

/** A message box on its way to the user. Its texts are translated already. */
struct MessageRequest
{
    enum class Kind
    {
        information,
        error,
        question
    };

    /** Receives 1 for the first button, and 0 for "Cancel" or a box that was closed in another way. */
    using Callback = std::function<void (int result)>;

    Kind kind = Kind::information;
    juce::String title, text;
    juce::StringArray buttons;
    Callback callback; ///< Never null.
};

} // namespace cmn
