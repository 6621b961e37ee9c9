// The stretch engine's handling of attacks: finding one as it enters the window, and keeping it out of the frames
// whose centres have not reached it.

#include "dsp/StretchEngine.h"
#include "dsp/StretchEngineChannel.h"

#include <algorithm>
#include <cmath>

namespace tmstr
{

namespace
{
// An attack stands this far above every curvature of the window's earlier half: 6 dB.
constexpr float attackProminence = 2.0f;
// Its start is where the curvature first comes within 12 dB of its peak,
constexpr float attackStartShare = 0.25f;
// looking back no further than 2 ms from the peak: a five-hundredth of a second.
constexpr size_t attackLookBacksPerSecond = 500;
} // namespace

int StretchEngine::chooseHop (float detection)
{
    const size_t half = fftSize / 2;

    if (! pendingAttack && calculator->isOnset (detection))
    {
        // An attack that has just entered the window is struck on the frame centred nearest to it, and the frame
        // before that one is moved by what is left over: in all, by the ratio's share of the attack's distance
        // from the centre of the frame that struck it. An onset with no attack to be found in the window, such as
        // a flicker of the noise floor, only resets: held at the input hop, it would let a real attack that
        // follows into the window early.
        const auto found = findAttack();
        if (! found)
            return calculator->nextHop (timeRatio, detection, inputHop, false);

        const auto frames = long (std::lrint ((double (*found) - double (half)) / double (inputHop)));
        if (frames < 1)
            return calculator->nextHop (timeRatio, detection, inputHop);

        const double fromCentre = double (*found) - double (half) - double (frames) * double (inputHop);
        pendingAttack = PendingAttack { *found + inputHop, int (frames) + 1, (timeRatio - 1.0) * fromCentre, false };
    }

    if (! pendingAttack)
        return calculator->nextHop (timeRatio, detection, inputHop);

    // A soft onset often scores as a strike a frame or two later, as more of the attack enters the window.
    auto& attack = *pendingAttack;
    attack.offset -= inputHop;
    attack.struck = attack.struck || cmn::TimeStretchCalculator::isStrikeLevel (detection);

    if (--attack.framesToStrike == 0)
    {
        const auto framesAfter = attack.struck ? int (attack.offset / inputHop) : 0;
        pendingAttack.reset();
        return calculator->strike (timeRatio, detection, inputHop, framesAfter);
    }

    keptSamples = attack.offset;
    return attack.framesToStrike == 1 ? calculator->shiftedHop (timeRatio, inputHop, attack.shift)
                                      : calculator->nextHop (timeRatio, 0.0f, inputHop);
}

std::optional<size_t> StretchEngine::findAttack() const noexcept
{
    // Where the second difference, summed over the channels, first comes within 12 dB of its peak in the window's
    // later half, no earlier than 2 ms before that peak: a click's own sample, and near the start of a struck note.
    const size_t half = fftSize / 2;
    const auto curvature = [this] (size_t i)
    {
        float sum = 0.0f;
        for (const auto& state : channelStates)
            sum += std::abs (state->raw[i] - 2.0f * state->raw[i - 1] + state->raw[i - 2]);
        return sum;
    };

    size_t peak = half;
    float largest = 0.0f, before = 0.0f;
    for (size_t i = half; i < fftSize; ++i)
        if (const float d = curvature (i); d > largest)
            largest = d, peak = i;

    // Only an attack that stands 6 dB above all of the window's earlier half: an onset found in the rise of a tone's
    // high partials has no such place, and a frame cut at a guess would still reach the attack when it comes.
    for (size_t i = 2; i < half; ++i)
        before = std::max (before, curvature (i));
    if (largest < attackProminence * before)
        return std::nullopt;

    const auto lookBack = std::min (peak - half, sampleRate / attackLookBacksPerSecond);
    for (size_t i = peak - lookBack; i < peak; ++i)
        if (curvature (i) >= largest * attackStartShare)
            return i;

    return peak;
}

void StretchEngine::turnKeptFrame (ChannelState& state)
{
    // The phases go on from the whole frames, so that the partials stay continuous through the cut. The cut frame
    // is turned, bin by bin, as the whole one was turned at the nearest peak of the cut frame: where the whole
    // frame's bins hold mostly the attack, their own turns would scatter the cut frame's tone.
    const size_t top = fftSize / 2;
    const auto& m = state.keptMagnitude;
    const auto isPeak = [&] (size_t b) { return (b == 0 || m[b] >= m[b - 1]) && (b == top || m[b] > m[b + 1]); };
    const auto turn = [&] (size_t b) { return state.phase[b] - state.prevPhase[b]; };

    // The fft buffer is free until the resynthesis: the turn of the nearest peak at or below each bin, and where.
    float* belowTurn = state.fftBuffer.data();
    float* belowAt = belowTurn + top + 1;
    float lastTurn = 0.0f, lastAt = -1.0f;
    for (size_t b = 0; b <= top; ++b)
    {
        if (isPeak (b))
            lastTurn = turn (b), lastAt = float (b);
        belowTurn[b] = lastTurn;
        belowAt[b] = lastAt;
    }

    float nextTurn = 0.0f, nextAt = -1.0f;
    for (size_t i = top + 1; i-- > 0;)
    {
        if (isPeak (i))
            nextTurn = turn (i), nextAt = float (i);

        const bool takeBelow = nextAt < 0.0f || (belowAt[i] >= 0.0f && float (i) - belowAt[i] <= nextAt - float (i));
        state.magnitude[i] = m[i];
        state.phase[i] = state.keptPhase[i] + (takeBelow ? belowTurn[i] : nextTurn);
    }
}

void StretchEngine::fadeBefore (float* frame, size_t kept) const noexcept
{
    const auto from = kept - cutFade.size();
    for (size_t i = 0; i < cutFade.size(); ++i)
        frame[from + i] *= cutFade[i];
}

} // namespace tmstr
