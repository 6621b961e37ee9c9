#include "e2e/PluginHost.h"
#include "e2e/Program.h"
#include "e2e/StateRender.h"
#include "support/MessageLoop.h"
#include "support/TemporaryHome.h"

#include <gmock/gmock.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <public.sdk/source/common/memorystream.h>

#include <thread>

namespace
{

using test::PluginHost;

constexpr double rates[] { 44100.0, 48000.0 };
constexpr double sameDb = -100.0;

/** Keeps every processor of the machine busy while it lives, and no longer. */
class BusyMachine
{
public:
    BusyMachine()
    {
        for (unsigned i = 0; i < std::clamp (std::thread::hardware_concurrency(), 1u, 64u); ++i)
            threads.emplace_back (
                [this]
                {
                    for (volatile double x = 1.0; ! stopped;)
                        x = x * 1.0000001 + 1.0e-9;
                });
    }

    ~BusyMachine()
    {
        stopped = true;

        for (auto& thread : threads)
            thread.join();
    }

private:
    std::atomic<bool> stopped { false };
    std::vector<std::thread> threads;
};

/** Counts the gestures that the plug-in begins and ends with the host, around each edit that it sends. */
struct GestureCount : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override { ++count; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override { ++count; }

    std::atomic<int> count { 0 };
};

test::Signal readFloats (const juce::File& file)
{
    juce::MemoryBlock bytes;
    file.loadFileAsData (bytes);
    const auto* const samples = static_cast<const float*> (bytes.getData());
    return { samples, samples + bytes.getSize() / sizeof (float) };
}

/** The first render of each chain, one after the other in a fresh instance that JUCE's hosting prepares. */
template <typename Chains>
std::vector<test::Signal> renderInOneInstance (PluginHost& host, double rate, const Chains& chains)
{
    std::vector<test::Signal> renders;

    for (const auto plugin = host.load (rate); const auto& chain : chains)
        renders.push_back (test::renderState (*plugin, chain.chunk));

    return renders;
}

/** Every render against the first of a fresh instance that JUCE's hosting prepares, for every way that a host may
    prepare the plug-in in between. */
TEST (HostedRender, OneInstanceRendersTheSameStateTheSameSixTimesInARowHoweverTheHostPreparesIt)
{
    const auto chains = test::makeRingingChains();
    PluginHost host;

    for (const auto rate : rates)
    {
        const auto references = renderInOneInstance (host, rate, chains);

        for (size_t index = 0; index < chains.size(); ++index)
            ASSERT_GT (test::peakDb (references[index]), -60.0) << chains[index].name;

        for (const auto& [sequence, sequenceName] : test::hostSequences)
        {
            const auto plugin = host.load (rate);

            for (size_t index = 0; index < chains.size(); ++index)
            {
                const auto name = chains[index].name + " at " + std::to_string (rate) + " Hz, " + sequenceName;
                auto worstDb = -1000.0;

                for (int render = 0; render < 6; ++render)
                    worstDb = std::max (
                        worstDb, test::worstDifferenceDb (references[index],
                                                          test::renderState (*plugin, chains[index].chunk, sequence)));

                std::cout << name << ", six renders against the first: " << worstDb << " dB\n";
                EXPECT_LT (worstDb, sameDb) << name;
            }
        }
    }
}

TEST (HostedRender, TwelveHostsRenderTheSameStateTheSameSideBySideOnABusyMachine)
{
    constexpr int numHosts = 12;
    const auto chains = test::makeRingingChains();
    PluginHost host;

    for (const auto rate : rates)
    {
        const auto references = renderInOneInstance (host, rate, chains);

        std::vector<juce::File> folders;
        {
            const BusyMachine busy;
            std::vector<std::unique_ptr<test::Program>> hosts;

            for (int i = 0; i < numHosts; ++i)
            {
                folders.push_back (
                    test::getHome().getChildFile ("host" + juce::String (i) + "-" + juce::String (rate)));
                ASSERT_TRUE (folders.back().createDirectory());
                hosts.push_back (std::make_unique<test::Program> (
                    juce::StringArray { test::getBuildOutput ("tests/render-state-host"), juce::String (rate),
                                        folders.back().getFullPathName() }));
            }

            for (auto& each : hosts)
                ASSERT_EQ (each->waitForExitCode (std::chrono::minutes (10)), 0);
        }

        for (size_t index = 0; index < chains.size(); ++index)
        {
            auto worstDb = -1000.0;

            for (const auto& folder : folders)
                worstDb = std::max (
                    worstDb, test::worstDifferenceDb (
                                 references[index], readFloats (folder.getChildFile (juce::String (index) + ".raw"))));

            std::cout << chains[index].name << " at " << rate << " Hz, twelve hosts against one: " << worstDb
                      << " dB\n";
            EXPECT_LT (worstDb, sameDb) << chains[index].name << " at " << rate << " Hz";
        }
    }
}

/** A host may restore its project on a thread of its own while the plug-in's message thread runs. That thread
    restores the component's side, and the host's own message thread the controller's, as VST3 has it. */
TEST (HostedRestoreThreads, TellsTheHostNothingWhileItRestoresOnAThreadOfItsOwnWithTheEditorClosedAndOpen)
{
    PluginHost host;
    const auto plugin = host.load();

    // Two states whose chains bind the same knob at other values.
    std::vector chunks { test::makeBoosterChunk (20), test::makeBoosterChunk (80) };
    GestureCount gestures;
    plugin->addListener (&gestures);

    for (const auto editorIsOpen : { false, true })
    {
        SCOPED_TRACE (editorIsOpen ? "editor open" : "editor closed");
        const std::unique_ptr<juce::AudioProcessorEditor> editor (editorIsOpen ? plugin->createEditor() : nullptr);
        ASSERT_EQ (editor != nullptr, editorIsOpen);
        std::atomic<bool> isDone { false };

        std::jthread restorer (
            [&]
            {
                for (int i = 0; i < 40; ++i)
                    test::visitVst3 (*plugin,
                                     [&] (const auto& client)
                                     {
                                         auto& chunk = chunks[static_cast<size_t> (i % 2)];
                                         Steinberg::MemoryStream stream (
                                             chunk.getData(), static_cast<Steinberg::TSize> (chunk.getSize()));
                                         client.getIComponentPtr()->setState (&stream);
                                     });

                isDone = true;
            });

        EXPECT_TRUE (test::waitUntil ([&] { return isDone.load(); }));
        test::deliverPostedMessages();
        EXPECT_EQ (gestures.count, 0);
    }

    // The whole restore on the message thread shows the host the values it brought.
    PluginHost::setChunk (*plugin, chunks[1]);
    EXPECT_FLOAT_EQ (plugin->getParameters()[3]->getValue(), 0.8f);
    EXPECT_EQ (gestures.count, 0);
    plugin->removeListener (&gestures);
}

} // namespace
