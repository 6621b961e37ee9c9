#pragma once

#include "tools/audition/LoopFileReader.h"
#include "tools/audition/LoopFrames.h"

namespace vyr
{

/** Writes recorded frames to a 16-bit WAV file on a pool thread, and then opens the file to stream from, rewound
    and read ahead, for the loop to take over from memory.

    The frames must not change while the job runs; a job given shared frames keeps them alive itself. Errors go to
    the application's message box, or to the owner's sink, in the owner's words.
*/
class LoopWriteJob : public juce::ThreadPoolJob
{
public:
    /** Below this much free room on the volume, a written file comes with a warning. */
    static constexpr juce::int64 lowDiskSpace = 62914560;

    using Written = std::function<void (std::unique_ptr<LoopFileReader>)>;

    /** What the user reads when a write fails. The encoder text has the placeholders _ENC_, _SR_, _CNL_ and _BTS_,
        the file text _FNAME_. */
    struct Texts
    {
        juce::String createFile, createEncoder, saveData, lowDiskSpace;
    };

    static Texts getAuditionTexts();

    /** Called on the pool thread with the translated text. */
    using ErrorSink = std::function<void (const juce::String&)>;

    LoopWriteJob (const LoopFrames&, double sampleRate, int blockSize, const juce::File&, Written);
    LoopWriteJob (std::shared_ptr<const LoopFrames>, double sampleRate, int blockSize, const juce::File&, Written,
                  Texts, ErrorSink);

    JobStatus runJob() override;

    /** Writes the file, without the reader. False after a failure that has been reported. */
    bool writeFile();

    const juce::File& getFile() const noexcept { return file; }

private:
    void report (const juce::String&) const;

    /** A writer on the truncated file; null after a failure that has been reported. */
    std::unique_ptr<juce::AudioFormatWriter> createWriter() const;
    bool writeFrames (juce::AudioFormatWriter&) const;

    const std::shared_ptr<const LoopFrames> keptFrames;
    const LoopFrames& frames;
    const double sampleRate;
    const int blockSize;
    const juce::File file;
    const Written written;
    const Texts texts;
    const ErrorSink errorSink;
};

} // namespace vyr
