#include "models/tubepreamp/VyrVacuumTube.h"

#include "base/BinResManager.h"
#include "res/Tables.h"

namespace vyr
{

SharedTube VyrVacuumTube::load (Variant variant)
{
    juce::MemoryBlock bytes;
    cmn::BinResManager::getResource (variant == Variant::grid250k ? res::tubeTable250k : res::tubeTable68k, bytes);
    return fromTable (bytes);
}

SharedTube VyrVacuumTube::fromTable (const juce::MemoryBlock& bytes)
{
    juce::MemoryInputStream stream (bytes, false);
    const auto tube = std::make_shared<VyrVacuumTube>();

    tube->lowestGrid = stream.readDouble();
    stream.readDouble(); // the highest grid voltage, which follows from the rest
    tube->pointsPerVolt = stream.readDouble();
    const auto numPoints = stream.readInt64();

    if (numPoints < 2 || numPoints > stream.getNumBytesRemaining() / static_cast<juce::int64> (sizeof (double)))
        return nullptr;

    tube->lastPoint = static_cast<double> (numPoints - 1);
    std::generate_n (std::back_inserter (tube->plateVoltages), numPoints, [&stream] { return stream.readDouble(); });
    tube->plateVoltages.push_back (tube->plateVoltages.back());
    return tube;
}

} // namespace vyr
