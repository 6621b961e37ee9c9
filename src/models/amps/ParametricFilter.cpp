#include "models/amps/ParametricFilter.h"

#include "dsp/WideVectors.h"
#include "models/amps/SectionWave.h"

#include <juce_dsp/juce_dsp.h>

#include <utility>

namespace vyr
{
namespace
{

constexpr double lowestFrequency = 2.0; // Hz
constexpr double lowestQ = 0.01;
constexpr double shelfQ = 0.7;
constexpr double lowestGain = 1e-15;

} // namespace

ParametricFilter::ParametricFilter (Type responseType, float frequencyHz, float quality, float gainDb) noexcept
    : type (responseType),
      frequency (frequencyHz),
      q (quality),
      gain (gainDb)
{
}

void ParametricFilter::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    updateCoefficients();
}

void ParametricFilter::setFrequencyAndGain (float frequencyHz, float gainDb) noexcept
{
    if (juce::approximatelyEqual (frequencyHz, frequency) && juce::approximatelyEqual (gainDb, gain.load()))
        return;

    frequency = frequencyHz;
    gain = gainDb;
    updateCoefficients();
}

void ParametricFilter::setQ (float quality) noexcept
{
    if (juce::approximatelyEqual (quality, q))
        return;

    q = quality;
    updateCoefficients();
}

bool ParametricFilter::isNeutral() const noexcept
{
    const auto usesGain = type == Type::peak || type == Type::lowShelf || type == Type::highShelf;
    return usesGain && juce::approximatelyEqual (gain.load(), 0.0f);
}

FilterSection<2> ParametricFilter::design() const noexcept
{
    using Design = juce::dsp::IIR::ArrayCoefficients<double>;
    using Section = FilterSection<2>;

    const auto hertz = limitCorner (std::max (lowestFrequency, double { frequency }), sampleRate);
    const auto quality = std::max (lowestQ, double { q });
    const auto factor = std::max (lowestGain, juce::Decibels::decibelsToGain (double { gain }));

    // clang-format off
    switch (type)
    {
        case Type::firstOrderLowPass:  return Section::from (Design::makeFirstOrderLowPass (sampleRate, hertz));
        case Type::firstOrderHighPass: return Section::from (Design::makeFirstOrderHighPass (sampleRate, hertz));
        case Type::lowPass:            return Section::from (Design::makeLowPass (sampleRate, hertz));
        case Type::highPass:           return Section::from (Design::makeHighPass (sampleRate, hertz));
        case Type::bandPass:           return Section::from (Design::makeBandPass (sampleRate, hertz, quality));
        case Type::notch:              return Section::from (Design::makeNotch (sampleRate, hertz));
        case Type::peak:               return Section::from (Design::makePeakFilter (sampleRate, hertz, quality, factor));
        case Type::lowShelf:           return Section::from (Design::makeLowShelf (sampleRate, hertz, shelfQ, factor));
        case Type::highShelf:          return Section::from (Design::makeHighShelf (sampleRate, hertz, shelfQ, factor));
        case Type::allPass:            break;
    }
    // clang-format on

    return Section::from (Design::makeAllPass (sampleRate, hertz));
}

void ParametricFilter::updateCoefficients() noexcept
{
    const auto atRest = design();
    const juce::ScopedLock scope (lock);
    section = atRest;
}

void ParametricFilter::process (float* samples, int numSamples) noexcept
{
    const juce::ScopedLock scope (lock);

    for (int i = 0; i < numSamples; ++i)
        samples[i] = static_cast<float> (section.process (samples[i]));
}

VORDA_WIDE_VECTORS void ParametricFilter::processInSeries (std::span<ParametricFilter> filters, float* samples,
                                                           int numSamples) noexcept
{
    jassert (filters.size() <= maxInSeries);
    std::array<ParametricFilter*, maxInSeries> used {};
    std::array<FilterSection<2>, maxInSeries> sections;
    size_t count = 0;

    // Each lock is held for the pass, as process() holds its own; the other thread takes only one at a time.
    for (auto& filter : filters.first (std::min (filters.size(), maxInSeries)))
    {
        if (filter.isNeutral())
            continue;

        filter.lock.enter();
        sections[count] = filter.section;
        used[count++] = &filter;
    }

    // The first four run side by side as a wavefront, each on what the one before gave a step earlier, with one
    // loop for each number of them; a fifth takes each of the fourth's outputs as the wave hands it on. Every
    // filter's output is a float, as in process().
    SectionWave<SectionOutput::roundedToFloat> wave;
    const auto inWave = std::min (count, decltype (wave)::maxSections);

    for (size_t n = 0; n < inWave; ++n)
        wave.take (n, sections[n]);

    const auto block = std::span (samples, static_cast<size_t> (std::max (0, numSamples)));
    auto fifth = sections[maxInSeries - 1];
    const auto throughFifth = [&fifth](double x) __attribute__ ((always_inline))
    {
        return static_cast<double> (static_cast<float> (fifth.process (x)));
    };

    // Not through a lambda, which would not be built into both forms of this function.
    static_assert (decltype (wave)::maxSections == 4 && maxInSeries == 5);

    // clang-format off
    switch (count)
    {
        case 0:  break;
        case 1:  wave.process<1> (block); break;
        case 2:  wave.process<2> (block); break;
        case 3:  wave.process<3> (block); break;
        case 4:  wave.process<4> (block); break;
        default: wave.process<4> (block, throughFifth); break;
    }
    // clang-format on

    for (size_t n = 0; n < inWave; ++n)
        sections[n].setMemories (wave.getMemories (n));

    sections[maxInSeries - 1] = fifth;

    for (size_t n = 0; n < count; ++n)
    {
        used[n]->section = sections[n];
        used[n]->lock.exit();
    }
}

} // namespace vyr
