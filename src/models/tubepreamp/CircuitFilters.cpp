#include "models/tubepreamp/CircuitFilters.h"

#include <juce_dsp/juce_dsp.h>

namespace vyr::circuit
{

using Design = juce::dsp::IIR::ArrayCoefficients<double>;

FirstOrder lowPass (double corner, double rate) noexcept
{
    return FirstOrder::from (Design::makeFirstOrderLowPass (rate, limitCorner (corner, rate)));
}

FirstOrder highPass (double corner, double rate) noexcept
{
    return FirstOrder::from (Design::makeFirstOrderHighPass (rate, limitCorner (corner, rate)));
}

SecondOrder lowPass (double corner, double damping, double rate) noexcept
{
    return SecondOrder::from (Design::makeLowPass (rate, limitCorner (corner, rate), 1.0 / damping));
}

SecondOrder highPass (double corner, double damping, double rate) noexcept
{
    return SecondOrder::from (Design::makeHighPass (rate, limitCorner (corner, rate), 1.0 / damping));
}

SecondOrder allPass (double corner, double damping, double rate) noexcept
{
    return SecondOrder::from (Design::makeAllPass (rate, limitCorner (corner, rate), 1.0 / damping));
}

} // namespace vyr::circuit
