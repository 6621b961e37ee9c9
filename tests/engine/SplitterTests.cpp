#include "engine/ChainRig.h"
#include "engine/CreateFilter.h"
#include "engine/VyrSplitter2.h"
#include "support/Presets.h"

#include <latch>
#include <thread>

namespace vyr
{
namespace
{

using test::constant, test::makeChain, test::makeScaler, test::play;

constexpr double topGain = 1.995262;

/** The steps are bypass, pan and level of A, the same of B, and the width. */
std::shared_ptr<VyrFilter> makeSplitter (std::initializer_list<int> steps, const std::vector<FilterList>& branches,
                                         std::shared_ptr<SplitterThreadPool> pool = SplitterThreadPool::getInstance())
{
    auto filter = std::make_shared<VyrFilter> (std::make_shared<VyrSplitter2> (test::defaultRate, std::move (pool)));
    filter->setBranchCount (static_cast<int> (branches.size()));

    for (size_t i = 0; i < branches.size(); ++i)
        for (const auto& element : branches[i])
            filter->getBranches()[i].addFilter (element);

    for (int index = 0; const auto step : steps)
        filter->setCurrentStep (index++, step);

    return filter;
}

/** A mono model that hands its inputs and its output to a function. */
struct Probe final : VyrEffectDsp
{
    using Function = std::function<void (const float* const* inputs, float* output, int numSamples)>;

    explicit Probe (Function toCall) : VyrEffectDsp (test::defaultRate), function (std::move (toCall)) {}

    EffectTypeId getTypeId() const override { return EffectTypeId::none; }
    void setParameter (int, float) override {}

    void process (const juce::MidiBuffer&, const float* const* inputs, float* const* outputs, int numSamples) override
    {
        function (inputs, outputs[0], numSamples);
    }

