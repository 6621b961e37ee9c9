#include "tools/rhythm/VyrRhythmEq.h"

namespace vyr
{

namespace
{
constexpr float bassHz = 250.0f;
constexpr float trebleHz = 1200.0f;
constexpr float shelfQ = 0.71f;
constexpr double silentDb = -100.0;
} // namespace

VyrRhythmEq::VyrRhythmEq() : cmn::MultiBandEQ (0)
{
    addBand (cmn::EQBand::Type::lowShelf, bassHz, shelfQ, 0.0f);
    addBand (cmn::EQBand::Type::highShelf, trebleHz, shelfQ, 0.0f);
}

void VyrRhythmEq::setGainsDb (double bassDb, double trebleDb)
{
    setBandGain (bassBand, bassDb);
    setBandGain (trebleBand, trebleDb);
}

float VyrRhythmEq::bandDb (int band) const
{
    return (float) juce::jmax (silentDb, getBandGainDb (band));
}

} // namespace vyr
