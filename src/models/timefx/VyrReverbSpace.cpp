#include "models/timefx/VyrReverbSpace.h"

#include "dsp/WideVectors.h"

namespace vyr
{

struct VyrReverbSpace::Space
{
    EffectTypeId typeId;
    Rows rows;
    Band band;
    FeedbackNetwork::Voicing tail;
    double lastReflectionMs, reflectionGain;
};

const VyrReverbSpace::Space& VyrReverbSpace::findSpace (EffectTypeId id)
{
    using enum EffectTypeId;

    // clang-format off
    static constexpr Space spaces[] {
        //               defaults                        band Hz        lines ms   diffuser   turns    reflections
        { reverbRoom,    makeRows (4.5f, 46, 25,  0, 59), { 90, 7000 }, { 17,  67,   7, 0.62, 0.15 },  29, 0.26 },
        { reverbChamber, makeRows (5.4f, 18, 13, 42, 39), { 80, 8500 }, { 23,  89,  13, 0.70, 0.14 },  43, 0.16 },
        { reverbHall,    makeRows (6.9f,  0, 17,  0, 44), { 60, 7500 }, { 37, 127,  21, 0.68, 0.13 },  83, 0.15 },
        { reverbArena,   makeRows (7.3f, 18, 21, 23, 43), { 55, 5500 }, { 61, 181,  31, 0.66, 0.12 }, 167, 0.17 },
        { reverbCanyon,  makeRows (6.1f,  0, 32, 42, 39), { 95, 4800 }, { 41, 263,  29, 0.60, 0.10 }, 487, 0.30 },
    };
    // clang-format on

    const auto* const found = std::ranges::find (spaces, id, &Space::typeId);
    jassert (found != std::end (spaces));
    return *found;
}

VyrReverbSpace::VyrReverbSpace (EffectTypeId id, double initialSampleRate)
    : ReverbEffect (id, initialSampleRate, findSpace (id).rows, findSpace (id).band),
      space (findSpace (id))
{
}

void VyrReverbSpace::resetTail()
{
    // As shares of the last one's delay, for the left ear and the right.
    constexpr double arrivals[][numReflections] { { 0.19, 0.33, 0.52, 0.61, 0.79, 0.94 },
                                                  { 0.23, 0.41, 0.47, 0.68, 0.86, 1.0 } };
    const auto lastDelay = space.lastReflectionMs * sampleRate / 1000.0;

    for (size_t ear = 0; ear < reflections.size(); ++ear)
    {
        reflections[ear].line.reset (lastDelay);

        for (size_t i = 0; i < numReflections; ++i)
            reflections[ear].delays[i] = static_cast<size_t> (arrivals[ear][i] * lastDelay);
    }

    network.reset (space.tail, sampleRate);
}

void VyrReverbSpace::setDecay (const Decay& decay, size_t rampLength) noexcept
{
    // Mixed signs keep the reflections from adding up in the bass.
    constexpr double strengths[numReflections] { 1.0, -0.9, -0.8, 0.75, -0.65, 0.6 };

    for (auto& [line, delays, gains] : reflections)
    {
        decltype (gains)::Values targets;

        for (size_t i = 0; i < numReflections; ++i)
        {
            const auto remaining = Decay::getGainAfter (static_cast<double> (delays[i]) / sampleRate, decay.seconds);
            targets[i] = static_cast<float> (space.reflectionGain * strengths[i] * remaining);
        }

        gains.rampTo (targets, rampLength);
    }

    network.setDecay (decay, rampLength);
}

float VyrReverbSpace::Reflections::process (float x) noexcept
{
    auto sum = 0.0f;
    gains.step();

    for (size_t i = 0; i < numReflections; ++i)
        sum += gains[i] * line.read (delays[i]);

    line.write (x);
    return sum;
}

VORDA_WIDE_VECTORS void VyrReverbSpace::Reflections::process (std::span<const float> input,
                                                              std::span<float> output) noexcept
{
    if (std::ranges::min (delays) < input.size())
    {
        std::ranges::transform (input, output.begin(), [this] (float x) { return process (x); });
        return;
    }

    const auto numSamples = input.size();
    jassert (numSamples <= longestPiece);

    // Each reflection's gain at each sample while they ramp, stepped as one sample at a time would.
    const auto ramps = gains.isRamping();
    std::array<std::array<float, longestPiece>, numReflections> ramped;

    if (ramps)
        gains.stepEach (numSamples, ramped);

    // Summed in a block of its own, which no line's samples may share, so that the sums go side by side.
    std::array<float, longestPiece> sum {}, reflected;

    for (size_t i = 0; i < numReflections; ++i)
    {
        line.readEach (delays[i], numSamples, [&reflected] (size_t t, float x) { reflected[t] = x; });

        if (ramps)
            for (size_t t = 0; t < numSamples; ++t)
                sum[t] += ramped[i][t] * reflected[t];
        else
            for (size_t t = 0; t < numSamples; ++t)
                sum[t] += gains[i] * reflected[t];
    }

    std::copy_n (sum.begin(), numSamples, output.begin());
    line.writeEach (numSamples, [input] (size_t t) { return input[t]; });
}

void VyrReverbSpace::reverberate (std::span<float> left, std::span<float> right) noexcept
{
    jassert (left.size() <= longestPiece);
    network.diffuse (left, right);

    std::array<std::array<float, longestPiece>, 2> walls;
    const auto leftWalls = std::span (walls[0]).first (left.size()),
               rightWalls = std::span (walls[1]).first (left.size());
    reflections[0].process (left, leftWalls);
    reflections[1].process (right, rightWalls);

    network.circulate (left, right);

    for (size_t i = 0; i < left.size(); ++i)
    {
        left[i] += leftWalls[i];
        right[i] += rightWalls[i];
    }
}

} // namespace vyr
