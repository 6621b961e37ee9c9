#pragma once

#include <atomic>
#include <cstdint>

namespace vyr
{

/** The last stage of a head: rounds the peaks off, a rising edge differently from a falling one, and dithers the result
    to single precision. process() runs on the audio thread; the scale and the amount may be set from any other. */
class AmpSaturationStage
{
public:
    /** While no audio runs. */
    void setSampleRate (double sampleRate) noexcept;

    /** Both 0..1. With an amount below 0.01 the stage leaves the signal alone. */
    void setInputScale (float newScale) noexcept { inputScale = newScale; }
    void setAmount (float newAmount) noexcept { amount = newAmount; }

    bool leavesAlone() const noexcept;

    void process (float* samples, int numSamples) noexcept;

private:
    double average (double value, double& previous) const noexcept;
    double bendEdges (double value, double depth) noexcept;
    float dither (double value) noexcept;

    std::atomic<float> inputScale { 0.5f }, amount { 0.0f };
    bool averaging = false;
    double prevIn = 0.0, prevShaped = 0.0, prevOut = 0.0;
    std::uint32_t noiseState = 0x9e3779b9;
};

} // namespace vyr
