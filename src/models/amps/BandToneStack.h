#pragma once

#include "models/FilterSections.h"
#include "models/ToneKnobs.h"
#include "models/amps/AmpHeadTable.h"
#include "models/amps/AmpModelData.h"

#include <optional>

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

    double processSample (double x) noexcept
    {
        return clipToUnity (bass.process (x) + middleGain * middle.process (x) + trebleGain * treble.process (x));
    }

private:
    void designFromComponents (const ToneKnobs&) noexcept;

    // Either the first two are used, or the second two.
    TableTone table {};
    std::optional<BassVoicing> voicing;
    ComponentTone components {};
    double sampleRate = 0.0;

    FilterSection<2, Headroom::clipped> bass;
    FilterSection<1, Headroom::clipped> middle, treble;
    double middleGain = 1.0, trebleGain = 1.0;
};

} // namespace vyr
