#include "models/timefx/SpringTank.h"

#include <cmath>
#include <cstring>

namespace vyr
{
namespace
{

/** There and back, for the lowest frequencies. */
constexpr double echoSeconds[] { 0.0331, 0.0523, 0.0409, 0.0617 };
constexpr auto meanEchoSeconds = 0.052;

/** The stages' coefficients. With these, the top of the band comes some 15 ms after the bottom. */
constexpr float stiffness[] { 0.50f, 0.58f, 0.54f, 0.47f };

/** The share of each side's energy that both sides hear, and how often the right side turns between its two own
    pickups. */
constexpr auto sharedEnergy = 0.1, rightBlendTurnsASecond = 0.8;
const auto shared = static_cast<float> (std::sqrt (sharedEnergy)),
           own = static_cast<float> (std::sqrt (1.0 - sharedEnergy));

} // namespace

void SpringTank::reset (double newSampleRate)
{
    sampleRate = newSampleRate;
    states = {};

    std::array<size_t, numSprings> lengths;
    std::ranges::transform (echoSeconds, lengths.begin(),
                            [this] (double seconds) { return static_cast<size_t> (seconds * sampleRate); });
    // The lines stand still: a spring's modes ring, but at the pitch they were given.
    lines.reset (lengths, 0.0, sampleRate);
    rightBlend = Lfo();
    rightBlend.setFrequency (rightBlendTurnsASecond, sampleRate);
}

void SpringTank::setDecay (const Decay& decay, size_t rampLength) noexcept
{
    lines.setDecay (decay, rampLength);
    gains.rampTo ({ static_cast<float> (decay.getUnityGain (meanEchoSeconds)),
                    static_cast<float> (Decay::getGainAfter (1.0 / sampleRate, decay.seconds)) },
                  rampLength);
}

SpringTank::Frame SpringTank::disperse (Frame frame) noexcept
{
    // The four springs side by side, each stage one vector's sums.
    using Springs = float __attribute__ ((vector_size (numSprings * sizeof (float))));
    Springs stiffnesses, x;
    std::memcpy (&stiffnesses, stiffness, sizeof (Springs));
    std::memcpy (&x, frame.data(), sizeof (Springs));

    // What waits in a stage decays too, or the slow frequencies would outlast the rest.
    const auto stageGain = gains[stage];

    for (auto& state : states)
    {
        Springs waiting;
        std::memcpy (&waiting, state.data(), sizeof (Springs));
        const auto output = stiffnesses * x + waiting;
        waiting = stageGain * (x - stiffnesses * output);
        std::memcpy (state.data(), &waiting, sizeof (Springs));
        x = output;
    }

    std::memcpy (frame.data(), &x, sizeof (Springs));
    return frame;
}

void SpringTank::process (std::span<float> left, std::span<float> right) noexcept
{
    for (size_t i = 0; i < left.size(); ++i)
    {
        gains.step();
        const auto [a, b, c, d] = disperse (lines.read());
        const auto drive = gains[input] * left[i];

        // The lines rotate neighbours into each other. Crossing the middle two couples all four.
        lines.write ({ a + drive, c + drive, b + drive, d - drive });

        // Four pickups, each with the springs' energy, which no two share.
        const auto both = 0.5f * (a + b + c + d), leftOwn = 0.5f * (a - b - c + d);
        const auto rightFirst = 0.5f * (a - b + c - d), rightSecond = 0.5f * (a + b - c - d);
        rightBlend.advance();
        const auto cosine = static_cast<float> (rightBlend.getCosine()),
                   sine = static_cast<float> (rightBlend.getSine());

        left[i] = shared * both + own * leftOwn;
        right[i] = shared * both + own * (cosine * rightFirst + sine * rightSecond);
    }
}

} // namespace vyr
