#pragma once

#include <cstddef>
#include <vector>

namespace vyr
{

/** Cuts the negative half-wave off below a knee that rests at -1, and that rises towards 0 while the signal is louder
    than it has lately been: the bias shift of a tube that is struck hard. Audio thread, once it is built. */
class BiasShiftShaper
{
public:
    explicit BiasShiftShaper (double sampleRate);

    double process (double x) noexcept;

    /** The curve for a given knee. It passes through 0, and follows x above the knee. */
    static double shape (double x, double knee) noexcept;

private:
    double followKnee (double magnitude) noexcept;

    std::vector<double> window;
    size_t position = 0;
    double sumToAverage;
    double envelope = 0.0, windowSum = 0.0, average = 0.0;
};

} // namespace vyr
