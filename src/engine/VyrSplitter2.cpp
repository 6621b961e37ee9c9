#include "engine/VyrSplitter2.h"

#include "base/VyrAudioUtils.h"
#include "res/Tables.h"

namespace vyr
{
namespace
{

constexpr size_t stateSize = 952;

// clang-format off
constexpr ParamDefRow parameters[] {
    // name      min  max  default
    { "BypassL",   0,   1,   0 },
    { "PanL",      0, 200, 100 },
    { "LevelL",    0, 100,  50 },
    { "BypassR",   0,   1,   0 },
    { "PanR",      0, 200, 100 },
    { "LevelR",    0, 100,  50 },
    { "Width",     0, 100,   0 },
};
// clang-format on

/** +6 dB at the top, on the natural-logarithm taper that stored presets are balanced for. */
constexpr float levelTopDecibels = 6.0f;

} // namespace

VyrSplitter2::VyrSplitter2 (double initialSampleRate, std::shared_ptr<SplitterThreadPool> workers)
    : VyrEffectDsp (initialSampleRate),
      pool (std::move (workers))
{
    numInputs = numOutputs = 2;

    for (size_t i = 0; i < branches.size(); ++i)
        branchJobs[i].chain = &branches[i];

    initStateBlock (stateSize, loadResource (res::blankModelData));
    setParameterTable (parameters);

    // The mixer is neutral until Width is first moved, although the row's default is 0. Presets rely on that.
    movedControls = 0;
    updateBranchControls (0);
    updateBranchControls (1);
    mixer.setWidth (WidthMixer::neutralWidth);
}

void VyrSplitter2::setBranchCount (int count)
{
    branchCount = static_cast<size_t> (std::clamp (count, 0, VyrEffectInfo::maxBranches));
}

void VyrSplitter2::setParameter (int index, float value)
{
    if (! juce::isPositiveAndBelow (index, getNumParameters()))
        return;

    setNormalisedParameter (index, normaliseParameter (index, value));
    storeControl (index, value);
    movedControls.fetch_or (1u << index, std::memory_order_release);
}

void VyrSplitter2::setParameterOnAudioThread (int index, float value) noexcept
{
    if (takesValuesOnAudioThread (index))
    {
        storeControl (index, value);
        updateControl (index);
    }
}

void VyrSplitter2::storeControl (int index, float value) noexcept
{
    controls[static_cast<size_t> (index)].store (normaliseParameter (index, value), std::memory_order_relaxed);
}

void VyrSplitter2::takeControls() noexcept
{
    const auto moved = movedControls.exchange (0, std::memory_order_acquire);

    for (int index = 0; index < numControls; ++index)
        if ((moved & (1u << index)) != 0)
            updateControl (index);
}

void VyrSplitter2::updateControl (int index) noexcept
{
    if (index == width)
        mixer.setWidth (controls[width].load (std::memory_order_relaxed));
    else
        updateBranchControls (index / VyrEffectInfo::paramsPerBranch);
}

void VyrSplitter2::updateBranchControls (int branch) noexcept
{
    const auto position = [&] (Parameter ofBranchA)
    {
        return controls[static_cast<size_t> (ofBranchA + branch * VyrEffectInfo::paramsPerBranch)].load (
            std::memory_order_relaxed);
    };

    const auto gain = VyrAudioUtils::applyGainDb (position (levelA), levelTopDecibels);
    const auto tilt = (2.0f * position (panA) - 1.0f) * gain;

    auto& job = branchJobs[static_cast<size_t> (branch)];
    job.bypass.setOn (position (bypassA) <= 0.5f, true);
    job.gainL.setTargetValue (gain - tilt);
    job.gainR.setTargetValue (gain + tilt);
}

void VyrSplitter2::prepare (double newSampleRate, int newBlockSize)
{
    VyrEffectDsp::prepare (newSampleRate, newBlockSize);
    takeControls();
    mixer.setSampleRate (newSampleRate);

    for (auto& job : std::span (branchJobs).first (branchCount))
    {
        job.chain->prepare (newSampleRate, newBlockSize);
        job.bypass.prepare (newSampleRate, newBlockSize);
        job.gainL.reset (newSampleRate);
        job.gainR.reset (newSampleRate);
        job.buffer.setSize (2, newBlockSize);
    }
}

void VyrSplitter2::process (const juce::MidiBuffer& midi, const float* const* inputs, float* const* outputs,
                            int numSamples)
{
    takeControls();
    runBranches ({ midi, inputs[0], inputs[1], inputs[2], outputs[0], outputs[1], numSamples });

    // Only now may the outputs be written: they can be the inputs that the branches were reading.
    for (int channel = 0; channel < numOutputs; ++channel)
    {
        juce::FloatVectorOperations::clear (outputs[channel], numSamples);

        for (const auto& job : std::span (branchJobs).first (branchCount))
            juce::FloatVectorOperations::add (outputs[channel], job.buffer.getReadPointer (channel), numSamples);
    }

    mixer.process (outputs[0], outputs[1], numSamples);
}

void VyrSplitter2::runBranches (const ChainBlock& block)
{
    const auto jobs = std::span (branchJobs).first (branchCount);
    bool isThisThreadBusy = false;

    // This thread keeps the first branch with real work, and no worker is woken for a mere copy.
    for (auto& job : jobs)
    {
        job.block = &block;

        if (job.hasWork() && std::exchange (isThisThreadBusy, true))
            pool->offer (job);
    }

    for (auto& job : jobs)
        pool->finish (job);
}

void VyrSplitter2::BranchJob::run()
{
    const auto branchBlock = block->into (buffer);
    bypass.process (branchBlock, [this] (const ChainBlock& wet) { chain->process (wet); });

    gainL.applyGain (branchBlock.outLeft, branchBlock.numSamples);
    gainR.applyGain (branchBlock.outRight, branchBlock.numSamples);
}

} // namespace vyr
