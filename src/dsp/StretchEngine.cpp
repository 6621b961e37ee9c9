#include "dsp/StretchEngine.h"
#include "dsp/StretchEngineChannel.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <numbers>
#include <set>

namespace tmstr
{

template <typename T>
Window<T>::Window (Type windowType, int windowSize) : type (windowType),
                                                      size (windowSize),
                                                      values ((size_t) windowSize)
{
    T sum {};

    for (int i = 0; i < size; ++i)
    {
        values[(size_t) i] = T (0.5 - 0.5 * std::cos (2.0 * std::numbers::pi * double (i) / double (size)));
        sum += values[(size_t) i];
    }

    mean = size > 0 ? sum / T (size) : T {};
}

template <typename T>
void Window<T>::apply (T* frame) const noexcept
{
    for (size_t i = 0; i < values.size(); ++i)
        frame[i] *= values[i];
}

template <typename T>
void Window<T>::addScaled (T* destination, T gain) const noexcept
{
    for (size_t i = 0; i < values.size(); ++i)
        destination[i] += gain * values[i];
}

template class Window<float>;

namespace
{
constexpr size_t defaultFftSize = 2048;
constexpr float referenceRate = 48000.0f;
constexpr int fasterFramesPerWindow = 6, unchangedFramesPerWindow = 4, slowerFramesPerWindow = 8;
constexpr size_t smallestOutputHop = 64;
constexpr float longestHopAtReferenceRate = 1024.0f;
constexpr float takeOverWeight = 8.0f;

// When the input is slowed down, the lowest lock frequency rises with the cube of the excess ratio, in Hz.
constexpr float widenedLockFloor = 600.0f, widenedLockSpan = 1200.0f;

// How many neighbours a peak's phase reaches into: below the first lock bin, to the second, to the third, above.
constexpr float reachInBins[] { 0.0f, 1.0f, 3.0f, 8.0f };

/** The three lock frequencies as bins of the transform, widened for a slowed-down input. */
std::array<long, 3> findLockBins (std::array<float, 3> frequencies, float ratio, float fftSize, float rate)
{
    if (ratio > 1.0f)
    {
        const auto excess = ratio - 1.0f;
        const auto widened = std::max (frequencies[0], widenedLockFloor + widenedLockSpan * excess * excess * excess);
        frequencies[1] = frequencies[1] / frequencies[0] * widened;
        frequencies[2] = frequencies[2] / frequencies[0] * widened;
        frequencies[0] = widened;
    }

    const long k0 = std::lrintf (fftSize * frequencies[0] / rate);
    const long k1 = std::max (std::lrintf (fftSize * frequencies[1] / rate), k0);
    const long k2 = std::max (std::lrintf (fftSize * frequencies[2] / rate), k1);
    return { k0, k1, k2 };
}

size_t nextPow2 (size_t x)
{
    return std::bit_ceil (std::max<size_t> (x, 1));
}

float wrapPhase (float d)
{
    constexpr float pi = std::numbers::pi_v<float>, twoPi = 2.0f * pi;
    const float a = d + pi;
    return a - (-twoPi) * std::floor (a / -twoPi) + pi;
}
} // namespace

/** Keeps replaced output buffers until a restart well after they were last used. */
class StretchEngine::ReleaseList
{
public:
    void retire (std::unique_ptr<cmn::RingBuffer> buffer)
    {
        for (auto& slot : slots)
            if (slot.buffer == nullptr)
            {
                slot = { std::move (buffer), now() };
                return;
            }

        overflow.push_back (std::move (buffer));
        lastOverflowClearance = now();
    }

    void cleanUp()
    {
        if (std::none_of (slots.begin(), slots.end(), [] (const Slot& s) { return s.buffer != nullptr; }))
            return;

        const auto time = now();
        bool freed = false;

        for (auto& slot : slots)
            if (slot.buffer != nullptr && time - slot.seconds > timeoutSeconds)
            {
                slot = {};
                freed = true;
            }

        if (freed || time - lastOverflowClearance > timeoutSeconds)
        {
            overflow.clear();
            lastOverflowClearance = time;
        }
    }

private:
    struct Slot
    {
        std::unique_ptr<cmn::RingBuffer> buffer;
        long long seconds = 0;
    };

