#pragma once

#include "dsp/CascadeFilter.h"
#include "dsp/WaveShaper.h"

namespace cmn
{

/** One channel of FilterStomp: seven filters and two waveshapers, wired up as one of eight distortions.
    Only the constructor allocates; one thread at a time.
*/
class StompChannel
{
public:
    /** Parameters select them by number. */
    enum class Model
    {
        tubeOverdrive,
        resonantDistortion,
        brightTwoBandClipper,
        twoBandClipper,
        softClipper,
        midMetal,
        deepMetal,
        fuzz
    };

    static constexpr int numModels = 8;

    /** What the knobs have been turned into. The three tone weights scale the output section's bands. */
    struct Controls
    {
        float level = 0.0f;
        float high = 0.0f, mid = 0.0f, low = 0.0f;
        float driveGain = 0.0f;
    };

    explicit StompChannel (float sampleRate);

    /** Retunes and clears the seven filters. */
    void setModel (Model) noexcept;

    /** Moves the filters that follow the knobs. */
    void tune (const Controls&) noexcept;

    void reset() noexcept;
    void process (float* samples, int count, const Controls&) noexcept;

    juce::SmoothedValue<float> driveRamp;

private:
    float addLowAndMid (float x, const Controls&) noexcept;
    float addAllBands (float x, const Controls&) noexcept;

    void processTubeOverdrive (std::span<float>, const Controls&) noexcept;
    void processResonant (std::span<float>, const Controls&) noexcept;
    void processClipper (std::span<float>, const Controls&) noexcept;
    void processFuzz (std::span<float>, const Controls&) noexcept;

    Model model = Model::tubeOverdrive;

    CascadeFilter interstageLowPass;

    // The four voicing filters play a different role in each model.
    CascadeFilter voice1, voice2, voice3, voice4, highBand, midBand, lowBand;
    WaveShaper firstStage, secondStage;
};

} // namespace cmn
