#include "support/PlayedPhrase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace test
{
namespace
{
constexpr auto pi = std::numbers::pi;

/** One note of the phrase: when, which (MIDI note number), how hard (0 to 1), and for how long the string rings
    before the hand stops it; a negative hold lets it ring out.
*/
struct Note
{
    double start, pitch, velocity, hold;
    bool palmMuted = false;
};

/** A string loop of delay line, damping and tuning all-pass, in double precision. */
class PluckedString
{
public:
    PluckedString (const Note& note, double rate)
    {
        const auto frequency = 440.0 * std::pow (2.0, (note.pitch - 69.0) / 12.0);
        const auto period = rate / frequency;

        // Open strings ring for seconds, the low ones longest; the palm takes both the ringing and the top away.
        const auto ringSeconds = note.palmMuted ? 0.25 : 4.0 * std::pow (82.4 / frequency, 0.3);
        const auto topLossPerSecondDb = note.palmMuted ? 300.0 : 25.0 + 0.03 * frequency;
        setDamping (ringSeconds, topLossPerSecondDb, frequency, rate);
        mutedLoopGain = std::pow (10.0, -3.0 / (0.06 * frequency));

        const auto dampingDelay = pole / (1.0 - pole);
        const auto whole = std::floor (period - dampingDelay - 0.2);
        const auto fraction = period - dampingDelay - whole;
        allPass = (1.0 - fraction) / (1.0 + fraction);
        loop.resize (static_cast<size_t> (whole));

        pluck (note, rate);
        pickupTap = std::max<size_t> (1, static_cast<size_t> (std::lround (0.11 * period)));
        history.resize (pickupTap + 1);
    }

    /** The string's displacement seen through the pickup's place along it, before its coil. */
    double next()
    {
        const auto delayed = loop[position];
        damped = loopGain * ((1.0 - pole) * delayed + pole * damped);
        const auto tuned = allPass * (damped - allPassOut) + allPassIn;
        allPassIn = damped;
        allPassOut = tuned;
        loop[position] = tuned;
        position = (position + 1) % loop.size();

        history[historyPosition] = delayed;
        historyPosition = (historyPosition + 1) % history.size();
        return delayed - history[historyPosition];
    }

    void stop() { loopGain = mutedLoopGain; }

private:
    /** A loop gain for the ringing, and a one-pole low-pass that takes the given loss a second off 4 kHz. */
    void setDamping (double ringSeconds, double topLossPerSecondDb, double frequency, double rate)
    {
        loopGain = std::pow (10.0, -3.0 / (ringSeconds * frequency));
        const auto target = std::pow (10.0, -topLossPerSecondDb / 20.0 / frequency);
        const auto t2 = target * target, c = std::cos (2.0 * pi * 4000.0 / rate);
        pole = ((1.0 - t2 * c) - std::sqrt (std::pow (1.0 - t2 * c, 2.0) - std::pow (1.0 - t2, 2.0))) / (1.0 - t2);
    }

    /** A triangle with its apex where the pick takes the string, rounded off less the harder it strikes. */
    void pluck (const Note& note, double rate)
    {
        constexpr auto pickPosition = 0.16;
        const auto apex = pickPosition * static_cast<double> (loop.size());
        const auto corner = 800.0 + 4000.0 * note.velocity * note.velocity;
        const auto smoothing = std::exp (-2.0 * pi * corner / rate);
        auto rounded = 0.0;

        for (size_t i = 0; i < loop.size(); ++i)
        {
            const auto x = static_cast<double> (i);
            const auto shape =
                x < apex ? x / apex
                         : (static_cast<double> (loop.size()) - x) / (static_cast<double> (loop.size()) - apex);
            rounded = shape + smoothing * (rounded - shape);
            loop[i] = note.velocity * rounded;
        }
    }

    std::vector<double> loop, history;
    size_t position = 0, historyPosition = 0, pickupTap = 1;
    double loopGain = 1.0, mutedLoopGain = 0.0, pole = 0.0, damped = 0.0;
    double allPass = 0.0, allPassIn = 0.0, allPassOut = 0.0;
};

/** The coil, which hears the string's speed, and the cable's capacitance, which makes a resonant low-pass of it. */
class Pickup
{
public:
    explicit Pickup (double rate)
    {
        constexpr auto resonance = 2800.0, q = 1.3;
        const auto w = 2.0 * pi * resonance / rate, alpha = std::sin (w) / (2.0 * q), a0 = 1.0 + alpha;
        b0 = b2 = (1.0 - std::cos (w)) / 2.0 / a0;
        b1 = (1.0 - std::cos (w)) / a0;
        a1 = -2.0 * std::cos (w) / a0;
        a2 = (1.0 - alpha) / a0;
    }

    double process (double displacement)
    {
        const auto x = displacement - std::exchange (lastDisplacement, displacement);
        const auto y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = std::exchange (x1, x);
        y2 = std::exchange (y1, y);
        return y;
    }

private:
    double b0, b1, b2, a1, a2, x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0, lastDisplacement = 0.0;
};

/** Six strings struck one after another, downwards, as a pick crosses them. */
void strum (std::vector<Note>& notes, double start, std::initializer_list<double> pitches, double velocity, double hold)
{
    constexpr auto secondsBetweenStrings = 0.011;

    for (auto time = start; const auto pitch : pitches)
    {
        notes.push_back ({ time, pitch, velocity, hold });
        time += secondsBetweenStrings;
        velocity *= 0.93;
    }
}

std::vector<Note> writePhrase()
{
    std::vector<Note> notes;

    // A line up and down the G and B strings, picked lightly.
    for (auto time = 0.0; const auto pitch : { 52.0, 55.0, 57.0, 59.0, 62.0, 59.0, 57.0, 55.0 })
    {
        notes.push_back ({ time, pitch, 0.15 + 0.04 * std::sin (time * 7.0), 0.24 });
        time += 0.25;
    }

    // Hard power chords, the second cut short, and chugs on the low string, accents among softer ones.
    strum (notes, 2.1, { 40.0, 47.0, 52.0 }, 0.9, 0.5);
    strum (notes, 3.3, { 40.0, 47.0, 52.0 }, 0.7, 0.3);

    for (int i = 0; i < 8; ++i)
        notes.push_back ({ 3.8 + 0.125 * i, 40.0, i % 4 == 0 ? 1.0 : 0.3, 0.11, true });

    // A rest, then an arpeggio left to ring into picked high notes, soft and hard.
    for (auto time = 7.3; const auto pitch : { 40.0, 47.0, 54.0, 55.0, 62.0, 66.0 })
    {
        notes.push_back ({ time, pitch, 0.25, 1.9 - (time - 7.3) });
        time += 0.18;
    }

    for (auto time = 9.3;
         const auto& [pitch, velocity] : { std::pair { 64.0, 0.8 }, { 67.0, 0.3 }, { 69.0, 0.85 }, { 71.0, 0.3 } })
    {
        notes.push_back ({ time, pitch, velocity, 0.3 });
        time += 0.32;
    }

    // An open chord that rings until it dies away.
    strum (notes, 10.7, { 40.0, 47.0, 52.0, 56.0, 59.0, 64.0 }, 0.85, -1.0);
    return notes;
}
} // namespace

PlayedPhrase playPhrase (float peak, double rate, Touch touch)
{
    // The notes a player digs into, and how lightly the others are played against how hard they are written.
    constexpr auto accent = 0.88, lightness = 0.4;
    auto notes = writePhrase();

    if (touch == Touch::player)
        for (auto& note : notes)
            if (note.velocity < accent)
                note.velocity *= lightness;
    std::vector<double> mix (static_cast<size_t> (phraseSynthesisSeconds * rate));

    for (const auto& note : notes)
    {
        PluckedString string (note, rate);
        const auto start = static_cast<size_t> (note.start * rate);
        const auto stop = note.hold < 0.0 ? mix.size() : start + static_cast<size_t> (note.hold * rate);
        const auto end = note.hold < 0.0 ? mix.size() : std::min (mix.size(), stop + static_cast<size_t> (0.3 * rate));

        for (auto i = start; i < end; ++i)
        {
            if (i == stop)
                string.stop();

            mix[i] += string.next();
        }
    }

    Pickup pickup (rate);
    Signal samples;
    samples.reserve (mix.size());

    for (const auto x : mix)
        samples.push_back (static_cast<float> (pickup.process (x)));

    const auto largest = std::ranges::max (samples, {}, [] (float x) { return std::abs (x); });

    for (auto& sample : samples)
        sample *= peak / std::abs (largest);

    const auto died = findLastNoteDied (samples);
    samples.resize (static_cast<size_t> (died));
    return { std::move (samples), died };
}

int findLastNoteDied (Samples samples, double levelDb)
{
    const auto threshold = std::pow (10.0, levelDb / 20.0);
    const auto last =
        std::find_if (samples.rbegin(), samples.rend(), [=] (float x) { return std::abs (x) >= threshold; });
    return static_cast<int> (samples.rend() - last);
}

} // namespace test
