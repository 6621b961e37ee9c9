#pragma once

#include "models/ParameterRamp.h"

#include <type_traits>

namespace vyr
{

/** A delay that changes by fading from the old place in the line to the new one, since sliding there would bend the
    pitch by octaves. Audio thread, apart from reset(). */
class FadingDelayTime
{
public:
    void reset (double delay, double sampleRate) noexcept
    {
        current = previous = delay;
        fadeStep = 1.0 / (standardRampSeconds * sampleRate);
        previousShare = 0.0;
    }

    /** Once a sample. A new delay waits for the last fade to end. */
    void advance (double wanted) noexcept
    {
        if (previousShare > 0.0)
        {
            previousShare -= fadeStep;
        }
        else if (wanted != current)
        {
            previous = std::exchange (current, wanted);
            previousShare = 1.0;
        }
    }

    /** Mixes what readAt (delay) gives for the two places. */
    double read (auto&& readAt) const noexcept
    {
        const double now = readAt (current);
        return isFading() ? mix (now, readAt (previous)) : now;
    }

    // The parts of read(), for reading several lines at once.
    bool isFading() const noexcept { return previousShare > 0.0; }
    double getCurrent() const noexcept { return current; }
    double getPrevious() const noexcept { return previous; }
    template <typename Value>
    Value mix (Value now, std::type_identity_t<Value> before) const noexcept
    {
        return now + previousShare * (before - now);
    }

private:
    double current = 0.0, previous = 0.0, previousShare = 0.0, fadeStep = 1.0;
};

} // namespace vyr
