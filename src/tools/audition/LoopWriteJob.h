#pragma once

#include "tools/audition/LoopFileReader.h"
#include "tools/audition/LoopFrames.h"

namespace vyr
{

/** Writes recorded frames to a 16-bit WAV file on a pool thread, and then opens the file to stream from, rewound
    and read ahead, for the loop to take over from memory.

    The frames must not change while the job runs. Errors go to the application's message box.
*/
class LoopWriteJob : public juce::ThreadPoolJob
{
public:
    /** Below this much free room on the volume, a written file comes with a warning. */
    static constexpr juce::int64 lowDiskSpace = 62914560;

    using Written = std::function<void (std::unique_ptr<LoopFileReader>)>;

    LoopWriteJob (const LoopFrames&, double sampleRate, int blockSize, const juce::File&, Written);

    JobStatus runJob() override;

    /** Writes the file, without the reader. False after a failure that has been reported. */
    bool writeFile();

    const juce::File& getFile() const noexcept { return file; }

private:
    const LoopFrames& frames;
    const double sampleRate;
    const int blockSize;
    const juce::File file;
    const Written written;
};

} // namespace vyr