    Function function;
};

std::shared_ptr<VyrFilter> makeProbe (Probe::Function function)
{
    return std::make_shared<VyrFilter> (std::make_shared<Probe> (std::move (function)));
}

TEST (Splitter, MixesItsBranchesByPanAndLevel)
{
    // Level 50 is 6 + 20 ln 0.5 = -7.863 dB.
    constexpr double halfGain = 0.404439;

    // Branch A doubles and branch B triples an input of 0.1 left and 0.2 right.
    const struct
    {
        std::initializer_list<int> steps;
        double left, right;
    } cases[] {
        { { 1, 100, 100, 1, 100, 100 }, 0.2 * topGain, 0.4 * topGain },
        { { 1, 100, 100, 0, 100, 100 }, 0.4 * topGain, 0.8 * topGain },
        { { 0, 0, 100, 0, 200, 100 }, 0.4 * topGain, 1.2 * topGain },
        { { 0, 100, 50, 0, 100, 0 }, 0.2 * halfGain, 0.4 * halfGain },
    };

    for (const auto& [steps, left, right] : cases)
    {
        auto chain = makeChain ({ makeSplitter (steps, { { makeScaler (2.0f) }, { makeScaler (3.0f) } }) });
        const auto output = play (chain, constant (0.1f, 0.2f, 200));
        const auto expected = constant (static_cast<float> (left), static_cast<float> (right), 200);

        EXPECT_LT (test::largestDifference (output.left, expected.left), 2.0e-6);
        EXPECT_LT (test::largestDifference (output.right, expected.right), 2.0e-6);
    }
}

TEST (Splitter, RampsItsLevelsAndIsSilentWithoutBranches)
{
    const auto splitter = makeSplitter ({ 0, 100, 100, 0, 100, 0 }, { {}, {} });
    auto chain = makeChain ({ splitter });
    splitter->setCurrentStep (VyrSplitter2::levelA, 0);

    const auto fade = play (chain, constant (1.0f, 1.0f, 3000)).left;
    EXPECT_NEAR (fade[0], topGain, 0.001);
    EXPECT_LT (test::largestStep (fade), 0.001);
    EXPECT_LT (test::peakDb (test::skip (fade, 2205)), -140.0);

    auto withoutBranches = makeChain ({ makeSplitter ({}, {}) });
    EXPECT_LT (test::peakDb (play (withoutBranches, constant (1.0f, 1.0f, 3000)).left), -140.0);
}

TEST (Splitter, FadesABranchsBypassAndItsWidth)
{
    for (const auto parameter : { VyrSplitter2::bypassA, VyrSplitter2::width })
    {
        const auto splitter = makeSplitter ({ 0, 100, 50, 0, 100, 0 }, { { makeScaler (3.0f) }, {} });
        auto chain = makeChain ({ splitter });
        splitter->setCurrentStep (parameter, 1);

        const auto fade = play (chain, constant (0.3f, -0.1f, 3000)).left;
        EXPECT_NEAR (fade.front(), 0.364, 0.001) << parameter;
        EXPECT_GT (fade.front() - fade.back(), 0.05) << parameter;
        EXPECT_LT (test::largestStep (fade), 0.001) << parameter;
    }
}

TEST (Splitter, TheChainsMonoInputReachesEveryModelUnchanged)
{
    int samplesSeen = 0;

    const auto listen = [&samplesSeen] (const float* const* inputs, float* output, int numSamples)
    {
        samplesSeen += static_cast<int> (std::count (inputs[2], inputs[2] + numSamples, 0.0f));
        std::fill_n (output, numSamples, 1.0f);
    };

    // The rig's mono input is silent, unlike its left and right and unlike anything that these elements put out.
    const auto fading = makeProbe (listen);
    const auto splitter = makeSplitter ({}, { { makeScaler (2.0f), makeProbe (listen) }, {} });
    auto chain = makeChain ({ makeScaler (2.0f), makeProbe (listen), fading, splitter });
    fading->setOn (false, true);

    play (chain, constant (0.1f, 0.2f, 1000));
    EXPECT_EQ (samplesSeen, 3 * 1000);
}

TEST (Splitter, TheTempoReachesADelayInABranch)
{
    constexpr int quarterNote = 2008, time = 0, shortestMs = 3;
    const auto delay = test::makeEffect (EffectTypeId::modDelay, { quarterNote });
    const auto splitter = createFilter (*test::makeSplitter ({}, { delay }), { test::defaultRate, 100 });
    const auto element = splitter->collectFilters().front();
    const auto getMilliseconds = [&model = element->getModel()]
    { return model.getParameterValue (time) - model.getParameterMin (time) + shortestMs; };
    EXPECT_EQ (getMilliseconds(), 600);

    element->applyParam (*delay->getParam (time), 150);
    EXPECT_EQ (getMilliseconds(), 400);
}

TEST (Splitter, WidthBendsAndDelaysOnlyTheSideSignal)
{
    // At both ends the side signal is 20 sin^4 (0.5) = 1.0566 samples late, and bent all the way to a sine's or a
    // cosine's curve of its size, the closed forms here to within a float's resolution.
    const auto fraction = 20.0 * std::pow (std::sin (0.5), 4.0) - 1.0;

    for (const auto size : { 0.02f, 0.5f, 0.97f, 1.0f })
    {
        const auto angle = size * std::numbers::pi / 2.0;

        for (const auto& [width, side] : { std::pair { 1.0f, std::sin (angle) }, { 0.0f, 1.0 - std::cos (angle) } })
        {
            float left[] { 0.0f, 0.3f, 0.3f, 0.3f };
            float right[] { size, 0.3f, 0.3f, 0.3f };
            const double expectedSide[] { 0.0, -side * (1.0 - fraction), -side * fraction, 0.0 };

            WidthMixer mixer;
            mixer.setWidth (width);
            mixer.process (left, right, 4);

            for (int i = 0; i < 4; ++i)
            {
                EXPECT_NEAR (left[i] - right[i], expectedSide[i], 1.0e-6) << size;
                EXPECT_NEAR (left[i] + right[i], i == 0 ? size : 0.6, 1.0e-6) << size;
            }
        }
    }
}

TEST (SplitterThreads, NestedHardPannedBranchesSoundTheSameWithWorkersAsWithout)
{
    const auto render = [] (int numWorkers)
    {
        const auto pool = std::make_shared<SplitterThreadPool> (numWorkers, numWorkers + 1);
        const auto inner = [&pool] (float a, float b) {
            return makeSplitter ({}, { { makeScaler (a) }, { makeScaler (b) } }, pool);
        };

        auto chain = makeChain (
            { makeSplitter ({ 0, 0, 60, 0, 200, 60, 80 }, { { inner (0.3f, 0.7f) }, { inner (-0.9f, 0.1f) } }, pool) });
        const auto input = test::noise (0.5f, 100000);
        return play (chain, { input, input });
    };

    const auto alone = render (0);
    EXPECT_GT (test::largestDifference (alone.left, alone.right), 0.1);
    EXPECT_TRUE (alone == render (3));
}

TEST (SplitterThreads, BranchesRunSideBySide)
{
    // Neither branch can end before the other has begun.
    std::latch bothRunning (2);
    const auto meet = [&bothRunning] (auto&&...) { bothRunning.arrive_and_wait(); };
    const auto pool = std::make_shared<SplitterThreadPool> (1, 2);

    auto chain = makeChain ({ makeSplitter ({}, { { makeProbe (meet) }, { makeProbe (meet) } }, pool) });
    play (chain, constant (0.0f, 0.0f, 1));
    EXPECT_TRUE (bothRunning.try_wait());
}

TEST (SplitterThreads, AWorkerTakesAnOfferedJobAndFinishWaitsForIt)
{
    struct SlowJob final : SplitterThreadPool::Job
    {
        void run() override
        {
            started.count_down();
            juce::Thread::sleep (20);
            ranOn = std::this_thread::get_id();
        }

        std::latch started { 1 };
        std::optional<std::thread::id> ranOn;
    } job;

    // It may use one processor only when the pool is made, and then more.
    SplitterThreadPool pool (1, 1);
    pool.setNumUsableProcessors (2);
    pool.offer (job);
    job.started.wait();
    pool.finish (job);

    ASSERT_TRUE (job.ranOn.has_value());
    EXPECT_NE (*job.ranOn, std::this_thread::get_id());
}

TEST (SplitterThreads, WhereTheProcessMayUseOneProcessorOnlyItsJobsRunWhereTheyWereOffered)
{
    struct Job final : SplitterThreadPool::Job
    {
        void run() override { ranOn = std::this_thread::get_id(); }

        std::optional<std::thread::id> ranOn;
    };

    SplitterThreadPool pool (3, 2);
    pool.setNumUsableProcessors (1);
    std::array<Job, 3> jobs;

    for (auto& job : jobs)
        pool.offer (job);

    // Time for the workers to take what they were offered, which they should not have been.
    for (int i = 0; i < 10000; ++i)
        std::this_thread::yield();

    for (auto& job : jobs)
    {
        pool.finish (job);
        EXPECT_EQ (job.ranOn, std::this_thread::get_id());
    }
}

} // namespace
} // namespace vyr