    static long long now()
    {
        using namespace std::chrono;
        return duration_cast<seconds> (steady_clock::now().time_since_epoch()).count();
    }

    static constexpr long long timeoutSeconds = 10;
    std::array<Slot, 4> slots;
    std::vector<std::unique_ptr<cmn::RingBuffer>> overflow;
    long long lastOverflowClearance = now();
};

StretchEngine::StretchEngine (size_t rate, size_t channelCount, double ratio)
    : sampleRate (rate),
      channels (channelCount),
      timeRatio (ratio),
      releaseList (std::make_unique<ReleaseList>())
{
    rateMultiple = float (sampleRate) / referenceRate;
    baseWindowSize = nextPow2 (size_t (rateMultiple * float (defaultFftSize)));

    computeSizes();

    const std::set<size_t> planned { baseWindowSize, baseWindowSize / 2, baseWindowSize * 2, fftSize };
    for (const auto size : planned)
        windows.emplace (size, std::make_unique<Window<float>> (Window<float>::hann, (int) size));

    analysisWindow = windows.at (analysisWindowSize).get();
    synthesisWindow = windows.at (synthesisWindowSize).get();

    windowProduct.resize (fftSize);
    for (size_t i = 0; i < fftSize; ++i)
        windowProduct[i] = (*analysisWindow)[i] * (*synthesisWindow)[i];

    const size_t length = std::max ({ 2 * fftSize, fftSize, *planned.rbegin() });

    for (size_t c = 0; c < channels; ++c)
    {
        channelStates.push_back (std::make_unique<ChannelState> (length, outputBufferSize, fftSize));
        resetChannel (*channelStates.back());
    }

    // A raised cosine over an eighth of the window: a hard cut through a tone would spread over the whole frame.
    cutFade.resize (fftSize / 8);
    for (size_t i = 0; i < cutFade.size(); ++i)
        cutFade[i] = float (0.5 + 0.5 * std::cos (std::numbers::pi * double (i + 1) / double (cutFade.size() + 1)));

    detectionSpectrum.resize (fftSize / 2 + 1);
    prevDetectionSpectrum.resize (fftSize / 2 + 1);
    risenBins.resize (fftSize / 2 + 1);
    consumed.resize (channels);
    onsetCurve = std::make_unique<CompoundCurve> ((int) sampleRate, (int) fftSize);
    onsetCurve->setType (CompoundCurve::compoundType);
    silenceCurve = std::make_unique<SilentCurve> ((int) sampleRate, (int) fftSize);
    calculator = std::make_unique<cmn::TimeStretchCalculator> (sampleRate, inputHop, true,
                                                               int ((fftSize + inputHop - 1) / inputHop));
}

StretchEngine::~StretchEngine() = default;

void StretchEngine::computeSizes()
{
    if (timeRatio <= 0.0)
        timeRatio = 1.0;

    const double r = timeRatio;
    size_t n = baseWindowSize, hop = 0;

    if (r < 1.0)
    {
        hop = n / fasterFramesPerWindow;
        auto h = size_t (std::floor (double (hop) * r));

        if (h < smallestOutputHop)
        {
            h = std::max<size_t> (h, 1);

            while (n < 4 * baseWindowSize)
            {
                h *= 2;
                hop = size_t (std::lrint (std::ceil (double (h) / r)));
                n = nextPow2 (size_t (std::lrintf (std::ceil (float (hop) * float (fasterFramesPerWindow)))));
                if (h >= smallestOutputHop)
                    break;
            }
        }
    }
    else
    {
        const size_t q = r == 1.0 ? unchangedFramesPerWindow : slowerFramesPerWindow;
        auto h = n / q;
        hop = size_t (double (h) / r);

        while (float (h) > longestHopAtReferenceRate * rateMultiple && hop > 1)
        {
            h /= 2;
            hop = size_t (double (h) / r);
        }

        n = std::max (n, nextPow2 (size_t (std::lrintf (float (h * q)))));
    }

    fftSize = analysisWindowSize = synthesisWindowSize = n;
    inputHop = std::max<size_t> (hop, 1);
    maxProcessSize = std::max (maxProcessSize, n);
    outputBufferSize = 16 * size_t (std::ceil (2.0 * double (maxProcessSize) * std::max (r, 1.0)));
}

void StretchEngine::setMaxProcessSize (size_t size)
{
    if (size <= maxProcessSize)
        return;

    maxProcessSize = size;
    computeSizes();
}

void StretchEngine::resetChannel (ChannelState& state)
{
    state.input->reset();
    state.output->reset();
    std::fill (state.accumulator.begin(), state.accumulator.end(), 0.0f);
    std::fill (state.windowSum.begin(), state.windowSum.end(), 0.0f);
    state.windowSum[0] = 1.0f;
    state.accumulatorFill = state.prevOutputHop = state.chunkCount = 0;
    state.passThrough = true;
}

void StretchEngine::restart()
{
    releaseList->cleanUp();

    for (auto& state : channelStates)
        resetChannel (*state);

    mode = Mode::fresh;
    onsetCurve->reset();
    std::fill (prevDetectionSpectrum.begin(), prevDetectionSpectrum.end(), 0.0f);
    calculator->reset();
    pendingAttack.reset();
    silentRun = 0;
    computeSizes();
}

void StretchEngine::feed (const float* const* input, size_t frames)
{
    mode = Mode::running;
    std::fill (consumed.begin(), consumed.end(), size_t { 0 });

    for (bool done = false; ! done;)
    {
        done = true;

        for (size_t c = 0; c < channels; ++c)
        {
            auto& buffer = *channelStates[c]->input;
            const auto k = std::min ((size_t) buffer.getNumWritable(), frames - consumed[c]);
            buffer.write (input[c] + consumed[c], (int) k);
            consumed[c] += k;
            done = done && consumed[c] == frames;
        }

        frameStep();
    }
}

int StretchEngine::availableFrames() const noexcept
{
    if (channelStates.empty())
        return 0;

    int frames = channelStates.front()->output->getNumReadable();
    for (const auto& state : channelStates)
        frames = std::min (frames, state->output->getNumReadable());

    return frames;
}

int StretchEngine::read (float* const* output, int count) noexcept
{
    int frames = std::min (count, availableFrames());

    for (size_t c = 0; c < channels; ++c)
        frames = std::min (frames, channelStates[c]->output->read (output[c], frames));

    return frames;
}

bool StretchEngine::frameStep()
{
    for (auto& state : channelStates)
        if ((size_t) state->input->getNumReadable() < fftSize)
            return false;

    for (auto& state : channelStates)
    {
        state->input->peek (state->raw.data(), (int) fftSize);
        state->input->skip ((int) inputHop);
        analyse (*state, fftSize, state->magnitude.data(), state->phase.data());
    }

    // The whole frame finds the attacks; a frame that reaches one before its centre does is rendered without it.
    keptSamples = fftSize;
    const auto hops = chooseHops();

    for (auto& state : channelStates)
    {
        if (keptSamples < fftSize)
            analyse (*state, keptSamples, state->keptMagnitude.data(), state->keptPhase.data());

        render (*state, hops);
        ++state->chunkCount;
    }

    wholeReset = false;

    return true;
}

void StretchEngine::analyse (ChannelState& state, size_t kept, float* magnitude, float* phase)
{
    const size_t half = fftSize / 2;
    std::copy_n (state.raw.begin(), kept, state.frame.begin());
    std::fill (state.frame.begin() + (long) kept, state.frame.begin() + (long) fftSize, 0.0f);
    if (kept < fftSize)
        fadeBefore (state.frame.data(), kept);
    analysisWindow->apply (state.frame.data());

    for (size_t i = 0; i < half; ++i)
    {
        state.fftBuffer[i] = state.frame[i + half];
        state.fftBuffer[i + half] = state.frame[i];
    }

    state.fft.forwardPolar (state.fftBuffer.data(), magnitude, phase);
}

StretchEngine::Hops StretchEngine::chooseHops()
{
    Hops hops { inputHop, inputHop, false };
    auto& first = *channelStates.front();
    const size_t bins = fftSize / 2 + 1;

    for (const auto& state : channelStates)
        if (state->chunkCount != first.chunkCount)
            return hops;

    std::copy_n (first.magnitude.begin(), bins, detectionSpectrum.begin());
    for (size_t c = 1; c < channels; ++c)
        for (size_t b = 0; b < bins; ++b)
            detectionSpectrum[b] += channelStates[c]->magnitude[b];

    const float df = onsetCurve->process (detectionSpectrum.data(), (int) inputHop);
    const bool silent = silenceCurve->process (detectionSpectrum.data(), (int) inputHop) > 0.0f;

    // While a transient passes through the window its frames keep the input's spacing, and every bin that rises
    // above what it held before the transient takes the analysis phase as the attack reaches it.
    const bool passing = calculator->isPassingTransient();
    int hop = chooseHop (df);
    if (hop < 0 || passing)
    {
        hops.reset = true;
        hop = std::abs (hop);
        markRisenBins();
    }

    hops.outputHop = (size_t) hop;
    hops.phaseHop = first.prevOutputHop != 0 ? first.prevOutputHop : (size_t) hop;
    first.prevOutputHop = hops.outputHop;

    silentRun = silent ? silentRun + 1 : 0;
    if ((size_t) silentRun >= fftSize / inputHop)
    {
        hops.reset = true;
        wholeReset = true;
    }

    if (! calculator->isPassingTransient() && ! pendingAttack)
        std::copy (detectionSpectrum.begin(), detectionSpectrum.end(), prevDetectionSpectrum.begin());

    return hops;
}

void StretchEngine::markRisenBins()
{
    // The percussive curve's test: a rise of 3 dB, or something where there was next to nothing.
    static const float riseThreshold = std::pow (10.0f, 0.15f);
    const float loudest = *std::max_element (detectionSpectrum.begin(), detectionSpectrum.end());
    const float floor = std::max (1.0e-8f, loudest * 1.0e-5f);
    wholeReset = true;

    for (size_t b = 0; b < detectionSpectrum.size(); ++b)
    {
        const float m = detectionSpectrum[b], previous = prevDetectionSpectrum[b];
        risenBins[b] = previous <= floor || m >= previous * riseThreshold;
        wholeReset = wholeReset && risenBins[b];
    }
}

void StretchEngine::render (ChannelState& state, const Hops& hops)
{
    advancePhases (state, hops.phaseHop, hops.reset);

    if (keptSamples < fftSize)
        turnKeptFrame (state);

    resynthesise (state, keptSamples);

    const auto writable = (size_t) state.output->getNumWritable();
    if (writable < hops.outputHop)
    {
        auto grown = state.output->copyWithCapacity (state.output->getCapacity() + int (hops.outputHop - writable));
        std::swap (grown, state.output);
        releaseList->retire (std::move (grown));
    }

    emit (state, hops.outputHop);
}

void StretchEngine::advancePhases (ChannelState& state, size_t phaseHop, bool reset)
{
    const auto n = float (fftSize);
    const auto [k0, k1, k2] =
        findLockBins ({ lockFreq0, lockFreq1, lockFreq2 }, float (timeRatio), n, float (sampleRate));
    // Copies, since the clang that builds the fuzz targets cannot capture a structured binding.
    const auto reach = [first = k0, second = k1, third = k2] (long i) {
        return reachInBins[i <= first ? 0 : i <= second ? 1 : i <= third ? 2 : 3];
    };

    const long top = long (fftSize / 2);
    const auto hop = float (inputHop), p = float (phaseHop);
    float run = 0.0f, prevChange = 0.0f;
    bool prevUp = false;

    for (long i = top; i >= 0; --i)
    {
        const auto b = size_t (i);
        float out;

        if (reset && (wholeReset || risenBins[b]))
        {
            out = state.phase[b];
            state.phaseError[b] = 0.0f;
            run = 0.0f;
        }
        else
        {
            const float omega = 2.0f * std::numbers::pi_v<float> * hop * float (i) / n;
            const float e = wrapPhase (state.phase[b] - (state.prevPhase[b] + omega));
            const bool up = e > state.phaseError[b];
            const float change = std::abs (e - state.phaseError[b]);
            const float advance = (omega + e) / hop * p;

            if (run < reach (i) && i != top && change > prevChange && up == prevUp)
            {
                const float offset = state.lastOutPhase[b + 1] - state.prevPhase[b + 1];
                out = state.phase[b] + (offset * (takeOverWeight - run) + advance * run) / takeOverWeight;
                run += 1.0f;
            }
            else
            {
                out = state.lastOutPhase[b] + advance;
                run = 0.0f;
            }

            prevChange = change;
            prevUp = up;
            state.phaseError[b] = e;
        }

        state.prevPhase[b] = state.phase[b];
        state.phase[b] = out;
        state.lastOutPhase[b] = out;
    }

    state.passThrough = (reset && wholeReset) || (state.passThrough && phaseHop == inputHop);
}

void StretchEngine::resynthesise (ChannelState& state, size_t kept)
{
    const size_t half = fftSize / 2;

    if (! state.passThrough)
    {
        const float scale = 1.0f / float (fftSize);
        for (size_t b = 0; b <= half; ++b)
            state.magnitude[b] *= scale;

        state.fft.inversePolar (state.magnitude.data(), state.phase.data(), state.fftBuffer.data());

        for (size_t i = 0; i < half; ++i)
        {
            state.frame[i] = state.fftBuffer[i + half];
            state.frame[i + half] = state.fftBuffer[i];
        }
    }

    synthesisWindow->apply (state.frame.data());
    if (kept < fftSize)
    {
        // Whatever the new phases spread past the cut would sound before the attack that follows it.
        std::fill (state.frame.begin() + (long) kept, state.frame.begin() + (long) fftSize, 0.0f);
        fadeBefore (state.frame.data(), kept);
    }

    for (size_t i = 0; i < fftSize; ++i)
        state.accumulator[i] += state.frame[i];

    state.accumulatorFill = fftSize;

    // The weight each sample got is the product of the two windows; divided by their sum, the output keeps the
    // input's level even where the frames' spacing changes, around a transient and while its drift is paid back.
    for (size_t i = 0; i < fftSize; ++i)
        state.windowSum[i] += windowProduct[i];

    if (kept < fftSize)
    {
        // Faded once before the analysis and once after the synthesis, as the two windows weigh a sample.
        const auto from = kept - cutFade.size();
        for (size_t i = 0; i < cutFade.size(); ++i)
            state.windowSum[from + i] -= windowProduct[from + i] * (1.0f - cutFade[i] * cutFade[i]);
        for (size_t i = kept; i < fftSize; ++i)
            state.windowSum[i] -= windowProduct[i];
    }
}

void StretchEngine::emit (ChannelState& state, size_t hop)
{
    hop = std::min (hop, fftSize);

    // Where only the far tails of the windows reach, as at the start, or after a frame cut off before an attack, the
    // weight tells little of what the new phases spread there: it is not divided by less than a tenth, some 3 % of
    // the weight the overlapping frames give everywhere else.
    constexpr float leastWeight = 0.1f;
    for (size_t i = 0; i < hop; ++i)
        state.accumulator[i] /= std::max (state.windowSum[i], leastWeight);

    state.output->write (state.accumulator.data(), (int) hop);

    const auto shiftLeft = [&] (std::vector<float>& values)
    {
        std::copy (values.begin() + (long) hop, values.begin() + (long) fftSize, values.begin());
        std::fill (values.begin() + (long) (fftSize - hop), values.begin() + (long) fftSize, 0.0f);
    };
    shiftLeft (state.accumulator);
    shiftLeft (state.windowSum);

    state.accumulatorFill = hop < state.accumulatorFill ? state.accumulatorFill - hop : 0;
}

} // namespace tmstr
