#include "models/amps/PowerStage.h"

#include "dsp/WideVectors.h"

#include <cmath>
#include <numbers>
#include <numeric>
#include <utility>

namespace vyr
{
namespace
{

constexpr double inputGain = 12.0; // at full drive
constexpr double outputGain = 0.5;

constexpr double feedbackGain = 0.065113001;
constexpr double smoothedShare = 0.82664001;
constexpr double smootherCorner = 1884.9, highPassCorner = 18849.0; // radians a second

/** The pole that puts a one-pole low-pass 3 dB down at omega. */
double poleFor (double omega)
{
    const auto b = 4.0 - 2.0 * std::cos (omega);
    return (b - std::sqrt (b * b - 4.0)) / 2.0;
}

} // namespace

/** Straight pieces in place of the exponential, for which the feedback loop would wait four times a sample. They stay
    within 1e-5 of it, and pass exactly through 0. */
class PowerStage::CurveTable
{
    static constexpr int piecesPerUnit = 768, centre = 3 * piecesPerUnit;

public:
    static const CurveTable& get (bool hardCurve) noexcept
    {
        static const CurveTable tables[] { CurveTable (false), CurveTable (true) };
        return tables[hardCurve ? 1 : 0];
    }

    double operator() (double input) const noexcept { return at (input, scale (input)); }

    /** Where an input lies along the pieces. */
    static double scale (double input) noexcept { return input * piecesPerUnit + centre; }

    /** The change of scale() with the input. */
    static constexpr double perUnit = piecesPerUnit;

    /** The curve at the input, whose place along the pieces the caller has worked out: a feedback loop may find it
        along a shorter path than scale() does, by a different rounding that may choose a neighbouring piece where two
        meet, which has the same value there. */
    double at (double input, double place) const noexcept
    {
        const auto& piece = pieceAt (place);
        return piece.offset + piece.slope * input;
    }

    struct Piece
    {
        double offset, slope;
    };

    /** The piece at a place that scale() or a shorter path gave. */
    const Piece& pieceAt (double place) const noexcept
    {
        // The outermost pieces are flat, and serve for everything beyond them. The place is limited before it becomes
        // a whole number, which is the shorter way; in this order, a NaN takes the first piece.
        constexpr auto last = static_cast<double> (2 * centre - 1);
        return pieces[static_cast<size_t> (std::min (last, std::max (0.0, place)))];
    }

private:
    explicit CurveTable (bool hardCurve) noexcept
    {
        for (int index = 0; auto& piece : pieces)
        {
            const auto isOutermost = index == 0 || index == 2 * centre - 1;
            const auto inner = static_cast<double> (index - centre + (index < centre ? 1 : 0)) / piecesPerUnit;
            const auto width = (index++ < centre ? -1.0 : 1.0) / piecesPerUnit;
            const auto start = transferCurve (inner, hardCurve);

            piece.slope = isOutermost ? 0.0 : (transferCurve (inner + width, hardCurve) - start) / width;
            piece.offset = start - piece.slope * inner;
        }
    }

