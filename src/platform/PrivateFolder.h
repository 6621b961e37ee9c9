#pragma once

#include <juce_core/juce_core.h>

namespace platform
{

/** A folder for temporary files that only this user can enter, created when missing.

    It lies in the system's temporary folder, or in the user's cache folder when somebody else has taken the name there.
*/
juce::File getPrivateTempFolder (const juce::String& name);

} // namespace platform
