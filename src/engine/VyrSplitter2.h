#pragma once

#include "engine/SplitterThreadPool.h"
#include "engine/VyrFilterChain.h"
#include "engine/WidthMixer.h"
#include "models/ParameterRamp.h"

namespace vyr
{

/** Runs parallel chains on copies of its input, on several processors where it can, and mixes them with a pan
    and a level each. The branches are summed in order, so the result does not depend on who ran them.

    Only branches A and B have controls; any further branch is silent.
*/
class VyrSplitter2 final : public VyrEffectDsp
{
public:
    enum Parameter
    {
        bypassA,
        panA,
        levelA,
        bypassB,
        panB,
        levelB,
        width,
        numControls
    };

    explicit VyrSplitter2 (double initialSampleRate,
                           std::shared_ptr<SplitterThreadPool> workers = SplitterThreadPool::getInstance());

    /** The branches are set up before prepare(), which prepares their elements too. */
    void setBranchCount (int count);
    std::span<VyrFilterChain> getBranches() noexcept { return std::span (branches).first (branchCount); }

    EffectTypeId getTypeId() const override { return EffectTypeId::splitter2; }
    /** A control only stores its position, which the audio thread takes up before its next block. */
    void setParameter (int index, float value) override;

    bool takesValuesOnAudioThread (int index) const noexcept override
    {
        return juce::isPositiveAndBelow (index, numControls);
    }
    void setParameterOnAudioThread (int index, float value) noexcept override;

    void prepare (double newSampleRate, int newBlockSize) override;
    void process (const juce::MidiBuffer&, const float* const* inputs, float* const* outputs, int numSamples) override;

private:
    /** Renders one branch of the current block into its own buffer, on whichever thread takes it. */
    struct BranchJob final : SplitterThreadPool::Job
    {
        void run() override;
        bool hasWork() const noexcept { return ! bypass.isIdle() && ! chain->getFilters().empty(); }

        VyrFilterChain* chain = nullptr;
        const ChainBlock* block = nullptr;
        Bypass bypass;
        ParameterRamp gainL, gainR;
        juce::AudioBuffer<float> buffer;
    };

    void storeControl (int index, float value) noexcept;

    // Audio thread, or while no audio runs.
    void takeControls() noexcept;
    void updateControl (int index) noexcept;
    void updateBranchControls (int branch) noexcept;
    void runBranches (const ChainBlock&);

    const std::shared_ptr<SplitterThreadPool> pool;

    size_t branchCount = 0;
    std::array<VyrFilterChain, VyrEffectInfo::maxBranches> branches;
    std::array<BranchJob, VyrEffectInfo::maxBranches> branchJobs;
    WidthMixer mixer;

    /** The controls' positions 0..1, which either thread may set, and a bit for each that the audio thread has yet
        to take up. */
    std::array<std::atomic<float>, numControls> controls {};
    std::atomic<std::uint32_t> movedControls { 0 };
};

} // namespace vyr
