#include "models/VyrEffectDspChain.h"

#include "models/CopySamples.h"

namespace vyr
{
namespace
{

void processStages (const juce::MidiBuffer& midi, const VyrEffectDspChain::StageList& stages, const float* input,
                    float* output, int numSamples)
{
    for (const auto& stage : stages)
        stage->process (midi, std::exchange (input, output), output, numSamples);

    copySamples (input, output, numSamples);
}

} // namespace

class VyrEffectDspChain::UpdateFilterChainJob final : public juce::ThreadPoolJob
{
public:
    explicit UpdateFilterChainJob (VyrEffectDspChain& owner)
        : ThreadPoolJob ({}),
          handOver (owner.handOver),
          stages (owner.latestStages),
          sampleRate (owner.sampleRate),
          blockSize (owner.blockSize)
    {
    }

    JobStatus runJob() override
    {
        for (const auto& stage : stages)
            if (! shouldExit())
                stage->prepare (sampleRate, blockSize);

        handOver.publish (std::move (stages), [this] { return shouldExit(); });
        return jobHasFinished;
    }

private:
    HandOver<StageList>& handOver;
    StageList stages;
    const double sampleRate;
    const int blockSize;
};

VyrEffectDspChain::VyrEffectDspChain (double initialSampleRate) : VyrEffectDsp (initialSampleRate)
{
    initStateBlock (sharedStateSize);
}

VyrEffectDspChain::~VyrEffectDspChain()
{
    stopUpdates();
}

void VyrEffectDspChain::prepare (double newSampleRate, int newBlockSize)
{
    stopUpdates();
    VyrEffectDsp::prepare (newSampleRate, newBlockSize);

    for (auto& ramp : ramps)
        ramp.reset (newSampleRate);

    previousOutput.resize (static_cast<size_t> (newBlockSize));
    prepared = true;
    installLatestStages();
}

void VyrEffectDspChain::updateFilterChain (StageList stages, bool useJob)
{
    latestStages = std::move (stages);

    if (! prepared)
        return;

    if (! useJob)
    {
        stopUpdates();
        installLatestStages();
        return;
    }

    if (pool == nullptr)
        pool = std::make_unique<juce::ThreadPool> (1, 0, juce::Thread::Priority::low);

    // The pool has one thread, so the new job queues behind one that is still stopping.
    pool->removeAllJobs (true, 0);
    pool->addJob (new UpdateFilterChainJob (*this), true);
}

void VyrEffectDspChain::stopUpdates()
{
    constexpr int noTimeOut = -1;

    if (pool != nullptr)
        pool->removeAllJobs (true, noTimeOut);
}

void VyrEffectDspChain::installLatestStages()
{
    for (const auto& stage : latestStages)
        stage->prepare (sampleRate, blockSize);

    handOver.install (latestStages);
    crossfade.reset (sampleRate, standardRampSeconds);
}

void VyrEffectDspChain::process (const juce::MidiBuffer& midi, const float* const* inputs, float* const* outputs,
                                 int numSamples)
{
    jassert (numSamples <= blockSize);
    auto* const output = outputs[0];

    if (handOver.takePending())
        crossfade.start();

    // The outgoing stages run first, because the current ones may overwrite the input.
    if (crossfade.isRunning())
        processStages (midi, handOver.getPrevious(), inputs[0], previousOutput.data(), numSamples);

    processStages (midi, handOver.getCurrent(), inputs[0], output, numSamples);

    if (crossfade.isRunning())
    {
        crossfade.mix (previousOutput.data(), output, output, numSamples);
        crossfade.advance (numSamples);

        if (! crossfade.isRunning())
            handOver.finishFade();
    }

    ramps[outputGain].applyGain (output, numSamples);
}

} // namespace vyr
