#pragma once

#include "models/AmpToneStackModel.h"
#include "models/ParameterRamp.h"
#include "models/amps/BandToneStack.h"
#include "models/amps/ClipperBank.h"
#include "models/amps/HalfBandOversampler.h"
#include "models/amps/MeanClip.h"
#include "models/amps/PowerStage.h"
#include "models/amps/SectionWave.h"

#include <juce_dsp/juce_dsp.h>

namespace vyr
{

/** The signal path of an amplifier head, from its input to its level knob. Every stage stops at full scale.

    The preamp clipper runs at four times the rate between two half-band filters, so that the images and folds of its
    own short filters lie far above the audio band, where the half-band filters take them away. A steep low-pass before
    the power stage takes what the clipper leaves at the very top of the band, which the power stage's curve would mix
    with the note into folds all over the band; where the head's data gives the power stage's own low-pass a corner,
    the power stage keeps the rest of the band up to 16 kHz. All that
    follows the power stage runs at twice the rate between half-band filters, so that the edges its clips make fold
    back less. Its filters are designed for the raised rate, its first clip takes the mean over the blends of three
    values, and its last clip, which the output knob may drive hard, runs at twice that rate again.

    process() runs on the audio thread, while one other thread may turn the knobs and set the voicing.
*/
class AmpCore
{
public:
    /** The rate of the stages after the power stage, as a multiple of the head's. */
    static constexpr int outputRateFactor = 2;

    /** The rate that the preamp clipper's own fourfold filters work from, as a multiple of the head's. */
    static constexpr size_t clipperRateFactor = 4;

    /** The settings that are not on a head's panel. They take effect with the next block, without a ramp. */
    struct Voicing
    {
        enum class ToneStackPosition
        {
            beforeClipper,
            afterClipper
        };

        double lowCutPole = 0.0;
        BiquadCoeffs inputHighPass;
        std::array<BiquadCoeffs, 2> preVoicing;
        ToneStackPosition toneStackPosition {};
        double clipperGain = 0.0;
        BiquadCoeffs powerHighPass;
        PowerStage::Settings power;
        BiquadCoeffs powerShelf; // this and the rest at outputRateFactor times the rate
        double outputGain = 0.0;
        std::array<BiquadCoeffs, 4> postVoicing;
        BiquadCoeffs presenceShelf;
    };

    struct Knobs
    {
        std::atomic<float> drive {}, master {}; // gains, which the core follows exponentially
        ParameterRamp bass, middle, treble;     // positions
        ParameterRamp output, presence, level;  // gains
    };

    /** Drive and master follow their knobs through two stages, each of which closes this fraction of its distance
        with every sample. */
    AmpCore (const AmpHead&, const AmpModelData&, double sampleRate, double knobFollowRate);

    /** While no audio runs. Puts the knobs where they were sent, except the level, which rises from silence. */
    void setSampleRate (double sampleRate) noexcept;

    /** Audio thread. Ends every glide, for a head that has rested while its knobs were turned. */
    void jumpToKnobs() noexcept;

    void setVoicing (const Voicing&) noexcept;

    /** The output may be the input. */
    void process (const float* input, float* output, int numSamples) noexcept;

    Knobs knobs;

private:
    using ToneStack = std::variant<BandToneStack, AmpToneStackModel>;
    using FirstOrder = FilterSection<1, Headroom::clipped>;

    static ToneStack makeToneStack (const AmpHead&, const AmpModelData&, double sampleRate);
    void designPowerLowPass (double sampleRate);

    void takeVoicing() noexcept;
    bool areRampsMoving() noexcept;
    void advanceRamps() noexcept;
    ToneKnobs advanceToneKnobs (int numSamples) noexcept;
    void retuneToneStack (int numSamples) noexcept;
    void rampToneStack (int numSamples) noexcept;

    struct OutputGain
    {
        double gain, limit;
    };

    OutputGain getOutputGain() const noexcept;
    void startGlide (double driveTarget, double masterTarget) noexcept;
    [[gnu::always_inline]] void fillKnobs (const float* input, size_t length, double gain, double limit) noexcept;
    [[gnu::always_inline]] void stepKnobs (const float* input, size_t length, bool rampsMove,
                                           OutputGain& output) noexcept;
    void processClipper (int numSamples) noexcept;
    void processOutputStage (float* output, int numSamples) noexcept;
    [[gnu::always_inline]] void processInput (size_t length) noexcept;
    void processToneStack (Voicing::ToneStackPosition here, size_t length, bool retunes) noexcept;
    void processPowerAmp (size_t length) noexcept;
    template <size_t numVoicingSections>
    [[gnu::always_inline]] void processOutput (std::span<double> raised) noexcept;
    [[gnu::always_inline]] void clipAtThePowerShelf (std::span<double> raised) noexcept;

    juce::SpinLock voicingLock; // which the audio thread only ever tries
    Voicing nextVoicing, voicing;
    std::atomic<bool> hasNextVoicing { false };

    const double followRate;
    double drive = 0.0, master = 0.0, outputKnob = 0.0, presence = 0.0;

    /** Where drive and master are on their way: each follows in two stages, so that its slope does not jump where
        the knob steps. */
    double smoothedDrive = 0.0, smoothedMaster = 0.0;
    /** What the two stages follow: a straight line to each new step of the knobs, over the samples since the step
        before, but never longer than longestGlide (46 ms at the head's rate). */
    static constexpr size_t longestGlide = 2048;
    double heardDrive = 0.0, heardMaster = 0.0, lastDriveTarget = 0.0, lastMasterTarget = 0.0, driveStep = 0.0,
           masterStep = 0.0;
    size_t glideLeft = 0, samplesSinceMove = 0;
    /** Whether the last step of the two stages left both where they were, so that the steps after it would too. */
    bool drivesAtRest = false;

    double lowBand = 0.0;
    SectionWave<SectionOutput::clipped> inputSections; // the input's high-pass, then the voicing sections in use
    size_t inputSectionsUsed = 1;
    ToneStack toneStack;
    ClipperBank clipperBank;
    const bool clipsAtOnce; // only where the processor runs the wider form

    /** The stretch of samples that goes through the raised rates at once, and the knobs' values for each. A block of
        the usual length goes through in one piece, so that each stage takes its memories in and out once a block. */
    static constexpr int pieceLength = 64;
    static constexpr size_t toneStepLength = 16;
    static_assert (pieceLength % toneStepLength == 0, "the tone stack's steps stay where they are in a block");

    QuadrupleOversampler<double, OversamplingQuality::maximum> clipperRate;
    static_assert (decltype (clipperRate)::factor == clipperRateFactor);
    static_assert (pieceLength <= decltype (clipperRate)::maxBlockLength);
    HalfBandOversampler<double> outputRate;
    static_assert (pieceLength <= decltype (outputRate)::maxBlockLength);
    HalfBandOversampler<double, 0, OversamplingQuality::usual, outputRateFactor * pieceLength> lastClipRate;

    std::array<double, pieceLength> piece, drives, clipperGains, masters, outputGains, shelfLimits, presences;
    const bool skipsPowerHighPass;
    FirstOrder powerHighPass;
    SectionWave<SectionOutput::plain> powerLowPass;
    PowerStage powerStage;
    FilterSection<1> powerShelf;
    SectionWave<SectionOutput::clipped> postVoicing;
    size_t postVoicingUsed = 0;
    FirstOrder presenceShelf;

    TriangleMeanClip inputClip;
    std::array<double, 2> liftedTopInputs {};
    MeanClip outputClip;
};

} // namespace vyr
