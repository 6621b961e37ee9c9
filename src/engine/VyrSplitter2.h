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
        width
    };

    explicit VyrSplitter2 (double initialSampleRate,
                           std::shared_ptr<SplitterThreadPool> workers = SplitterThreadPool::getInstance());

    /** The branches are set up before prepare(), which prepares their elements too. */
    void setBranchCount (int count);
    std::span<VyrFilterChain> getBranches() noexcept { return std::span (branches).first (branchCount); }

    EffectTypeId getTypeId() const override { return EffectTypeId::splitter2; }
    void setParameter (int index, float value) override;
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

    void updateBranchControls (int branch);
    void runBranches (const ChainBlock&);

    const std::shared_ptr<SplitterThreadPool> pool;

    size_t branchCount = 0;
    std::array<VyrFilterChain, VyrEffectInfo::maxBranches> branches;
    std::array<BranchJob, VyrEffectInfo::maxBranches> branchJobs;
    WidthMixer mixer;
};

} // namespace vyr
