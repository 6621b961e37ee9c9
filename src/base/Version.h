#pragma once

#include <juce_core/juce_core.h>

namespace cmn
{

/** The product's names and a version, from which every text that shows either is built. Any thread. */
struct Version
{
    /** The version that is running. */
    Version();

    /** Reads up to three numbers, separated by dots or commas; a missing one is 0. */
    explicit Version (const juce::String& text);

    juce::String companyName, productName, applicationName, rightsNotice, versionText;
    int major = 0, minor = 0, build = 0;
    juce::String editionText;
};

} // namespace cmn
