#pragma once

#include "models/VyrNamedMemBlock.h"

namespace vyr
{

/** Hands out the impulse responses of the user's library. */
class ImpulseSource
{
public:
    static constexpr int numSlots = 100;

    virtual ~ImpulseSource() = default;

    /** A block without data if the slot holds none; an empty pointer if it cannot be read. */
    virtual SharedMemBlock getImpulse (int slot) const = 0;
};

} // namespace vyr
