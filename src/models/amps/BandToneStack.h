#pragma once

#include "models/FilterSections.h"
#include "models/ToneKnobs.h"
#include "models/amps/AmpHeadTable.h"
#include "models/amps/AmpModelData.h"

#include <optional>
#include <span>

namespace vyr
{

/** A tone stack of three bands in parallel: a band-pass for the bass and a high-pass each for middle and treble. They
    cancel where they meet, which makes the dip of a passive network. Audio thread, once it is built. */
class BandToneStack
{
public:
    BandToneStack (const TableTone&, const AmpModelData&);
    BandToneStack (const ComponentTone&, double designRate);

    void setKnobs (const ToneKnobs&) noexcept;

    double processSample (double x) noexcept { return step (x, bass, middle, treble); }

    /** processSample() over a block in place, on copies of the bands that stay out of memory. Inlined, so that it
        takes the form of the caller that the processor runs. */
    [[gnu::always_inline]] inline void process (std::span<double> samples) noexcept
    {
        auto low = bass;
        auto mid = middle, high = treble;

        for (auto& x : samples)
            x = step (x, low, mid, high);

        bass = low;
        middle = mid;
        treble = high;
    }

private:
    using LowBand = FilterSection<2, Headroom::clipped>;
    using Band = FilterSection<1, Headroom::clipped>;

    [[gnu::always_inline]] double step (double x, LowBand& low, Band& mid, Band& high) const noexcept
    {
        return clipToUnity (low.process (x) + middleGain * mid.process (x) + trebleGain * high.process (x));
    }

    void designFromComponents (const ToneKnobs&) noexcept;

    // Either the first two are used, or the second two.
    TableTone table {};
    std::optional<BassVoicing> voicing;
    ComponentTone components {};
    double sampleRate = 0.0;

    LowBand bass;
    Band middle, treble;
    double middleGain = 1.0, trebleGain = 1.0;
};

} // namespace vyr
