#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <span>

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
    static constexpr int maxPieceLength = 128;

    void processPiece (std::span<float> samples, double scale, int order) noexcept;

    std::atomic<float> inputScale { 0.5f }, amount { 0.0f };
    bool averaging = false;
    std::uint32_t noiseState = 0x9e3779b9;

    // The rows of a piece's steps. Those that look back keep the last value of the piece before first.
    std::array<double, 1 + maxPieceLength> scaled {}, shaped {}, averaged {};
    std::array<double, maxPieceLength> bent {};
    std::array<std::uint32_t, maxPieceLength> noise {};
};

} // namespace vyr
