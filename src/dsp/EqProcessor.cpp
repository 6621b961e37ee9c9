#include "dsp/EqProcessor.h"

namespace cmn
{

void EqProcessor::addBand (EQBand::Type type, float frequency, float q, float gainDb)
{
    bands.push_back (EQBand::at (type, sampleRate, frequency, q, gainDb));
}

void EqProcessor::setSampleRate (double newSampleRate)
{
    if (std::exchange (sampleRate, newSampleRate) == newSampleRate)
        return;

    for (auto& band : bands)
        band.setSampleRate (sampleRate);
}

void EqProcessor::process (const float* input, float* output, int count) noexcept
{
    if (output != input)
        std::copy_n (input, count, output);

    for (auto& band : bands)
        band.process (0, output, count);
}

} // namespace cmn
