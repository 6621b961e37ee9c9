#include "tools/trackview/VyrAudioWaveform.h"

namespace vyr
{

namespace
{
constexpr int pointsPerSlice = 1000, readerIdleMs = 3000, idlePollMs = 200;

/** A stream over a block that it does not copy. */
class MemoryInputSource final : public juce::InputSource
{
public:
    MemoryInputSource (const void* blockData, juce::int64 blockSize) : data (blockData), size (blockSize) {}

    juce::InputStream* createInputStream() override { return new juce::MemoryInputStream (data, (size_t) size, false); }

    juce::InputStream* createInputStreamFor (const juce::String&) override { return nullptr; }
    juce::int64 hashCode() const override { return size; }

private:
    const void* data;
    juce::int64 size;
};

VyrAudioWaveform::Levels makeLevels (float minimum, float maximum)
{
    if (minimum == maximum)
        return VyrAudioWaveform::silence;

    return { std::min (minimum, maximum), maximum };
}
} // namespace

//==============================================================================
class VyrAudioWaveform::LevelDataSource final : public cmn::AppTimeSliceClient
{
public:
    LevelDataSource (VyrAudioWaveform& waveformToFill, std::unique_ptr<juce::InputSource> source)
        : owner (waveformToFill),
          input (std::move (source))
    {
        worker.startThread();
    }

    ~LevelDataSource() override
    {
        worker.removeTimeSliceClient (this);
        worker.stopThread (-1);
    }

    /** Under the reader lock. */
    bool prepare()
    {
        const juce::ScopedLock lock (readerLock);
        createReader();

        if (reader != nullptr)
        {
            totalSamples = reader->lengthInSamples;
            sampleRate = reader->sampleRate;
            numChannels = (int) reader->numChannels;
            samplesPerPoint =
                std::max<juce::int64> (1, (juce::int64) std::ceil (sampleRate * millisecondsPerPoint / 1000.0));
            points.assign (totalSamples > 0 ? (size_t) ((totalSamples + samplesPerPoint - 1) / samplesPerPoint) : 0,
                           {});
            numPoints = 0;
            samplesFinished = 0;
            lastPercent = 0;

            if (totalSamples > 0)
                worker.addTimeSliceClient (this);
            else
                reader.reset();
        }

        return sampleRate > 0.0 && totalSamples > 0;
    }

    int useTimeSlice() override
    {
        if (getSamplesFinished() < totalSamples)
        {
            const juce::ScopedLock lock (readerLock);
            createReader();

            // Without a reader the reading ends where it stands, and the rest stays empty.
            if (reader == nullptr)
                return -1;

            readNextBlock();
            return 0;
        }

        if (! owner.loaded)
            owner.markLoaded();

        const juce::ScopedLock lock (readerLock);

        if (reader == nullptr)
            return -1;

        if (juce::Time::getMillisecondCounter() - lastReaderUse > (juce::uint32) readerIdleMs)
        {
            reader.reset();
            return -1;
        }

        return idlePollMs;
    }

    juce::int64 getSamplesFinished() const
    {
        const juce::ScopedLock lock (readerLock);
        return samplesFinished;
    }

    Levels getLevels (juce::int64 start, juce::int64 end) const
    {
        const juce::ScopedLock lock (readerLock);

        if (samplesPerPoint < 1 || samplesFinished < end || start < 0)
            return {};

        auto minimum = 1.0f, maximum = -1.0f;
        const auto last = std::min<juce::int64> (end / samplesPerPoint, (juce::int64) numPoints - 1);

        for (auto i = start / samplesPerPoint; i <= last; ++i)
        {
            minimum = std::min (minimum, points[(size_t) i].first);
            maximum = std::max (maximum, points[(size_t) i].second);
        }

        return makeLevels (minimum, maximum);
    }

    juce::int64 totalSamples = 0;
    double sampleRate = 0.0;
    int numChannels = 0;

private:
    void createReader()
    {
        if (reader == nullptr && input != nullptr)
            if (auto* stream = input->createInputStream())
                reader.reset (owner.formatManager.createReaderFor (std::unique_ptr<juce::InputStream> (stream)));
    }

