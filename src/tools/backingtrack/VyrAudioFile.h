#pragma once

#include "base/FileURL.h"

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
    juce::Result load (const cmn::FileURL& address, int quality, juce::ThreadWithProgressWindow* loader);

    /** Re-encodes every sample of the reader into the stream and sets the hash. Quality below 10 is an Ogg Vorbis
        option index, 10 or more FLAC; WAV when the first encoding does not read back. */
    bool encodeToMemory (juce::AudioFormatReader&, juce::OutputStream&, int quality,
                         juce::ThreadWithProgressWindow* loader);

    /** Message thread. Loads behind a modal progress window; the callback is not called when the user cancels. */
    static void loadAsync (const cmn::FileURL& address, Callback);

    /** Message thread. Loads into the player, unless it has gone; a failure is shown in one message box. */
    static void loadAsync (VyrAudioPlayer&, const cmn::FileURL& address);

    /** Message thread. Lets the user pick a file, then loads it into the player. */
    static void browseForFileAsync (VyrAudioPlayer&, const juce::File& initialFolder);

    bool hasData() const noexcept { return data.getSize() > 0; }
    const juce::MemoryBlock& getData() const noexcept { return data; }
    const juce::String& getName() const noexcept { return name; }
    const cmn::FileURL& getAddress() const noexcept { return address; }
    const juce::String& getHash() const noexcept { return hash; }

    class AsyncAudioLoader;

    static constexpr int defaultQuality = 4; // "128 kbps"

private:
    juce::MemoryBlock data;
    juce::String name;
    cmn::FileURL address;
    juce::String hash;

    JUCE_DECLARE_NON_COPYABLE (VyrAudioFile)
};

/** Loads a track on its own thread behind a modal progress window, and deletes itself when done. */
class VyrAudioFile::AsyncAudioLoader : public juce::ThreadWithProgressWindow
{
public:
    AsyncAudioLoader (const cmn::FileURL& address, Callback);

    void run() override;
    void threadComplete (bool userPressedCancel) override;

private:
    std::shared_ptr<VyrAudioFile> file;
    Callback callback;
    cmn::FileURL address;
    int quality = defaultQuality;
    juce::Result result = juce::Result::fail ("Memory error!");
};

} // namespace vyr
