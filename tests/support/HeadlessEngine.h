#pragma once

#include "engine/VyrDeviceManager.h"
#include "support/Analysis.h"
#include "support/TestServices.h"

namespace test
{

struct StereoSignal
{
    Signal left, right;
};

/** Runs a processor over a signal in blocks of the given lengths. With an empty right channel, as a mono host. */
inline StereoSignal playBlocks (juce::AudioProcessor& processor, StereoSignal signal, const std::vector<int>& lengths)
{
    float* const channels[] { signal.left.data(), signal.right.data() };

    for (int start = 0; const auto length : lengths)
    {
        juce::AudioBuffer<float> block (channels, signal.right.empty() ? 1 : 2, start, length);
        juce::MidiBuffer midi;
        processor.processBlock (block, midi);
        start += length;
    }

    return signal;
}

/** The whole engine without screens or a sound card: a prepared processor whose device is open on an empty edit slot,
    so that nothing depends on the factory presets. The calling thread is both its message and its audio thread.

    The program must link vorda_engine. It brings TestServices along, unless an application base exists already.
*/
class HeadlessEngine
{
public:
    explicit HeadlessEngine (double rate = defaultRate, int maxBlockSize = 64)
        : sampleRate (rate),
          blockSize (maxBlockSize)
    {
        restart();
        processor->selectPreset (vyr::VyrDevice::editSlot, nullptr);
        settle();
    }

    vyr::VyrDeviceManager* operator->() const { return processor.get(); }
    vyr::VyrDevice& getDevice() const { return *processor->getDevice(); }

    /** As if the program were quit and started again. */
    void restart()
    {
        processor.reset();
        processor = std::make_shared<vyr::VyrDeviceManager> (std::make_shared<vyr::VyrMidiCtrlManager>());
        processor->openDevice (false);
        processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor->prepareToPlay (sampleRate, blockSize);
    }

    /** Makes a copy of the preset current, in the edit slot unless a cell is given, and lets it settle. */
    void load (const std::shared_ptr<vyr::VyrPresetData>& preset, int cell = vyr::VyrDevice::editSlot)
    {
        processor->loadPresetToCell (cell, preset);
        settle();
    }

    /** Plays silence until the last edit is in force and the ramps have ended, and delivers the notifications. */
    void settle()
    {
        const auto playsLastEdit = [this]
        {
            play (silence (blockSize));
            return ! processor->isDeviceOpen() || ! processor->isProcessingActive() || getDevice().isChainUpToDate();
        };

        deliverPostedMessages();

        if (! waitUntil (playsLastEdit))
            throw std::runtime_error ("The chain does not follow the preset");

        play (silence (static_cast<int> (sampleRate / 5)));
    }

    /** The same signal on both inputs. */
    StereoSignal play (const Signal& input) { return play (StereoSignal { input, input }); }

    StereoSignal play (const StereoSignal& input)
    {
        const auto length = static_cast<int> (input.left.size());
        std::vector lengths (static_cast<size_t> (length / blockSize), blockSize);
        lengths.push_back (length % blockSize);
        return playBlocks (*processor, input, lengths);
    }

    /** Lets the engine settle, and gives the gain of the left channel for a quiet 1 kHz tone. */
    double measureGainDb()
    {
        constexpr float amplitude = 0.05f;
        const auto length = static_cast<int> (sampleRate / 5);

        settle();
        const auto output = play (sine (1000.0, amplitude, length, sampleRate)).left;
        return levelAtDb (skip (output, length / 2), 1000.0, sampleRate) - toDb (amplitude);
    }

    const double sampleRate;
    const int blockSize;
    const std::unique_ptr<TestServices> services =
        cmn::AppServices::peekInstance() == nullptr ? std::make_unique<TestServices>() : nullptr;
    std::shared_ptr<vyr::VyrDeviceManager> processor;
};

} // namespace test
