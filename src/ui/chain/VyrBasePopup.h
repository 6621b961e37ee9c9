#pragma once

#include "base/VyrCommands.h"
#include "engine/VyrDevice.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

/** The content of a call-out that closes when the tuner's key is pressed again. Message thread only. */
class VyrBasePopup : public juce::Component
{
public:
    /** The device may be null. */
    explicit VyrBasePopup (VyrDevice*);

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;

protected:
    juce::WeakReference<VyrDevice> device;

private:
    juce::Array<juce::KeyPress> closeKeys;
};

} // namespace vyr