    /** True when the last block has been read. A block that the decoder fails on reads as silence. */
    bool readNextBlock()
    {
        const auto count = (int) std::min (totalSamples - samplesFinished, samplesPerPoint * pointsPerSlice);
        buffer.setSize (std::max (1, numChannels), count, false, false, true);

        if (! reader->read (&buffer, 0, count, samplesFinished, true, true))
            buffer.clear();

        if (numChannels > 1)
        {
            auto* mono = buffer.getWritePointer (0);

            for (int channel = 1; channel < numChannels; ++channel)
                juce::FloatVectorOperations::add (mono, buffer.getReadPointer (channel), count);

            juce::FloatVectorOperations::multiply (mono, 1.0f / (float) numChannels, count);
        }

        for (int start = 0; start < count && numPoints < (int) points.size(); start += (int) samplesPerPoint)
        {
            const auto range = juce::FloatVectorOperations::findMinAndMax (
                buffer.getReadPointer (0, start), std::min ((int) samplesPerPoint, count - start));
            points[(size_t) numPoints++] = { range.getStart(), range.getEnd() };
        }

        samplesFinished += count;
        lastReaderUse = juce::Time::getMillisecondCounter();

        if (const auto percent = juce::roundToInt ((double) samplesFinished * 100.0 / (double) totalSamples);
            percent > lastPercent)
        {
            lastPercent = percent;
            owner.postProgress (percent);
        }

        return samplesFinished >= totalSamples;
    }

    VyrAudioWaveform& owner;
    std::unique_ptr<juce::InputSource> input;
    std::unique_ptr<juce::AudioFormatReader> reader;
    cmn::AppTimeSliceThread worker { "wf reader" };
    juce::CriticalSection readerLock;
    juce::AudioBuffer<float> buffer;
    juce::int64 samplesPerPoint = 0, samplesFinished = 0;
    std::vector<std::pair<float, float>> points;
    int numPoints = 0, lastPercent = 0;
    juce::uint32 lastReaderUse = 0;
};

//==============================================================================
VyrAudioWaveform::VyrAudioWaveform (juce::AudioFormatManager& manager) : formatManager (manager)
{
    // The reading thread takes weak references, so the shared part must exist before it starts.
    [[maybe_unused]] const juce::WeakReference<VyrAudioWaveform> first (this);
}

VyrAudioWaveform::~VyrAudioWaveform()
{
    clearSource();
    masterReference.clear();
}

bool VyrAudioWaveform::setSource (const void* data, juce::int64 size)
{
    return setInputSource (std::make_unique<MemoryInputSource> (data, size));
}

bool VyrAudioWaveform::setInputSource (std::unique_ptr<juce::InputSource> source)
{
    clearSource();

    if (source == nullptr)
        return false;

    return setLevelSource (std::make_unique<LevelDataSource> (*this, std::move (source)));
}

void VyrAudioWaveform::clearSource()
{
    // Joins the reading thread before the lock is taken, as that thread may be waiting to post.
    std::unique_ptr<LevelDataSource> old;
    {
        const juce::ScopedLock lock (waveformLock);
        old = std::move (levelSource);
    }
    old.reset();
    loaded = false;
}

bool VyrAudioWaveform::setLevelSource (std::unique_ptr<LevelDataSource> source)
{
    const juce::ScopedLock lock (waveformLock);
    levelSource = std::move (source);
    loaded = false;
    return levelSource->prepare();
}

juce::int64 VyrAudioWaveform::getTotalSamples() const
{
    const juce::ScopedLock lock (waveformLock);
    return levelSource != nullptr ? levelSource->totalSamples : 0;
}

double VyrAudioWaveform::getSampleRate() const
{
    const juce::ScopedLock lock (waveformLock);
    return levelSource != nullptr ? levelSource->sampleRate : 0.0;
}

double VyrAudioWaveform::getLengthSeconds() const
{
    const juce::ScopedLock lock (waveformLock);
    return levelSource != nullptr && levelSource->sampleRate > 0.0
               ? (double) levelSource->totalSamples / levelSource->sampleRate
               : 0.0;
}

VyrAudioWaveform::Levels VyrAudioWaveform::getLevelRange (juce::int64 startSample, int numSamples) const
{
    return getColumnLevels (startSample, startSample + numSamples);
}

VyrAudioWaveform::Levels VyrAudioWaveform::getColumnLevels (juce::int64 startSample, juce::int64 endSample) const
{
    const juce::ScopedLock lock (waveformLock);
    return levelSource != nullptr ? levelSource->getLevels (startSample, endSample) : Levels();
}

void VyrAudioWaveform::markLoaded()
{
    loaded = true;
    juce::MessageManager::callAsync (
        [weak = juce::WeakReference<VyrAudioWaveform> (this)]
        {
            if (auto* waveform = weak.get())
                waveform->listeners.call ([waveform] (Listener& l) { l.waveformLoaded (waveform); });
        });
}

void VyrAudioWaveform::postProgress (int percent)
{
    juce::MessageManager::callAsync (
        [weak = juce::WeakReference<VyrAudioWaveform> (this), percent]
        {
            if (auto* waveform = weak.get())
                waveform->listeners.call ([waveform, percent] (Listener& l)
                                          { l.waveformLoadProgress (waveform, percent); });
        });
}

} // namespace vyr
