#pragma once

#include "base/RingBuffer.h"
#include "dsp/FftImpl.h"
#include "dsp/OnsetCurves.h"
#include "dsp/TimeStretchCalculator.h"

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tmstr
{

template <typename T>
class Window
{
public:
    enum Type
    {
        hann
    };

    Window (Type type, int size);
    virtual ~Window() = default;

    int getSize() const noexcept { return size; }
    T getMean() const noexcept { return mean; }
    T operator[] (size_t i) const noexcept { return values[i]; }

    void apply (T* frame) const noexcept;
    void addScaled (T* destination, T gain) const noexcept;

private:
    Type type;
    int size;
    std::vector<T> values;
    T mean {};
};

/** Changes the duration of multichannel audio by a fixed ratio without changing its pitch.

    A streaming phase vocoder: frames of N samples are taken every H input samples and laid into the output an
    output hop apart, with phases that keep each partial continuous. Transients and long silences reset the phases
    so that attacks stay sharp; above 600 Hz neighbouring bins are locked together. An attack is kept out of the
    frames whose centres have not reached it, so that it sounds where the frames' centres put the input around it.
    Not thread-safe: the owner serialises every call.
*/
class StretchEngine
{
public:
    StretchEngine (size_t sampleRate, size_t channels, double timeRatio);
    ~StretchEngine();

    /** Consumes all frames and processes every analysis frame that becomes complete. */
    void feed (const float* const* input, size_t frames);

    /** Output samples that can be read from every channel. */
    int availableFrames() const noexcept;

    /** Reads up to count samples of every channel; returns the number read. */
    int read (float* const* output, int count) noexcept;

    void restart();
    void setMaxProcessSize (size_t size);

    size_t getFftSize() const noexcept { return fftSize; }
    size_t getInputHop() const noexcept { return inputHop; }
    size_t getOutputBufferSize() const noexcept { return outputBufferSize; }
    double getTimeRatio() const noexcept { return timeRatio; }

private:
    struct ChannelState;
    class ReleaseList;

    struct Hops
    {
        size_t phaseHop, outputHop;
        bool reset;
    };

    void computeSizes();
    void resetChannel (ChannelState&);
    bool frameStep();
    void analyse (ChannelState&, size_t kept, float* magnitude, float* phase);
    Hops chooseHops();
    int chooseHop (float detection);
    std::optional<size_t> findAttack() const noexcept;
    void render (ChannelState&, const Hops&);
    void markRisenBins();
    void advancePhases (ChannelState&, size_t phaseHop, bool reset);
    void turnKeptFrame (ChannelState&);
    void resynthesise (ChannelState&, size_t kept);
    void emit (ChannelState&, size_t hop);
    void fadeBefore (float* frame, size_t kept) const noexcept;

    size_t sampleRate, channels;
    double timeRatio;
    size_t fftSize = 2048, analysisWindowSize = 2048, synthesisWindowSize = 2048;
    size_t inputHop = 256, outputBufferSize = 4096, maxProcessSize = 2048;
    enum class Mode
    {
        fresh,
        running
    } mode = Mode::fresh;
    std::map<size_t, std::unique_ptr<Window<float>>> windows;
    Window<float>* analysisWindow = nullptr;
    Window<float>* synthesisWindow = nullptr;
    std::vector<float> windowProduct;
    int silentRun = 0;
    std::vector<std::unique_ptr<ChannelState>> channelStates;
    std::unique_ptr<ReleaseList> releaseList;
    std::unique_ptr<CompoundCurve> onsetCurve;
    std::unique_ptr<SilentCurve> silenceCurve;
    std::unique_ptr<cmn::TimeStretchCalculator> calculator;
    float lockFreq0 = 600.0f, lockFreq1 = 1200.0f, lockFreq2 = 12000.0f;
    size_t baseWindowSize = 2048;
    float rateMultiple = 1.0f;
    std::vector<float> detectionSpectrum, prevDetectionSpectrum;
    // At a transient only the bins that rose take the analysis phases; a partial that goes on keeps its own, or the
    // reset frame cancels the stretched frames it overlaps wherever the two phases disagree.
    std::vector<char> risenBins;
    bool wholeReset = false;

    // An attack found before the frames' centres reach it: until one does, the frames are cut off where it begins,
    // so that it is first heard from the frame centred on it, where the play head puts it.
    struct PendingAttack
    {
        size_t offset; // from the current frame's first sample
        int framesToStrike;
        double shift; // output samples that land the striking frame on the play head
        bool struck;  // kept at the input hop while in the window, not just a reset
    };
    std::optional<PendingAttack> pendingAttack;
    size_t keptSamples = 0; // of the current frame; the rest is zeroed
    std::vector<float> cutFade;

    std::vector<size_t> consumed; // per channel, within one feed
};

} // namespace tmstr