    std::array<Piece, 2 * centre> pieces;
};

double PowerStage::transferCurve (double z, bool hardCurve) noexcept
{
    if (hardCurve)
        return z < 0.0 ? 0.8325 * std::expm1 (5.0 * (z - z * z)) : -0.8 * std::expm1 (-4.5 * (z + z * z));

    return z < 0.0 ? 0.765 * std::expm1 (6.0 * z) : -0.755 * std::expm1 (-6.0 * z);
}

PowerStage::LowPass PowerStage::designLowPass (const OversamplingTaps& taps, double corner) noexcept
{
    LowPass lowPass {};
    constexpr auto middle = (static_cast<double> (std::tuple_size_v<LowPass>) - 1.0) / 2.0;

    if (corner <= 0.0)
    {
        // The given taps, in the middle, so that the stage is as late as with a designed low-pass.
        std::ranges::copy (taps, lowPass.begin() + (lowPass.size() - taps.size()) / 2);
        return lowPass;
    }

    // A sinc in a Kaiser window. Half down at 17 kHz at a head's rate, it is 0.1 dB down at 12 kHz, 0.9 dB at 14 kHz
    // and 3.6 dB at 16 kHz, and 73 dB down or more from 24.1 kHz on, where the images of the band begin and from
    // where values would fold back into it.
    constexpr auto beta = 7.0;
    const auto cutoffShare = corner / oversamplingFactor;
    const auto windowScale = 1.0 / std::cyl_bessel_i (0.0, beta);

    auto sum = 0.0;

    for (size_t tap = 0; tap < lowPass.size(); ++tap)
    {
        const auto t = static_cast<double> (tap) - middle, edge = t / middle;
        const auto angle = 2.0 * std::numbers::pi * cutoffShare * t;
        const auto window = std::cyl_bessel_i (0.0, beta * std::sqrt (1.0 - edge * edge)) * windowScale;
        lowPass[tap] = window * std::sin (angle) / angle;
        sum += lowPass[tap];
    }

    const auto gain = std::accumulate (taps.begin(), taps.end(), 0.0) / sum;

    for (auto& tap : lowPass)
        tap *= gain;

    return lowPass;
}

PowerStage::PowerStage (const OversamplingTaps& taps, double corner, double sampleRate)
    : interpolator (designLowPass (taps, corner)),
      decimator (designLowPass (taps, corner)),
      curve (&CurveTable::get (false))
{
    const auto rate = sampleRate * oversamplingFactor;

    const auto designPeak = [rate] (double frequency, double q, double gainDb)
    {
        const auto k = std::tan (std::numbers::pi * frequency / rate);
        const auto zeroWidth = k / q * std::pow (10.0, std::max (gainDb, 0.0) / 20.0);
        const auto poleWidth = k / q * std::pow (10.0, std::max (-gainDb, 0.0) / 20.0);
        const auto a0 = 1.0 + poleWidth + k * k;

        return Peak { (1.0 + zeroWidth + k * k) / a0, 2.0 * (k * k - 1.0) / a0, (1.0 - zeroWidth + k * k) / a0,
                      -(1.0 - poleWidth + k * k) / a0 };
    };

    loads = { { { designPeak (70.0, 1.75, 6.0), designPeak (150.0, 0.2, -5.5) },
                { designPeak (70.0, 1.75, 2.5), designPeak (150.0, 0.15, -2.5) },
                { designPeak (70.0, 1.75, 3.0), designPeak (150.0, 0.15, -3.0) } } };
    selectLoad (loads[0]);

    // A mix of the fed-back signal and a smoothed copy of it is a shelf.
    const auto smoother = poleFor (smootherCorner / rate);
    sagShelf.setCoefficients (feedbackGain * (1.0 - smoothedShare * smoother),
                              -feedbackGain * (1.0 - smoothedShare) * smoother, 0.0, smoother, 0.0);

    const auto pole = poleFor (highPassCorner / rate);
    sagHighPass.setCoefficients ((1.0 + pole) / 2.0, -(1.0 + pole) / 2.0, 0.0, pole, 0.0);
}

void PowerStage::setSettings (const Settings& newSettings) noexcept
{
    const auto old = std::exchange (settings, newSettings);
    const auto loadChanged = old.hardCurve != settings.hardCurve || old.tightFilter != settings.tightFilter;

    if (loadChanged)
    {
        curve = &CurveTable::get (settings.hardCurve);
        selectLoad (loads[! settings.hardCurve ? 0 : settings.tightFilter ? 2 : 1]);
    }

    if (loadChanged || old.sag != settings.sag)
    {
        sagShelf.reset();
        sagHighPass.reset();
    }
}

void PowerStage::selectLoad (const Load& load) noexcept
{
    for (const auto& [section, peak] : { std::pair { &resonance, load.resonance }, std::pair { &dip, load.dip } })
    {
        section->setCoefficients (peak.b0, peak.middle, peak.b2, -peak.middle, peak.a2);
        section->reset();
    }
}

template <bool sag, bool tight>
void PowerStage::processWith (std::span<double> samples) noexcept
{
    // On copies, whose memories the compiler may keep out of memory: the block could be theirs, for all it knows.
    auto up = interpolator;
    auto down = decimator;
    auto resonant = resonance, dipped = dip;
    auto shelf = sagShelf, highPass = sagHighPass;
    auto [last, older, oldest] = outputs;
    const auto& bend = *curve;
    const auto drive = settings.drive;

    // The loop's path runs from an output through the feedback, the curve and the load to the output three steps on:
    // the sag answers through filters far slower than a step at this rate, so the curve is fed the output of three
    // steps back, 17 microseconds at a head's rate, and three steps' paths run side by side where each would wait for
    // the step before. The linear sections are folded into that path as one product and one sum each way; their own
    // outputs are worked out beside it.
    const auto feedbackGain = shelf.getB0() * (tight ? highPass.getB0() : 1.0);
    const auto loadGain = dipped.getB0() * resonant.getB0();

    for (auto& x : samples)
    {
        auto phases = up.process (x * inputGain * drive);

        for (auto& value : phases)
        {
            if constexpr (sag)
            {
                const auto shelfPending = shelf.getPending(), highPassPending = highPass.getPending();
                const auto fedPending = tight ? highPass.getB0() * shelfPending + highPassPending : shelfPending;
                const auto resonancePending = resonant.getPending(), dipPending = dipped.getPending();

                // The place along the curve's pieces waits on one product and one sum from the fed-back output, and
                // the load's output on two products and a sum from the piece; the bent value itself is for the filters.
                const auto open = value - fedPending, input = open - feedbackGain * oldest;
                const auto& piece =
                    bend.pieceAt (CurveTable::scale (open) - feedbackGain * CurveTable::perUnit * oldest);
                const auto bent = piece.offset + piece.slope * input;
                const auto loaded = (loadGain * piece.offset + (dipped.getB0() * resonancePending + dipPending))
                                    + loadGain * piece.slope * input;

                const auto shelved = shelf.getB0() * oldest + shelfPending;
                shelf.advance (oldest, shelved);

                if constexpr (tight)
                    highPass.advance (shelved, highPass.getB0() * shelved + highPassPending);

                const auto resonance = resonant.getB0() * bent + resonancePending;
                resonant.advance (bent, resonance);
                dipped.advance (resonance, loaded);

                oldest = std::exchange (older, std::exchange (last, clipToUnity (loaded)));
                value = last;
            }
            else
            {
                // Without the loop, the four values only wait for the filters.
                value = clipToUnity (dipped.process (resonant.process (bend (value))));
            }
        }

        if constexpr (! sag)
        {
            oldest = phases[oversamplingFactor - 3];
            older = phases[oversamplingFactor - 2];
            last = phases.back();
        }

        x = outputGain * down.process (phases);
    }

    interpolator = up;
    decimator = down;
    resonance = resonant;
    dip = dipped;
    sagShelf = shelf;
    sagHighPass = highPass;
    outputs = { last, older, oldest };
}

/** Mostly scalar, but compiled also for the wider vectors: with the three-operand forms that come with them, the loop
    copies far fewer values between registers. */
VORDA_WIDE_VECTORS void PowerStage::process (std::span<double> samples) noexcept
{
    if (! settings.sag)
        processWith<false, false> (samples);
    else if (settings.tightFilter)
        processWith<true, true> (samples);
    else
        processWith<true, false> (samples);
}

} // namespace vyr
