#pragma once

#include <cstddef>

namespace cmn
{

/** Chooses the distance between consecutive output frames of the time stretch.

    At a transient the frame keeps the input hop and its phases are reset; the time this gains or loses is paid
    back over the next 100 ms so that the output keeps the ratio on average.
*/
class TimeStretchCalculator
{
public:
    TimeStretchCalculator (size_t sampleRate, size_t defaultHop, bool hardOnsetTest);
    virtual ~TimeStretchCalculator() = default;

    /** The output hop; a negative value -h means hop h with a phase reset. A hop of 0 is the default hop. */
    int nextHop (double ratio, float detection, size_t hop);

    double getDrift() const noexcept { return drift; }

private:
    size_t sampleRate, defaultHop;
    float prevDetection = 0.0f;
    double drift = 0.0;
    float correction = 0.0f;
    float prevRatio = 1.0f;
    int holdOff = 0;
    bool hardOnsetTest;
};

} // namespace cmn
