#pragma once

#include "dsp/EQBand.h"

#include <vector>

namespace cmn
{

/** A mono row of equaliser bands: the tone shaping inside a composite model.
    Set it up before the audio thread sees it. Only process is real-time safe.
*/
class EqProcessor
{
public:
    void addBand (EQBand::Type, float frequency, float q, float gainDb);
    void setSampleRate (double);

    /** The output may be the input. */
    void process (const float* input, float* output, int count) noexcept;

private:
    double sampleRate = EQBand::defaultSampleRate;
    std::vector<EQBand> bands;
};

} // namespace cmn
