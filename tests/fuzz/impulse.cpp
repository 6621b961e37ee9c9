// An impulse slot's bytes, from the library, a backup, a preset or the forum, as the impulse loader reads them.
#include "dsp/FftConvolver.h"
#include "fuzz/FuzzSupport.h"
#include "models/ImpulseData.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    fuzz::prepare();
    static juce::AudioFormatManager formats;

    if (formats.getNumKnownFormats() == 0)
        vyr::ImpulseData::registerFormats (formats);

    const auto block = fuzz::toBlock (data, size);
    const auto [image, gain] = vyr::ImpulseData::parse (block);

    if (! std::isfinite (gain))
        abort();

    cmn::FftConvolver convolver;

    if (image.empty() || ! convolver.loadImpulse (image.data(), image.size(), formats))
        return 0;

    constexpr int blockSize = 64;
    convolver.prepare (48000.0, blockSize);
    std::array<float, blockSize> samples {};
    samples[0] = 1.0f;
    convolver.process (samples.data(), samples.data(), samples.size());

    for (const auto sample : samples)
        if (! std::isfinite (sample))
            abort();

    return 0;
}
