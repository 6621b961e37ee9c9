#pragma once

#include "dsp/MultiBandEQ.h"

namespace vyr
{

/** The bass and treble shelves of the drum sound. The player switches it off for the metronome; while off, blocks pass
    unchanged. Processing belongs to the audio thread, the rest to any other.
*/
class VyrRhythmEq : public cmn::MultiBandEQ
{
public:
    VyrRhythmEq();

    void setEnabled (bool on) noexcept { setActive (on); }
    float getBassDb() const { return bandDb (bassBand); }
    float getTrebleDb() const { return bandDb (trebleBand); }
    /** A gain at or below -100 dB silences the band. */
    void setGainsDb (double bassDb, double trebleDb);

    static constexpr int bassBand = 0;
    static constexpr int trebleBand = 1;

private:
    float bandDb (int band) const;
};

} // namespace vyr
