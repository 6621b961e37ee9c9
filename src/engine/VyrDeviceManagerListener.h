#pragma once

#include "model/ChangeFlags.h"

namespace vyr
{

class VyrDeviceManager;

/** How screens and services learn of changes in the engine. Called on the message thread. */
class VyrDeviceManagerListener
{
public:
    virtual ~VyrDeviceManagerListener() = default;

    virtual void deviceOpened() {}
    virtual void deviceClosed() {}

    // These come some time after the change. Gains are linear.
    virtual void inputGainChanged (VyrDeviceManager&, double /*gain*/) {}
    virtual void outputGainChanged (VyrDeviceManager&, double /*gain*/) {}

    /** Not called on the listener that was named as the source of the change. */
    virtual void presetChanged (VyrDeviceManager&, ChangeFlags) {}
};

/** Whoever makes a change and need not be told of it. May be null. */
using ChangeSource = const VyrDeviceManagerListener*;

} // namespace vyr
