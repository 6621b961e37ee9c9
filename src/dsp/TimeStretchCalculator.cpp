#include "dsp/TimeStretchCalculator.h"

#include <algorithm>
#include <cmath>

namespace cmn
{

TimeStretchCalculator::TimeStretchCalculator (size_t rate, size_t hop, bool onsetTest, int framesInWindow)
    : sampleRate (rate),
      defaultHop (hop),
      hardOnsetTest (onsetTest),
      windowFrames (std::max (1, framesInWindow))
{
}

void TimeStretchCalculator::reset() noexcept
{
    prevDetection = 0.0f;
    drift = 0.0;
    correction = 0.0f;
    prevRatio = 1.0f;
    holdOff = passFrames = 0;
}

namespace
{
constexpr float onsetRise = 1.1f, onsetLevel = 0.35f;

// Most of the spectrum jumped at once, a struck attack: well above the 0.5 of a mere peak in the high
// frequencies. A click over a tone scores about 0.5 already while it sits at the window's edge, or only on a
// later frame, depending on the tone's phase; struck there, two like clicks would be placed frames apart.
constexpr float strikeLevel = 0.7f;
constexpr double recoverySeconds = 0.1, holdOffSeconds = 0.05;
} // namespace

bool TimeStretchCalculator::isStrikeLevel (float detection) noexcept
{
    return detection > strikeLevel;
}

bool TimeStretchCalculator::isOnset (float detection) const noexcept
{
    return passFrames == 0 && hardOnsetTest && detection > prevDetection * onsetRise && detection > onsetLevel;
}

int TimeStretchCalculator::strike (double ratio, float detection, size_t hop, int framesAfter)
{
    prevDetection = detection;
    prevRatio = float (ratio);
    return strikeHere (ratio, hop == 0 ? defaultHop : hop, std::max (0, framesAfter));
}

int TimeStretchCalculator::strikeHere (double ratio, size_t hop, int framesAfter)
{
    const double h = double (hop), span = (double (sampleRate) * recoverySeconds) / h;
    drift += h - h * ratio;
    holdOff = int (std::lrint (std::ceil (double (sampleRate) * holdOffSeconds / h)));
    passFrames = framesAfter;
    correction = float (drift / span);
    return -int (hop);
}

int TimeStretchCalculator::shiftedHop (double ratio, size_t hop, double shift)
{
    if (hop == 0)
        hop = defaultHop;

    const int ordinary = nextHop (ratio, 0.0f, hop);
    const int shifted = std::max (1, ordinary + int (std::lrint (shift)));
    const double span = (double (sampleRate) * recoverySeconds) / double (hop);
    drift += double (shifted - ordinary);
    correction = float (drift / span);
    return shifted;
}

int TimeStretchCalculator::nextHop (double ratio, float detection, size_t hop, bool mayStrike)
{
    if (hop == 0)
        hop = defaultHop;

    const bool transient = hardOnsetTest && detection > prevDetection * onsetRise && detection > onsetLevel;
    // Compared as stored: a ratio that a float cannot hold (1 / 0.3) would otherwise count as changed on every
    // frame, renewing the correction each time, so that the drift decays but is never paid back.
    const bool ratioChanged = float (ratio) != prevRatio;
    prevDetection = detection;
    prevRatio = float (ratio);

    const double h = double (hop), span = (double (sampleRate) * recoverySeconds) / h;

    const bool struck = transient && mayStrike && detection > strikeLevel;

    if (passFrames > 0)
    {
        // Another attack entering the window keeps it open until that one has left as well.
        passFrames = struck ? windowFrames - 1 : passFrames - 1;
        holdOff = std::max (0, holdOff - 1);
        drift += h - h * ratio;
        if (passFrames == 0)
            correction = float (drift / span);
        return int (hop);
    }

    // A soft onset is held off for 50 ms after the last one; a strike is not, or it would echo.
    if (struck || (transient && holdOff == 0))
        return strikeHere (ratio, hop, struck ? windowFrames - 1 : 0);

    if (ratioChanged)
        correction = float (drift / span);

    if (holdOff > 0)
        --holdOff;

    const double ideal = h * ratio;
    long out = std::lrint (ideal - correction);

    if (out < std::lrint (ideal * 0.5))
        out = std::lrint (ideal * 0.5);
    else if (out > std::lrint (ideal * 2.0))
        out = std::lrint (ideal * 2.0);

    const double newDrift = drift - (ideal - double (out));

    // Renewed whenever the drift crosses or touches 0, so that a drift paid back exactly stops being corrected.
    const bool sameSign = (drift < 0.0 && newDrift < 0.0) || (drift > 0.0 && newDrift > 0.0);
    if (! sameSign)
        correction = float (newDrift / span);

    drift = newDrift;
    return int (out);
}

} // namespace cmn
