// The looper's take files: where they go, and their writes on the pool.

#include "base/AppServices.h"
#include "tools/looper/VyrLooper.h"

namespace vyr
{

namespace
{
constexpr int untilTheWriteEnds = -1; // a running job is never deleted under its pool thread

LoopWriteJob::Texts getLooperTexts()
{
    return { TRANS ("Unable to create the file '_FNAME_'."),
             TRANS ("Unable to create '_ENC_' encoder: Sample rate - '_SR_', Channels - '_CNL_', Bits - '_BTS_'"),
             TRANS ("Unable to save loop data"), TRANS ("Disk space is getting dangerously low!") };
}
} // namespace

void VyrLooper::prepareNextTakeFile()
{
    if (nextTakeFile == juce::File())
        nextTakeFile = createTakeFile();
}

juce::File VyrLooper::createTakeFile()
{
    auto folder = looperFolder;

    if (! folder.isDirectory())
    {
        const auto base = cmn::AppServices::getSettingsFile (settingsName, cmn::AppServices::getSettingsFileExtension())
                              .getSiblingFile ("LooperFiles");
        folder = base;

        for (int suffix = 0; folder.exists() && ! folder.isDirectory() && suffix < 100; ++suffix)
            folder = juce::File (base.getFullPathName() + juce::String (suffix));

        auto result = folder.createDirectory();

        if (result.failed())
            result = folder.createDirectory();

        // Without a folder the takes go on: they play from memory and are not restored at the next start. The
        // user hears of it once.
        if (result.failed())
        {
            if (! std::exchange (folderFailureShown, true))
                showError (TRANS ("Unable to create folder _FLDNAME_").replace ("_FLDNAME_", folder.getFullPathName())
                           + "\n" + result.getErrorMessage());

            return {};
        }

        looperFolder = folder;
    }

    auto& random = juce::Random::getSystemRandom();
    juce::File file;

    do
        file = folder.getChildFile ("loop_" + juce::String::toHexString ((juce::uint32) random.nextInt())
                                    + juce::String::toHexString ((juce::uint32) random.nextInt()) + ".wav");
    while (file.exists());

    return file;
}

void VyrLooper::scheduleWrite (const std::shared_ptr<VyrLooperLayer>& layer)
{
    auto audio = layer->getAudioToWrite();

    if (audio == nullptr)
        return;

    PendingWrite write;
    write.layer = layer;
    write.due = juce::Time::getMillisecondCounter() + (juce::uint32) writeDelayMilliseconds;
    write.job = std::make_unique<LoopWriteJob> (
        std::move (audio), sampleRate, blockSize, layer->getTargetFile(),
        [weak = std::weak_ptr (layer)] (std::unique_ptr<LoopFileReader> reader)
        {
            if (auto written = weak.lock())
                written->fileWritten (std::move (reader));
        },
        getLooperTexts(), [this] (const juce::String& text) { reportError (text); });
    writes.push_back (std::move (write));
    keepTimerRunning();
}

void VyrLooper::cancelWrite (const VyrLooperLayer& layer)
{
    for (auto it = writes.begin(); it != writes.end();)
    {
        if (it->layer.lock().get() == &layer || it->layer.expired())
        {
            if (it->queued)
                writer.removeJob (it->job.get(), true, untilTheWriteEnds);

            it = writes.erase (it);
        }
        else
        {
            ++it;
        }
    }
}

void VyrLooper::queueDueWrites (bool all)
{
    const auto now = juce::Time::getMillisecondCounter();
    bool finished = false;

    for (auto it = writes.begin(); it != writes.end();)
    {
        if (! it->queued && (all || (juce::int32) (now - it->due) >= 0))
        {
            writer.addJob (it->job.get(), false);
            it->queued = true;
        }

        if (it->queued && ! writer.contains (it->job.get()))
        {
            it = writes.erase (it);
            finished = true;
        }
        else
        {
            ++it;
        }
    }

    if (finished)
        saveSettings();
}

void VyrLooper::finishPendingWrites()
{
    queueDueWrites (true);

    for (const auto& write : writes)
        writer.waitForJobToFinish (write.job.get(), -1);

    queueDueWrites (true);
}

} // namespace vyr
