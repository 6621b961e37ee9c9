#include "PlayerRig.h"

#include "dsp/StretchEngine.h"

#include <gtest/gtest.h>

namespace test
{

juce::File writeTrack (const juce::File& file, juce::AudioFormat& format, const std::vector<Signal>& channels,
                       double rate, int bits)
{
    file.deleteFile();
    const int frames = (int) channels.front().size();
    auto* stream = new juce::FileOutputStream (file);
    std::unique_ptr<juce::AudioFormatWriter> writer (
        format.createWriterFor (stream, rate, (unsigned) channels.size(), bits, {}, 0));

    if (writer == nullptr)
    {
        delete stream;
        ADD_FAILURE() << "no writer for " << format.getFormatName();
        return file;
    }

    juce::AudioBuffer<float> buffer ((int) channels.size(), frames);
    for (size_t c = 0; c < channels.size(); ++c)
        buffer.copyFrom ((int) c, 0, channels[c].data(), frames);

    writer->writeFromAudioSampleBuffer (buffer, 0, frames);
    return file;
}

juce::File TrackFolder::wav (const juce::String& name, const std::vector<Signal>& channels, double rate, int bits)
{
    juce::WavAudioFormat format;
    return writeTrack (folder.getChildFile (name), format, channels, rate, bits);
}

size_t clickIn (const Signal& signal, size_t from, size_t to)
{
    to = std::min (to, signal.size());
    size_t at = from;
    float largest = -1.0f;

    for (size_t i = std::max<size_t> (from, 2); i < to; ++i)
        if (const float d = std::abs (signal[i] - 2.0f * signal[i - 1] + signal[i - 2]); d > largest)
        {
            largest = d;
            at = i - 1;
        }

    return at;
}

double clickSlackFromPlayHead (double speed, double deviceRate)
{
    return 0.005 * deviceRate + std::max (0.0, 1.0 / speed - 1.0) * 0.002 * deviceRate;
}

double clickSlackInSpacing (double speed, double deviceRate)
{
    const tmstr::StretchEngine engine ((size_t) deviceRate, 2, 1.0 / speed);
    return std::abs (1.0 - 1.0 / speed) * double (engine.getInputHop());
}

std::shared_ptr<vyr::VyrAudioFile> loadTrack (const juce::File& file, int quality)
{
    auto track = std::make_shared<vyr::VyrAudioFile>();
    const auto result = track->load (cmn::FileURL (file), quality, nullptr);
    EXPECT_TRUE (result.wasOk()) << result.getErrorMessage() << " " << file.getFileName();
    return track;
}

Signal clickedTone (double seconds, std::initializer_list<double> clicksAt, double rate)
{
    auto tone = sine (440.0, 0.25f, (int) std::lrint (seconds * rate), rate);
    for (const double at : clicksAt)
        tone[(size_t) std::lrint (at * rate)] = 0.7f;
    return tone;
}

PlayerRig::PlayerRig (double deviceRate, int blockSize, int inputChannels, int outputChannels)
    : device (std::make_unique<DeviceStub> (inputChannels, outputChannels, juce::StringArray(), deviceRate, blockSize)),
      numInputs (inputChannels),
      numOutputs (outputChannels),
      inputs (inputChannels, blockSize),
      outputs (outputChannels, blockSize)
{
    fillInputs();
    mixer.audioDeviceAboutToStart (device.get());
    player = std::make_shared<vyr::VyrAudioPlayer> (transport, &tap);
    transport.adoptPlayer (vyr::VyrTransport::Tool::backingTrack, player);
    transport.setOutputOff (false, false);

    for (auto& channel : captured)
        channel.reserve (1 << 22);
}

PlayerRig::~PlayerRig()
{
    stopPlayer();
    stopAudio();
    transport.adoptPlayer (vyr::VyrTransport::Tool::backingTrack, nullptr);
    player.reset();
    mixer.audioDeviceStopped();
    deliverPostedMessages();
}

void PlayerRig::fillInputs()
{
    for (int c = 0; c < inputs.getNumChannels(); ++c)
        juce::FloatVectorOperations::fill (inputs.getWritePointer (c), 0.75f, inputs.getNumSamples());
}

void PlayerRig::changeDevice (double deviceRate, int blockSize)
{
    const bool wasRunning = running;
    stopAudio();
    mixer.audioDeviceStopped();

    device = std::make_unique<DeviceStub> (numInputs, numOutputs, juce::StringArray(), deviceRate, blockSize);
    inputs.setSize (numInputs, blockSize);
    outputs.setSize (numOutputs, blockSize);
    fillInputs();
    mixer.audioDeviceAboutToStart (device.get());

    if (wasRunning)
        startAudio (capturing);
}

const juce::AudioBuffer<float>& PlayerRig::runBlock()
{
    mixer.audioDeviceIOCallbackWithContext (inputs.getArrayOfReadPointers(), inputs.getNumChannels(),
                                            outputs.getArrayOfWritePointers(), outputs.getNumChannels(),
                                            outputs.getNumSamples(), {});
    return outputs;
}

void PlayerRig::startAudio (bool capture)
{
    stopAudio();
    capturing = capture;
    running = true;
    audio = std::thread ([this, capture] { audioLoop (capture); });
}

void PlayerRig::stopAudio()
{
    running = false;
    if (audio.joinable())
        audio.join();
}

void PlayerRig::audioLoop (bool capture)
{
    bool heard = false;

    while (running)
    {
        ++blocksBegun;
        const auto& block = runBlock();
        ++blocksDone;
        bool silent = true;

        for (int i = 0; i < block.getNumSamples(); ++i)
        {
            const float left = block.getSample (0, i), right = block.getSample (block.getNumChannels() - 1, i);
            silent = silent && left == 0.0f && right == 0.0f;
            heard = heard || left != 0.0f || right != 0.0f;

            if (capture && heard && ! (sanitised && left == 0.0f && right == 0.0f))
                captured[0].push_back (left), captured[1].push_back (right);
        }

        // Some five times real time, which lets the read-ahead keep up on a busy machine; a silent block also gives
        // the stretcher's worker its time.
        std::this_thread::sleep_for (std::chrono::microseconds (silent ? 1500 : 1000));
    }

    // The stopped player's silence after the last sound.
    if (capture)
    {
        auto end = captured[0].size();
        while (end > 0 && captured[0][end - 1] == 0.0f && captured[1][end - 1] == 0.0f)
            --end;
        for (auto& channel : captured)
            channel.resize (end);
    }
}

void PlayerRig::stopPlayer()
{
    if (player == nullptr || ! player->isPlaying())
        return;

    const bool wasRunning = running;
    if (! wasRunning)
        startAudio (false);
    player->stop();
    if (! wasRunning)
        stopAudio();
}

bool PlayerRig::waitForEnd (int timeoutMilliseconds)
{
    for (int waited = 0; player->isPlaying(); waited += 2)
    {
        if (waited > timeoutMilliseconds)
            return false;
        std::this_thread::sleep_for (std::chrono::milliseconds (2));
    }

    return true;
}

double zeroCrossingFrequency (Samples samples, double rate)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;

    for (size_t i = 1; i < samples.size(); ++i)
    {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
        {
            const double at = double (i - 1) + samples[i - 1] / double (samples[i - 1] - samples[i]);
            if (first < 0.0)
                first = at;
            last = at;
            ++crossings;
        }
    }

    return crossings > 1 ? (crossings - 1) * rate / (last - first) : 0.0;
}

double centsFrom440 (double frequency)
{
    return 1200.0 * std::log2 (frequency / 440.0);
}

double quietestDb (Samples samples, double rate)
{
    const auto window = size_t (rate / 200.0);
    double quietest = 0.0;
    bool any = false;

    for (size_t from = 0; from + window <= samples.size(); from += window / 2)
    {
        const double level = rmsDb (samples.subspan (from, window));
        quietest = any ? std::min (quietest, level) : level;
        any = true;
    }

    return any ? quietest : -200.0;
}

} // namespace test
