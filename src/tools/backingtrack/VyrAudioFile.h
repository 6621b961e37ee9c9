#pragma once

#include "base/FileURL.h"
#include "base/ProgressJob.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace vyr
{

class VyrAudioPlayer;

/** A backing track held in memory in an encoding the program wrote and read back itself (Ogg Vorbis, else FLAC or
    WAV), with an MD5 fingerprint of its samples that names the track's stored settings.

    Filled once by load on the loader's thread, and only read afterwards, from any thread.
*/
class VyrAudioFile
{
public:
    using Callback = std::function<void (const std::shared_ptr<VyrAudioFile>&, const juce::Result&)>;

    VyrAudioFile() = default;
    virtual ~VyrAudioFile() = default;

    /** Reads, re-encodes and checks the track at the address. The loader, when given, is asked whether to stop and
        told the progress. */
    juce::Result load (const cmn::FileURL& address, int quality, cmn::ProgressJob* loader);

    /** Re-encodes every sample of the reader into the stream and sets the hash. Quality below 10 is an Ogg Vorbis
        option index, 10 or more FLAC; WAV when the first encoding does not read back. */
    bool encodeToMemory (juce::AudioFormatReader&, juce::OutputStream&, int quality, cmn::ProgressJob* loader);

    /** Message thread. Loads behind a modal progress window; the callback is not called when the user cancels or
        the job is deleted first, which stops and joins the load. */
    [[nodiscard]] static std::unique_ptr<cmn::ProgressJob> loadAsync (const cmn::FileURL& address, Callback);

    /** Message thread. Loads into the player, which keeps the load and ends it when it goes; a failure is shown in
        one message box. */
    static void loadAsync (VyrAudioPlayer&, const cmn::FileURL& address);

    /** Message thread. Lets the user pick a file, then loads it into the player. */
    static void browseForFileAsync (VyrAudioPlayer&, const juce::File& initialFolder);

    bool hasData() const noexcept { return data.getSize() > 0; }
    const juce::MemoryBlock& getData() const noexcept { return data; }
    const juce::String& getName() const noexcept { return name; }
    const cmn::FileURL& getAddress() const noexcept { return address; }
    const juce::String& getHash() const noexcept { return hash; }

    static constexpr int defaultQuality = 4; // "128 kbps"

private:
    juce::MemoryBlock data;
    juce::String name;
    cmn::FileURL address;
    juce::String hash;

    JUCE_DECLARE_NON_COPYABLE (VyrAudioFile)
};

} // namespace vyr
