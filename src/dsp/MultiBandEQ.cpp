#include "dsp/MultiBandEQ.h"

#include "base/XmlUtils.h"

#include <span>

namespace cmn
{
namespace
{
constexpr auto notifyDelayMs = 250;
constexpr auto gainRampSeconds = 0.05;
constexpr auto highestOutputGain = 100.0f;

constexpr auto stateTag = "eq_fx";
constexpr auto bandTag = "band";

/** What a state without an output gain has always been read as. */
constexpr auto missingOutputGainDb = 1.0;

// Where one band's span ends and the next one's begins, in Hz.
constexpr double sixBandEdges[] { 20, 60, 240, 2160, 3840, 6160, 17840 };
constexpr double tenBandEdges[] { 20, 40, 80, 160, 320, 640, 1250, 2500, 5000, 10000, 20000 };

std::vector<EQBand> makeFlatBands (int layout, int count, int presentCount)
{
    const auto wantsTen = layout == MultiBandEQ::standardLayout && (count > 0 ? count : presentCount) == 10;
    const auto edges = wantsTen ? std::span<const double> (tenBandEdges) : sixBandEdges;
    std::vector<EQBand> bands;

    for (size_t i = 1; i < edges.size(); ++i)
        bands.emplace_back (edges[i - 1], edges[i]);

    return bands;
}

/** A stored band goes to the band whose span holds its frequency, if there is one. */
void loadBand (const juce::XmlElement& element, std::span<EQBand> bands)
{
    EQBand stored;
    stored.loadState (element);

    for (auto& band : bands)
    {
        if (juce::Range (band.getRangeLow(), band.getRangeHigh()).contains (stored.getFrequency()))
        {
            const auto highestGain = juce::Decibels::decibelsToGain<double> (MultiBandEQ::getGainLimitDb());
            band.loadState (element);
            band.setGain (std::clamp (band.getGain(), 1.0 / highestGain, highestGain));
        }
    }
}
} // namespace

MultiBandEQ::MultiBandEQ (int bandCount)
{
    if (bandCount > 0)
        resetBands (standardLayout, bandCount, false);
}

MultiBandEQ::~MultiBandEQ()
{
    stopTimer();
}

void MultiBandEQ::setSampleRate (double newSampleRate)
{
    if (newSampleRate <= 0.0)
        return;

    const juce::ScopedLock settings (settingsLock), lock (bandLock);
    sampleRate = newSampleRate;
    outputGain.reset (sampleRate, gainRampSeconds);

    for (auto& band : bands)
        band.setSampleRate (sampleRate);
}

double MultiBandEQ::getSampleRate() const
{
    const juce::ScopedLock lock (settingsLock);
    return sampleRate;
}

void MultiBandEQ::process (juce::AudioBuffer<float>& buffer) noexcept
{
    if (! active)
        return;

    const juce::ScopedLock lock (bandLock);
    const auto count = buffer.getNumSamples();
    const auto gainAtStart = outputGain;

    for (auto channel = 0; channel < std::min (buffer.getNumChannels(), EQBand::numChannels); ++channel)
    {
        auto* const samples = buffer.getWritePointer (channel);

        for (auto& band : bands)
            band.process (channel, samples, count);

        outputGain = gainAtStart;
        outputGain.applyGain (samples, count);
    }
}

void MultiBandEQ::setOutputGainDb (float gainDb)
{
    const auto gain = std::min (juce::Decibels::decibelsToGain (gainDb), highestOutputGain);
    const juce::ScopedLock lock (bandLock);

    // Before the first setSampleRate the ramp has no length, so this jumps too.
    if (active)
        outputGain.setTargetValue (gain);
    else
        outputGain.setCurrentAndTargetValue (gain);
}

float MultiBandEQ::getOutputGainDb() const
{
    const juce::ScopedLock lock (bandLock);
    return juce::Decibels::gainToDecibels (outputGain.getTargetValue());
}

void MultiBandEQ::addBand (EQBand::Type type, float frequency, float q, float gainDb)
{
    const juce::ScopedLock settings (settingsLock), lock (bandLock);
    bands.push_back (EQBand::at (type, sampleRate, frequency, q, gainDb));
    minFrequency = std::min (minFrequency, frequency);
}

void MultiBandEQ::resetBands (int layout, int count, bool notify)
{
    replaceBands (makeFlatBands (layout, count, getNumBands()));

    if (notify)
        notifyReset();
}

void MultiBandEQ::replaceBands (std::vector<EQBand> newBands)
{
    minFrequency = static_cast<float> (newBands.front().getRangeLow());

    // The old bands leave in the argument, which is freed after the lock has been released.
    const juce::ScopedLock settings (settingsLock), lock (bandLock);
    bands.swap (newBands);
    outputGain.setCurrentAndTargetValue (1.0f);

    for (auto& band : bands)
        band.setSampleRate (sampleRate);
}

int MultiBandEQ::getNumBands() const
{
    const juce::ScopedLock lock (settingsLock);
    return static_cast<int> (bands.size());
}

template <typename Getter, typename... Arguments>
auto MultiBandEQ::readBand (int index, Getter getter, Arguments... arguments) const
{
    const juce::ScopedLock lock (settingsLock);
    return std::invoke (getter, bands[static_cast<size_t> (index)], arguments...);
}

EQBand::Type MultiBandEQ::getBandType (int index) const
{
    return readBand (index, &EQBand::getType);
}

double MultiBandEQ::getBandFrequency (int index) const
{
    return readBand (index, &EQBand::getFrequency);
}

double MultiBandEQ::getBandQ (int index) const
{
    return readBand (index, &EQBand::getQ);
}

double MultiBandEQ::getBandGain (int index) const
{
    return readBand (index, &EQBand::getGain);
}

double MultiBandEQ::getBandGainDb (int index) const
{
    return juce::Decibels::gainToDecibels (getBandGain (index));
}

juce::Range<double> MultiBandEQ::getBandRange (int index) const
{
    return { readBand (index, &EQBand::getRangeLow), readBand (index, &EQBand::getRangeHigh) };
}

double MultiBandEQ::getBandMagnitude (int index, double frequency) const
{
    return readBand (index, &EQBand::getMagnitudeWithGain, frequency);
}

double MultiBandEQ::getBandResponse (int index, double frequency) const
{
    return readBand (index, &EQBand::getMagnitude, frequency);
}

void MultiBandEQ::setBandType (int index, EQBand::Type type)
{
    changeBand (index, type, getBandFrequency (index), getBandQ (index), getBandGain (index));
}

void MultiBandEQ::setBandQ (int index, double q)
{
    changeBand (index, getBandType (index), getBandFrequency (index), q, getBandGain (index));
}

void MultiBandEQ::setBandGain (int index, double gainDb)
{
    setBandFrequencyAndGain (index, getBandFrequency (index), gainDb);
}

void MultiBandEQ::setBandFrequencyAndGain (int index, double frequency, double gainDb)
{
    changeBand (index, getBandType (index), frequency, getBandQ (index), juce::Decibels::decibelsToGain (gainDb));
}

void MultiBandEQ::changeBand (int index, EQBand::Type type, double frequency, double q, double gain)
{
    {
        const juce::ScopedLock settings (settingsLock), lock (bandLock);
        auto& band = bands[static_cast<size_t> (index)];

        if (type == band.getType() && frequency == band.getFrequency() && q == band.getQ() && gain == band.getGain())
            return;

        band.setParameters (type, sampleRate, frequency, q, gain);
    }

    startTimer (notifyDelayMs);
}

void MultiBandEQ::addListener (Listener* listener)
{
    if (listener != nullptr)
        listeners.add (listener);
}

void MultiBandEQ::removeListener (Listener* listener)
{
    listeners.remove (listener);
}

void MultiBandEQ::notifyReset()
{
    listeners.call ([this] (Listener& listener) { listener.bandsReset (this); });
}

void MultiBandEQ::timerCallback()
{
    stopTimer();
    listeners.call ([this] (Listener& listener) { listener.bandsChanged (this); });
}

void MultiBandEQ::saveState (juce::XmlElement& parent) const
{
    auto* const state = parent.createNewChildElement (stateTag);
    state->setAttribute ("ver", standardLayout);
    state->setAttribute ("bands", getNumBands());
    state->setAttribute ("active", isActive() ? 1 : 0);
    state->setAttribute ("gain", juce::String (getOutputGainDb(), 2));

    const juce::ScopedLock lock (settingsLock);

    for (const auto& band : bands)
        band.saveState (*state->createNewChildElement (bandTag));
}

void MultiBandEQ::loadState (const juce::XmlElement& parent)
{
    const auto* const state = parent.getChildByName (stateTag);

    if (state == nullptr)
    {
        resetBands (standardLayout, 0, true);
        return;
    }

    auto loaded =
        makeFlatBands (state->getIntAttribute ("ver", standardLayout), state->getIntAttribute ("bands"), getNumBands());

    for (const auto* element : state->getChildWithTagNameIterator (bandTag))
        loadBand (*element, loaded);

    setActive (state->getBoolAttribute ("active", true));
    replaceBands (std::move (loaded));
    setOutputGainDb (static_cast<float> (getFiniteAttribute (*state, "gain", missingOutputGainDb)));
    notifyReset();
}

} // namespace cmn
