#include "tools/looper/VyrLooperLayer.h"

#include "base/AppServices.h"
#include "tools/looper/VyrLooper.h"

namespace vyr
{

namespace
{
constexpr int rewindTimeoutMilliseconds = 2000;
constexpr int maxTakeSeconds = 3600;

juce::AudioFormatManager& getFormats()
{
    return cmn::AppServices::get().getFormatManager();
}

/** Whole seconds of frames, for a take that grows ahead of the audio thread, or for one loop. */
int getChunkSize (double sampleRate)
{
    return juce::jmax (1, juce::roundToInt (sampleRate));
}

/** The cycle at the source's rate. A source within a millisecond of one loop is that loop, counted at its own
    rate. */
juce::int64 getSourceCycle (juce::int64 sourceLength, double sourceRate, double rate, juce::int64 length)
{
    if (sourceRate == rate)
        return length;

    const auto expected =
        juce::jmax ((juce::int64) 1, (juce::int64) std::llround ((double) length * sourceRate / rate));
    const auto slack = (juce::int64) std::ceil (0.001 * sourceRate) + 1;
    return std::abs (sourceLength - expected) <= slack && sourceLength > 0 ? sourceLength : expected;
}

/** Four-point Lagrange interpolation round a cycle of the input, of which the first frames are available. */
void interpolateCycle (const float* input, juce::int64 available, juce::int64 cycle, float* output, juce::int64 length)
{
    const auto step = (double) cycle / (double) length;
    const auto at = [&] (juce::int64 index)
    {
        index = ((index % cycle) + cycle) % cycle;
        return index < available ? input[index] : 0.0f;
    };

    for (juce::int64 i = 0; i < length; ++i)
    {
        const auto position = (double) i * step;
        const auto base = (juce::int64) std::floor (position);
        const auto x = (float) (position - (double) base);
        const auto ym1 = at (base - 1), y0 = at (base), y1 = at (base + 1), y2 = at (base + 2);
        output[i] = -x * (x - 1.0f) * (x - 2.0f) / 6.0f * ym1 + (x + 1.0f) * (x - 1.0f) * (x - 2.0f) * 0.5f * y0
                    - (x + 1.0f) * x * (x - 2.0f) * 0.5f * y1 + (x + 1.0f) * x * (x - 1.0f) / 6.0f * y2;
    }
}

/** One loop of the given length at the target rate, from a loop at another rate. The loop is a cycle: the
    conversion reads across its end into its start, so that the seam sounds as the rest does. A source shorter than
    the loop at its rate ends in silence. */
std::shared_ptr<LoopFrames> makeLoop (const juce::AudioBuffer<float>& source, double sourceRate, double rate,
                                      juce::int64 length)
{
    auto loop = std::make_shared<LoopFrames>();
    const auto chunk = getChunkSize (rate);
    const auto chunks = (int) ((length + chunk - 1) / chunk);
    loop->reset (chunk, chunks, juce::jmax (1, chunks));

    juce::AudioBuffer<float> converted (VyrLooperLayer::numChannels, (int) length);
    converted.clear();

    const auto cycle = getSourceCycle (source.getNumSamples(), sourceRate, rate, length);
    const auto available = juce::jmin ((juce::int64) source.getNumSamples(), cycle);

    for (int channel = 0; channel < VyrLooperLayer::numChannels && source.getNumSamples() > 0; ++channel)
    {
        const auto* input = source.getReadPointer (juce::jmin (channel, source.getNumChannels() - 1));
        auto* output = converted.getWritePointer (channel);

        if (sourceRate == rate)
            std::copy_n (input, (size_t) available, output);
        else
            interpolateCycle (input, available, cycle, output, length);
    }

    loop->write (converted.getReadPointer (0), converted.getReadPointer (1), (int) length);
    return loop;
}
} // namespace

VyrLooperLayer::VyrLooperLayer (VyrLooper& looper, const juce::File& source)
    : owner (looper),
      layerMeter (std::make_shared<cmn::LevelWatcher> ("Layer Level", numChannels)),
      file (source)
{
}

VyrLooperLayer::~VyrLooperLayer() = default;

//==============================================================================
void VyrLooperLayer::prepare (int newBlockSize, double newSampleRate, juce::int64 newLoopLength)
{
    const bool rateChanged = newSampleRate != sampleRate.load();
    std::unique_ptr<LoopFileReader> oldReader, oldPending;
    std::shared_ptr<LoopFrames> oldMemory;
    juce::File source;
    double oldRate = 0.0;

    {
        const juce::ScopedLock sl (layerLock);

        // The pool thread that wrote the file compares its reader with these under the lock.
        blockSize = juce::jmax (1, newBlockSize);
        sampleRate = newSampleRate;
        loopLength = newLoopLength;

        leftGain.reset (newSampleRate, rampSeconds);
        rightGain.reset (newSampleRate, rampSeconds);
        renderBuffer.setSize (numChannels, blockSize, false, false, true);
        updateGains (false);

        if (! (newSampleRate > 0.0) || newLoopLength <= 0)
            return;

        // A copy in memory that was made for this device stays; anything else is made again from the file.
        if (memory != nullptr && ! rateChanged && memory->getLength() == loopLength && file == juce::File())
            return;

        source = file;
        oldRate = memoryRate;
        oldReader = std::move (reader);
        oldPending = std::move (pendingReader);
        oldMemory = std::exchange (memory, nullptr);
    }

    // The old readers end and the new audio is read or converted outside the lock, which the audio thread takes.
    oldReader.reset();
    oldPending.reset();
    auto made = makeSource (source, oldMemory, oldRate, newBlockSize, newSampleRate, newLoopLength);

    const juce::ScopedLock sl (layerLock);
    reader = std::move (made.reader);
    memory = std::move (made.memory);
    memoryRate = newSampleRate;
}

VyrLooperLayer::Source VyrLooperLayer::makeSource (const juce::File& source,
                                                   const std::shared_ptr<LoopFrames>& oldMemory, double oldRate,
                                                   int block, double rate, juce::int64 length) const
{
    Source made;

    if (source == juce::File())
    {
        if (oldMemory != nullptr)
        {
            juce::AudioBuffer<float> old (numChannels, (int) oldMemory->getLength());
            oldMemory->read (0, old.getArrayOfWritePointers(), old.getNumSamples());
            made.memory = makeLoop (old, oldRate, rate, length);
        }

        return made;
    }

    if (auto stream = LoopFileReader::open (source, getFormats()))
    {
        if (stream->getFileRate() == rate && stream->getTotalLength() == length)
        {
            // Device start, not a press: the first pass may wait for the read-ahead.
            stream->prepare (block, rate);
            stream->rewind (rewindTimeoutMilliseconds);
            made.reader = std::move (stream);
            return made;
        }

        made.memory = convertFile (source, rate, length);
    }

    return made;
}

void VyrLooperLayer::release()
{
    {
        const juce::ScopedLock sl (layerLock);
        sampleRate = 0.0;
        blockSize = 0;
    }

    layerMeter->resetLevels();
}

bool VyrLooperLayer::isStreaming() const
{
    const juce::ScopedLock sl (layerLock);
    return reader != nullptr;
}

bool VyrLooperLayer::hasAudio() const
{
    const juce::ScopedLock sl (layerLock);
    return reader != nullptr || pendingReader != nullptr || memory != nullptr;
}

void VyrLooperLayer::rewind()
{
    const juce::ScopedLock sl (layerLock);

    // No wait on a press: until the read-ahead has the start again, the audio thread plays the frames it lacks as
    // silence and skips them when they come, so the stream stays in step.
    if (reader != nullptr)
        reader->rewind (0);
}

std::shared_ptr<LoopFrames> VyrLooperLayer::convertFile (const juce::File& source, double rate,
                                                         juce::int64 length) const
{
    std::unique_ptr<juce::AudioFormatReader> input (getFormats().createReaderFor (source));

    if (input == nullptr || input->lengthInSamples < 1 || input->lengthInSamples > std::numeric_limits<int>::max())
        return nullptr;

    juce::AudioBuffer<float> whole ((int) juce::jmin (2u, input->numChannels), (int) input->lengthInSamples);
    input->read (&whole, 0, whole.getNumSamples(), 0, true, true);
    return makeLoop (whole, input->sampleRate, rate, length);
}

//==============================================================================
void VyrLooperLayer::beginTake (const juce::File& target, juce::int64 currentLoopLength)
{
    targetFile = target;
    takeLoopLength = currentLoopLength;
    takeStart = -1;
    const auto chunk = getChunkSize (sampleRate);
    take.reset (chunk, 4, maxTakeSeconds);
}

void VyrLooperLayer::reserveAhead (double seconds)
{
    take.reserveAhead ((juce::int64) (seconds * sampleRate));
}

void VyrLooperLayer::appendRecorded (const float* left, const float* right, int numFrames,
                                     juce::int64 loopPosition) noexcept
{
    if (takeStart.load() < 0)
        takeStart = loopPosition;

    take.write (left, right, numFrames);
}

std::shared_ptr<LoopFrames> VyrLooperLayer::foldTake (juce::int64 length) const
{
    const auto recorded = take.getLength();
    const auto start = takeLoopLength > 0 ? juce::jmax ((juce::int64) 0, takeStart.load()) % length : 0;
    const auto fade = (juce::int64) std::floor (rampSeconds * sampleRate);

    // Only the last loop of a take that went round more than once is heard.
    const auto first = juce::jmax ((juce::int64) 0, recorded - length);
    const auto span = (int) (recorded - first);

    juce::AudioBuffer<float> recent (numChannels, juce::jmax (1, span));
    take.read (first, recent.getArrayOfWritePointers(), span);
    fadeTakeEnds (recent, span, first, fade);

    juce::AudioBuffer<float> loop (numChannels, (int) length);
    loop.clear();

    for (int i = 0; i < span;)
    {
        const auto at = (int) ((start + first + i) % length);
        const auto run = juce::jmin (span - i, (int) length - at);

        for (int channel = 0; channel < numChannels; ++channel)
            loop.copyFrom (channel, at, recent, channel, i, run);

        i += run;
    }

    if (first > 0 && fade > 0)
        fadeInPassBefore (loop, start, first, fade);

    return makeLoop (loop, sampleRate, sampleRate, length);
}

void VyrLooperLayer::fadeTakeEnds (juce::AudioBuffer<float>& recent, int span, juce::int64 first,
                                   juce::int64 fade) const
{
    const auto recorded = take.getLength();

    for (int i = 0; i < span; ++i)
    {
        const auto fromStart = first + i, toEnd = recorded - fromStart;
        auto gain = 1.0f;

        if (fade > 0 && fromStart < fade)
            gain *= (float) fromStart / (float) fade;

        if (fade > 0 && toEnd <= fade)
            gain *= 1.0f - (float) (fade - toEnd + 1) / (float) fade;

        for (int channel = 0; channel < numChannels; ++channel)
            recent.getWritePointer (channel)[i] *= gain;
    }
}

void VyrLooperLayer::fadeInPassBefore (juce::AudioBuffer<float>& loop, juce::int64 start, juce::int64 first,
                                       juce::int64 fade) const
{
    // Where the last pass ends, the take's faded end would meet the full level of the pass before: the pass before
    // fades in under that end instead, and goes on into what is kept.
    const auto length = (juce::int64) loop.getNumSamples();
    const auto older = juce::jmax ((juce::int64) 0, first - fade);
    const auto count = (int) (first - older);
    juce::AudioBuffer<float> under (numChannels, count);
    take.read (older, under.getArrayOfWritePointers(), count);

    for (int i = 0; i < count; ++i)
    {
        const auto index = older + i;
        auto gain = (float) (index - first + fade + 1) / (float) fade;

        if (index < fade)
            gain *= (float) index / (float) fade;

        const auto at = (int) ((start + index) % length);

        for (int channel = 0; channel < numChannels; ++channel)
            loop.getWritePointer (channel)[at] += gain * under.getSample (channel, i);
    }
}

void VyrLooperLayer::finishTake (juce::int64 length)
{
    auto folded = length > 0 ? foldTake (length) : nullptr;
    take.release();

    const juce::ScopedLock sl (layerLock);
    loopLength = length;
    memory = std::move (folded);
    memoryRate = sampleRate;
}

std::shared_ptr<const LoopFrames> VyrLooperLayer::getAudioToWrite() const
{
    const juce::ScopedLock sl (layerLock);
    return targetFile == juce::File() ? nullptr : memory;
}

void VyrLooperLayer::fileWritten (std::unique_ptr<LoopFileReader> written)
{
    std::unique_ptr<LoopFileReader> replaced;
    const juce::ScopedLock sl (layerLock);

    // A device that restarted at another rate in the meantime keeps the converted copy; the file is restored next time.
    file = written->getFile();

    if (written->getOutputRate() == sampleRate && written->getTotalLength() == loopLength)
        replaced = std::exchange (pendingReader, std::move (written));
}

//==============================================================================
void VyrLooperLayer::render (juce::int64 position, float* const* outputs, int numOutputs, int numSamples,
                             bool feedMeter) noexcept
{
    const juce::ScopedLock sl (layerLock);
    const auto piece = renderBuffer.getNumSamples();

    if (piece < 1 || numOutputs < 1)
        return;

    // A written file takes over at a loop start, where it begins; what it replaces is freed on the message thread.
    if (position == 0 && pendingReader != nullptr && retiredReader == nullptr && retiredMemory == nullptr)
    {
        retiredReader = std::exchange (reader, std::move (pendingReader));
        retiredMemory = std::exchange (memory, nullptr);
    }

    // A block longer than the device announced goes in pieces of the prepared size, so that the stream stays in step.
    for (int done = 0; done < numSamples;)
    {
        const auto count = juce::jmin (piece, numSamples - done);
        readPlayback (position + done, count);
        applyGains (count);

        if (feedMeter)
        {
            juce::AudioBuffer<float> view (renderBuffer.getArrayOfWritePointers(), numChannels, count);
            layerMeter->pushSamples (view);
        }

        for (int channel = 0; channel < juce::jmin (numChannels, numOutputs); ++channel)
            juce::FloatVectorOperations::add (outputs[channel] + done, renderBuffer.getReadPointer (channel), count);

        done += count;
    }
}

void VyrLooperLayer::readPlayback (juce::int64 position, int numSamples) noexcept
{
    auto* const* channels = renderBuffer.getArrayOfWritePointers();

    if (reader != nullptr)
        reader->read (channels, numSamples);
    else if (memory != nullptr)
        memory->read (position, channels, numSamples);
    else
        renderBuffer.clear (0, numSamples);
}

void VyrLooperLayer::applyGains (int numSamples) noexcept
{
    const auto left = targetLeft.load(), right = targetRight.load();

    if (jumpGains.exchange (false))
    {
        leftGain.setCurrentAndTargetValue (left);
        rightGain.setCurrentAndTargetValue (right);
    }
    else
    {
        leftGain.setTargetValue (left);
        rightGain.setTargetValue (right);
    }

    leftGain.applyGain (renderBuffer.getWritePointer (0), numSamples);
    rightGain.applyGain (renderBuffer.getWritePointer (1), numSamples);
}

void VyrLooperLayer::renderOffline (juce::int64 position, float* const* outputs, int numSamples)
{
    juce::AudioBuffer<float> piece (numChannels, numSamples);
    piece.clear();

    // The lock is held only to pick the source: the audio thread may want it while the disk is read.
    std::shared_ptr<LoopFrames> copy;
    juce::File source;

    {
        const juce::ScopedLock sl (layerLock);
        copy = memory;
        source = file;
    }

    if (copy != nullptr)
    {
        copy->read (position, piece.getArrayOfWritePointers(), numSamples);
    }
    else if (source != juce::File())
    {
        if (offlineReader == nullptr)
            offlineReader.reset (getFormats().createReaderFor (source));

        if (offlineReader != nullptr)
            offlineReader->read (&piece, 0, numSamples, position, true, true);
    }

    const auto gains = computeGains();
    juce::FloatVectorOperations::addWithMultiply (outputs[0], piece.getReadPointer (0), gains.left, numSamples);
    juce::FloatVectorOperations::addWithMultiply (outputs[1], piece.getReadPointer (1), gains.right, numSamples);
}

void VyrLooperLayer::endOfflineRender()
{
    offlineReader.reset();
}

void VyrLooperLayer::collectGarbage()
{
    std::unique_ptr<LoopFileReader> oldReader;
    std::shared_ptr<LoopFrames> oldMemory;

    const juce::ScopedLock sl (layerLock);
    oldReader = std::move (retiredReader);
    oldMemory = std::move (retiredMemory);
}

//==============================================================================
VyrLooperLayer::Gains VyrLooperLayer::computeGains() const noexcept
{
    const auto gain = audible ? std::pow (10.0f, 0.05f * (float) level.load()) : 0.0f;
    const double pan = this->pan;
    const auto leftFactor = pan > 0.0 ? juce::jmax (0.0, 1.0 - pan) : 1.0;
    const auto rightFactor = pan < 0.0 ? juce::jmax (0.0, 1.0 - std::abs (pan)) : 1.0;
    return { gain * (float) leftFactor, gain * (float) rightFactor };
}

void VyrLooperLayer::updateGains (bool smooth)
{
    const auto gains = computeGains();
    targetLeft = gains.left;
    targetRight = gains.right;

    if (! smooth)
        jumpGains = true;
}

void VyrLooperLayer::setLevel (double dB)
{
    level = juce::jlimit (-100.0, 12.0, dB);
    updateGains (owner.isPlaying());
}

void VyrLooperLayer::setPan (double newPan)
{
    pan = juce::jlimit (-1.0, 1.0, newPan);
    updateGains (owner.isPlaying());
}

void VyrLooperLayer::setMute (bool on)
{
    mute = on;

    if (on)
        solo = false;

    owner.applySoloMute();
}

void VyrLooperLayer::setSolo (bool on)
{
    solo = on;

    if (on)
        mute = false;

    owner.applySoloMute();
}

juce::File VyrLooperLayer::getFile() const
{
    const juce::ScopedLock sl (layerLock);
    return file;
}

double VyrLooperLayer::getLengthSeconds() const
{
    std::unique_ptr<juce::AudioFormatReader> input (getFormats().createReaderFor (getFile()));
    return input != nullptr && input->sampleRate > 0.0 ? (double) input->lengthInSamples / input->sampleRate : 0.0;
}

} // namespace vyr
