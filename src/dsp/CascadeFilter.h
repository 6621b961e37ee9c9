#pragma once

#include <array>

namespace cmn
{

/** A mono IIR filter of up to six identical sections in series.

    When its frequency jumps by more than a factor of 3, or across the limit 500 Hz below half the rate,
    the next processBlock fades from the old response to the new. Nothing allocates; one thread at a time.
*/
class CascadeFilter
{
public:
    enum class Type
    {
        onePoleLowPass,
        onePoleHighPass,
        lowPass,
        highPass,
        bandPass, // peaks at sqrt (Q + 1)
        notch,
        peak, // this and the shelves are flat, as the filter has no gain to give them
        lowShelf,
        highShelf
    };

    /** The order is the number of sections less one, up to 5. The one-pole types ignore Q. */
    CascadeFilter (float sampleRate, Type, float frequency, float q = 1.0f, int order = 0);

    /** Passes everything until it is tuned. */
    explicit CascadeFilter (float rate) : CascadeFilter (rate, Type::onePoleLowPass, rate) {}

    /** The first change after construction is never faded. */
    void setFrequency (float) noexcept;
    void setQAndFrequency (float newFrequency, float newQ) noexcept;
    void setType (Type) noexcept;

    /** Up to 4. Also resets. */
    void setOrder (int) noexcept;

    /** Clears the history and any fade that is due. */
    void reset() noexcept;

    /** A single sample is too short for a fade, so one that is due is dropped. */
    float processSample (float input) noexcept
    {
        fadeIsDue = false;
        return current.process (input, order);
    }

    void processBlock (float* samples, int count) noexcept;

private:
    static constexpr int highestOrder = 5;

    /** y = b0 x + b1 x1 + b2 x2 + p1 y1 + p2 y2. Doubles, because a float cannot place a 20 Hz pole. */
    struct Coefficients
    {
        double b0 = 0.0, b1 = 0.0, b2 = 0.0, p1 = 0.0, p2 = 0.0;
    };

    struct History
    {
        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    };

    struct Sections
    {
        float process (double x, int lastSection) noexcept
        {
            constexpr auto denormalGuard = 1.0e-18;

            for (auto* h = histories.data(); h <= histories.data() + lastSection; ++h)
            {
                const auto y = c.b0 * x + c.b1 * h->x1 + c.b2 * h->x2 + c.p2 * h->y2 + c.p1 * h->y1;
                *h = { x, h->x1, y + denormalGuard, h->y1 };
                x = y;
            }

            return static_cast<float> (x);
        }

        Coefficients c;
        std::array<History, highestOrder + 1> histories;
    };

    bool isAboveLimit (float candidate) const noexcept;
    void updateCoefficients() noexcept;
    Coefficients design() const noexcept;
    Coefficients designAboveLimit() const noexcept;

    float sampleRate;
    Type type;
    float frequency, q;
    int order;

    Sections current, fadingOut;
    bool fadeIsDue = false, mayFade = false;
};

} // namespace cmn
