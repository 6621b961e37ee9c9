#pragma once

#include "dsp/StateVariableFilter.h"
#include "models/GlidingEffect.h"
#include "models/timefx/Decay.h"
#include "models/timefx/DelayLine.h"
#include "models/timefx/FadingDelayTime.h"
#include "models/timefx/RackRows.h"

namespace vyr
{

/** The frame of every reverb: the five knobs, the pre-delay, the band that is let in, and the mix. A subclass is the
    thing that reverberates. */
class ReverbEffect : public GlidingEffect
{
protected:
    using Rows = std::array<ParamDefRow, 6>;

    struct Band
    {
        double lowHz, highHz;
    };

    /** The table, with a model's defaults. */
    static constexpr Rows makeRows (float seconds, float lowDamp, float highDamp, float preDelayMs, float mix)
    {
        return withSpareRows<std::tuple_size_v<Rows>> ({ { "Time", 1, 10, seconds, 0.1f },
                                                         { "LoDamp", 0, 100, lowDamp },
                                                         { "HiDamp", 0, 100, highDamp },
                                                         millisecondsRow ("PreDelay", 0, 100, preDelayMs),
                                                         { "Mix", 0, 100, mix } });
    }

    ReverbEffect (EffectTypeId, double initialSampleRate, const Rows&, Band);

    /** Allocates and clears. */
    virtual void resetTail() = 0;

    /** Ramps to the new decay over the given number of samples; at once for 0. */
    virtual void setDecay (const Decay&, size_t rampLength) noexcept = 0;

    /** Replaces the signal by its reverberation, of about the same energy. */
    virtual void reverberate (std::span<float> left, std::span<float> right) noexcept = 0;

private:
    struct Send
    {
        DelayLine line;
        cmn::StateVariableFilter lowCut, highCut;
        std::array<float, longestPiece> wet;
    };

    void reset() final;
    void applyKnobs() noexcept final;
    void render (std::span<float> left, std::span<float> right) noexcept final;

    /** Fills each send's wet block with its channel, delayed and limited to the band. */
    void feedSends (std::span<const float> left, std::span<const float> right) noexcept;

    /** Mixes the sends' reverberation into the dry signal. */
    void mixIn (std::span<float> left, std::span<float> right, std::span<const float> wetLeft,
                std::span<const float> wetRight) noexcept;

    double getWantedPreDelay() const noexcept;
    /** Writes the input into the send's line, and reads it after the pre-delay. */
    double delay (Send&, float input) noexcept;

    const Band band;
    std::array<Send, 2> sends;
    FadingDelayTime preDelay;
    DryWetMix mixer;
    std::optional<Decay> appliedDecay;
};

} // namespace vyr
