#pragma once

#include "engine/VyrDevice.h"
#include "ui/mainwindow/VyrCommands.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

/** The content of a call-out that closes when the tuner's key is pressed again. Message thread only. */
class VyrBasePopup : public juce::Component
{
public:
    static constexpr juce::CommandID showTunerCommand = commands::showTuner;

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
