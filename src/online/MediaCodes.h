#pragma once

#include <juce_core/juce_core.h>

namespace cmn
{

/** The watch address of the first "[MEDIA=service]id[/MEDIA]" code in a post's body, or empty when it names no known
    video service or its id holds anything but letters, digits, "_" and "-". The address is always https on the
    service's own host, so it is safe to hand to the launcher. Any thread.
*/
juce::String mediaBBCodeToURL (const juce::String& text);

} // namespace cmn
