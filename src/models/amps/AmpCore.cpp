#include "models/amps/AmpCore.h"

#include "dsp/WideVectors.h"

#include <cstring>

namespace vyr
{
namespace
{

// The voicing filters work below full scale, which leaves them room to boost.
constexpr double preVoicingHeadroom = 2.0;
constexpr double postVoicingHeadroom = 4.0;
constexpr double powerMakeUp = 2.0;
constexpr double outputTrim = 0.70794576; // -3 dB

/** Where the low-pass before the power stage passes the band, and where it stops, as shares of the rate: 15.4 and
    18.1 kHz at the head's rate. */
constexpr double powerLowPassPassShare = 0.35, powerLowPassStopShare = 0.41, powerLowPassStopDb = -70.0;
constexpr size_t powerLowPassSections = 4;

/** Gives back the top that the power shelf's clip takes where it does not clip, with its mean of three values rather
    than MeanClip's two: with it, the pair is within 0.05 dB of a mean of two up to an eighth of the raised rate, and
    0.6 dB short at 16 kHz. It also gives back the voicing's headroom. The last clip, after it, takes whatever its
    edges overshoot. */
double liftTop (double x, std::array<double, 2>& older) noexcept
{
    constexpr auto middle = 1.5 * postVoicingHeadroom, sides = 0.25 * postVoicingHeadroom;
    const auto lifted = middle * older[0] - sides * (x + older[1]);
    older = { x, older[0] };
    return lifted;
}

} // namespace

AmpCore::AmpCore (const AmpHead& head, const AmpModelData& data, double sampleRate, double knobFollowRate)
    : followRate (knobFollowRate),
      toneStack (makeToneStack (head, data, sampleRate)),
      clipperBank (data.clipperInput, data.clipperMix),
      clipsAtOnce (runsWideVectors()),
      skipsPowerHighPass (data.skipsPowerHighPass),
      powerStage (data.powerStage, data.powerStageCorner, sampleRate)
{
    designPowerLowPass (sampleRate);
}

void AmpCore::designPowerLowPass (double sampleRate)
{
    // Elliptic, so that it is steep with few sections.
    const auto sections = juce::dsp::FilterDesign<double>::designIIRLowpassHighOrderEllipticMethod (
        powerLowPassPassShare * sampleRate, sampleRate, powerLowPassStopShare - powerLowPassPassShare, -0.1,
        powerLowPassStopDb);
    jassert (sections.size() == static_cast<int> (powerLowPassSections));

    for (int i = 0; i < std::min (sections.size(), static_cast<int> (powerLowPassSections)); ++i)
    {
        const auto& c = sections[i]->coefficients;
        const auto isFirstOrder = c.size() == 3;
        powerLowPass.setCoefficients (
            static_cast<size_t> (i),
            { c[0], c[1], isFirstOrder ? 0.0 : c[2], -c[isFirstOrder ? 2 : 3], isFirstOrder ? 0.0 : -c[4] });
    }
}

AmpCore::ToneStack AmpCore::makeToneStack (const AmpHead& head, const AmpModelData& data, double sampleRate)
{
    if (const auto* table = std::get_if<TableTone> (&head.tone))
        return BandToneStack (*table, data);

    if (const auto* components = std::get_if<ComponentTone> (&head.tone))
        return BandToneStack (*components, sampleRate);

    return AmpToneStackModel (std::get<CircuitTone> (head.tone).circuit, sampleRate);
}

void AmpCore::setSampleRate (double sampleRate) noexcept
{
    if (auto* circuit = std::get_if<AmpToneStackModel> (&toneStack))
        circuit->prepare (sampleRate);

    const auto level = knobs.level.getTargetValue();
    knobs.level.setTargetValue (0.0f);

    for (auto* ramp : { &knobs.bass, &knobs.middle, &knobs.treble, &knobs.output, &knobs.presence, &knobs.level })
        ramp->reset (sampleRate);

    knobs.level.setTargetValue (level);
    advanceRamps();
    retuneToneStack (1);
}

void AmpCore::jumpToKnobs() noexcept
{
    for (auto* ramp : { &knobs.bass, &knobs.middle, &knobs.treble, &knobs.output, &knobs.presence, &knobs.level })
        ramp->skip (std::numeric_limits<int>::max());

    drive = smoothedDrive = heardDrive = lastDriveTarget = knobs.drive;
    master = smoothedMaster = heardMaster = lastMasterTarget = knobs.master;
    glideLeft = 0;
    drivesAtRest = true;
    advanceRamps();
    retuneToneStack (1);
}

void AmpCore::setVoicing (const Voicing& newVoicing) noexcept
{
    const juce::SpinLock::ScopedLockType lock (voicingLock);
    nextVoicing = newVoicing;
    hasNextVoicing = true;
}

void AmpCore::takeVoicing() noexcept
{
    const juce::SpinLock::ScopedTryLockType lock (voicingLock);

    if (! lock.isLocked())
        return;

    voicing = nextVoicing;
    hasNextVoicing = false;

    // The high-pass is of the first order. A voicing section that passes its input unchanged is left out: what
    // reaches it never passes full scale, so its clip would do nothing either.
    const auto& highPass = voicing.inputHighPass;
    inputSections.setCoefficients (0, { highPass.b0, highPass.b1, 0.0, highPass.a1, 0.0 });
    inputSectionsUsed = inputSections.setCoefficients (voicing.preVoicing, 1);
    powerHighPass.setCoefficients (voicing.powerHighPass);
    powerStage.setSettings (voicing.power);
    powerShelf.setCoefficients (voicing.powerShelf);
    postVoicingUsed = postVoicing.setCoefficients (voicing.postVoicing);
    presenceShelf.setCoefficients (voicing.presenceShelf);
}

bool AmpCore::areRampsMoving() noexcept
{
    return knobs.bass.isSmoothing() || knobs.middle.isSmoothing() || knobs.treble.isSmoothing()
           || knobs.output.isSmoothing() || knobs.presence.isSmoothing();
}

void AmpCore::advanceRamps() noexcept
{
    outputKnob = knobs.output.getNextValue();
    presence = knobs.presence.getNextValue();
}

ToneKnobs AmpCore::advanceToneKnobs (int numSamples) noexcept
{
    return { knobs.bass.skip (numSamples), knobs.middle.skip (numSamples), knobs.treble.skip (numSamples) };
}

void AmpCore::retuneToneStack (int numSamples) noexcept
{
    std::visit ([tone = advanceToneKnobs (numSamples)] (auto& stack) { stack.setKnobs (tone); }, toneStack);
}

/** Retunes the tone stack to where its knobs will be at the end of a piece. A circuit's coefficients go there in a
    straight line, sample by sample: had they stepped once a piece, the drive around the stack would spread the steps
    far from the note's harmonics, up to a roar as loud as the note where the treble sweeps a high-gain head. The
    bands' gains may step. */
void AmpCore::rampToneStack (int numSamples) noexcept
{
    std::visit (
        [tone = advanceToneKnobs (numSamples), numSamples]<typename Stack> (Stack& stack)
        {
            if constexpr (std::is_same_v<Stack, AmpToneStackModel>)
                stack.rampToKnobs (tone, numSamples);
            else
                stack.setKnobs (tone);
        },
        toneStack);
}

/** The input of a piece, in place, through the high-pass and the voicing sections. The less drive, the more of the
    low band is taken away before them, as by the bright capacitor across a gain knob; that runs beside the sections'
    wavefront, as it takes each sample in. */
inline void AmpCore::processInput (size_t length) noexcept
{
    const auto pole = voicing.lowCutPole;
    auto low = lowBand;
    size_t taken = 0;

    const auto thin = [&](double x) __attribute__ ((always_inline))
    {
        low = clipToUnity ((1.0 - pole) * x + pole * low);
        return clipToUnity ((x - (1.0 - drives[taken++]) * low) / preVoicingHeadroom);
    };
    const auto restore = [](double x) __attribute__ ((always_inline))
    {
        return clipToUnity (preVoicingHeadroom * x);
    };

    const auto samples = std::span (piece).first (length);

    // clang-format off
    switch (inputSectionsUsed)
    {
        case 1:  inputSections.process<1> (samples, thin, restore); break;
        case 2:  inputSections.process<2> (samples, thin, restore); break;
        default: inputSections.process<3> (samples, thin, restore); break;
    }
    // clang-format on

    lowBand = low;
}

VORDA_WIDE_VECTORS void AmpCore::processPowerAmp (size_t length) noexcept
{
    const auto samples = std::span (piece).first (length);

    if (! skipsPowerHighPass)
    {
        auto highPass = powerHighPass;

        for (auto& x : samples)
            x = highPass.process (x);

        powerHighPass = highPass;
    }

    powerLowPass.process<powerLowPassSections> (samples);
    powerStage.process (samples);
}

inline void AmpCore::clipAtThePowerShelf (std::span<double> raised) noexcept
{
    // The power shelf clips at full scale and the gain after it at full scale again, which is one clip at the lower
    // of the two limits. Four values at a time, which are two of this rate's.
    static_assert (outputRateFactor == 2);
    auto clip = inputClip;
    size_t plain = 0;

    for (; 2 * plain + 4 <= raised.size(); plain += 2)
    {
        const FourValues gains { outputGains[plain], outputGains[plain], outputGains[plain + 1],
                                 outputGains[plain + 1] };
        const FourValues limits { shelfLimits[plain], shelfLimits[plain], shelfLimits[plain + 1],
                                  shelfLimits[plain + 1] };
        const FourValues reciprocals = gains > 1.0 ? gains : 1.0;

        FourValues values;
        std::memcpy (&values, &raised[2 * plain], sizeof (values));
        clip.process (values, limits, reciprocals, gains);
        std::memcpy (&raised[2 * plain], &values, sizeof (values));
    }

    for (; plain < raised.size() / outputRateFactor; ++plain)
    {
        const auto gain = outputGains[plain], limit = shelfLimits[plain], reciprocal = gain > 1.0 ? gain : 1.0;

        for (auto& x : raised.subspan (plain * outputRateFactor, outputRateFactor))
            x = gain * clip.process (x, limit, reciprocal);
    }

    inputClip = clip;
}

/** Up to the last clip, which runs at twice this rate again, with as many voicing sections as are used. */
template <size_t numVoicingSections>
inline void AmpCore::processOutput (std::span<double> raised) noexcept
{
    // On copies, whose memories the compiler may keep out of memory: the block could be theirs, for all it knows.
    auto shelf = powerShelf;

    for (auto& x : raised)
        x = shelf.process (x);

    powerShelf = shelf;
    clipAtThePowerShelf (raised);

    // The presence shelf and the lift take each voiced value as the voicing sections' wavefront hands it on, so
    // that the shelf's recursion runs beside theirs.
    auto lift = presenceShelf;
    auto topInputs = liftedTopInputs;
    size_t done = 0;

    const auto present = [&](double voiced) __attribute__ ((always_inline))
    {
        const auto lifted = clipToUnity (lift.process (voiced) - voiced);
        return liftTop (voiced + presences[done++ / outputRateFactor] * lifted, topInputs);
    };

    if constexpr (numVoicingSections > 0)
        postVoicing.process<numVoicingSections> (raised, present);
    else
        for (auto& x : raised)
            x = present (x);

    presenceShelf = lift;
    liftedTopInputs = topInputs;
}

VORDA_WIDE_VECTORS void AmpCore::processClipper (int numSamples) noexcept
{
    const auto plain = std::span (piece).first (static_cast<size_t> (numSamples));
    const auto raised = clipperRate.processUp (plain);

    // On a copy, whose memories the compiler may keep out of memory: the block could be theirs, for all it knows.
    auto bank = clipperBank;

    // A gain for each sample at the head's rate, which the four raised values of that sample share.
    if (clipsAtOnce)
        for (size_t i = 0; i < plain.size(); ++i)
            for (const auto gain = clipperGains[i]; auto& x : raised.subspan (i * clipperRateFactor, clipperRateFactor))
                x = bank.processAtOnce (x, gain);
    else
        for (size_t i = 0; i < raised.size(); ++i)
            raised[i] = bank.process (raised[i], clipperGains[i / clipperRateFactor]);

    clipperBank = bank;

    // The clipper's last clip is at the raised rate: the half-band filter's ripple around a clipped edge may pass
    // full scale a little, and the stages that follow stop it there.
    clipperRate.processDown (plain);
}

VORDA_WIDE_VECTORS void AmpCore::processOutputStage (float* output, int numSamples) noexcept
{
    const auto plain = std::span (piece).first (static_cast<size_t> (numSamples));
    const auto raised = outputRate.processUp (plain);

    // One loop for each number of voicing sections, so that each knows its own; each is built into both forms of
    // this function, which a lambda around them would not be.
    static_assert (decltype (postVoicing)::maxSections == 4);

    // clang-format off
    switch (postVoicingUsed)
    {
        case 0:  processOutput<0> (raised); break;
        case 1:  processOutput<1> (raised); break;
        case 2:  processOutput<2> (raised); break;
        case 3:  processOutput<3> (raised); break;
        default: processOutput<4> (raised); break;
    }
    // clang-format on

    // The output knob drives the last clip hard in some heads, and its corners, at twice this rate, would still fold
    // back above the note.
    auto clip = outputClip;
    clip.process (lastClipRate.processUp (raised));
    outputClip = clip;

    lastClipRate.processDown (raised);
    outputRate.processDown (plain);
    std::ranges::transform (plain, output, [] (double x) { return static_cast<float> (outputTrim * x); });
}

/** Runs the tone stack over the piece, if it sits here. While its knobs move, it is retuned every toneStepLength
    samples, to where its knobs will be at the end of those: its steps are then too small to hear, also where the head
    keeps the top of the band, and a design for every sample would cost more than the head itself. */
VORDA_WIDE_VECTORS void AmpCore::processToneStack (Voicing::ToneStackPosition here, size_t length,
                                                   bool retunes) noexcept
{
    if (voicing.toneStackPosition != here)
        return;

    // Not through std::visit, which would not be built into both forms of this function.
    const auto run = [this](size_t start, size_t step) __attribute__ ((always_inline))
    {
        const auto samples = std::span (piece).subspan (start, step);

        if (auto* circuit = std::get_if<AmpToneStackModel> (&toneStack))
            circuit->process (samples);
        else
            std::get_if<BandToneStack> (&toneStack)->process (samples);
    };

    if (! retunes)
        return run (0, length);

    for (size_t start = 0; start < length; start += toneStepLength)
    {
        const auto step = std::min (toneStepLength, length - start);
        rampToneStack (static_cast<int> (step));
        run (start, step);
    }
}

/** A piece's input and knobs where drive and master have come to rest and no other knob moves: the values that the
    steps of process() would give at every sample. */
inline void AmpCore::fillKnobs (const float* input, size_t length, double gain, double limit) noexcept
{
    samplesSinceMove += length;
    std::copy (input, input + length, piece.begin());

    const auto first = [length] (auto& values) { return std::span (values).first (length); };
    std::ranges::fill (first (drives), drive);
    std::ranges::fill (first (clipperGains), drive * voicing.clipperGain);
    std::ranges::fill (first (masters), master);
    std::ranges::fill (first (presences), presence);
    std::ranges::fill (first (outputGains), gain);
    std::ranges::fill (first (shelfLimits), limit);
}

/** The output stage's gain, and the power shelf's limit under it, which move only with the output knob's ramp. */
AmpCore::OutputGain AmpCore::getOutputGain() const noexcept
{
    const auto gain = powerMakeUp * voicing.outputGain * outputKnob / postVoicingHeadroom;
    return { gain, gain > 1.0 ? 1.0 / gain : 1.0 };
}

/** A step of the knobs is reached in a straight line over the time since the step before, so that a knob moved in
    steps, by a host or a controller, moves on without a stair at each. */
void AmpCore::startGlide (double driveTarget, double masterTarget) noexcept
{
    const auto glide = std::clamp<size_t> (samplesSinceMove, 1, longestGlide);
    driveStep = (driveTarget - heardDrive) / static_cast<double> (glide);
    masterStep = (masterTarget - heardMaster) / static_cast<double> (glide);
    glideLeft = glide;
    samplesSinceMove = 0;
    lastDriveTarget = driveTarget;
    lastMasterTarget = masterTarget;
    drivesAtRest = false;
}

/** A piece's input and knobs, sample by sample, while drive and master glide or another knob moves. */
inline void AmpCore::stepKnobs (const float* input, size_t length, bool rampsMove, OutputGain& output) noexcept
{
    for (size_t i = 0; i < length; ++i)
    {
        const auto wasDrive = drive, wasMaster = master, wasSmoothedDrive = smoothedDrive,
                   wasSmoothedMaster = smoothedMaster;

        if (rampsMove)
        {
            advanceRamps();
            output = getOutputGain();
        }

        ++samplesSinceMove;

        if (glideLeft > 0)
        {
            heardDrive += driveStep;
            heardMaster += masterStep;

            if (--glideLeft == 0)
            {
                heardDrive = lastDriveTarget;
                heardMaster = lastMasterTarget;
            }
        }

        smoothedDrive += followRate * (heardDrive - smoothedDrive);
        smoothedMaster += followRate * (heardMaster - smoothedMaster);
        drive += followRate * (smoothedDrive - drive);
        master += followRate * (smoothedMaster - master);

        piece[i] = input[i];
        drives[i] = drive;
        clipperGains[i] = drive * voicing.clipperGain;
        masters[i] = master;
        presences[i] = presence;

        outputGains[i] = output.gain;
        shelfLimits[i] = output.limit;

        // Once a step leaves the two stages where they were, every step after it does, until the knobs move.
        drivesAtRest = glideLeft == 0 && drive == wasDrive && master == wasMaster && smoothedDrive == wasSmoothedDrive
                       && smoothedMaster == wasSmoothedMaster;
    }
}

VORDA_WIDE_VECTORS void AmpCore::process (const float* input, float* output, int numSamples) noexcept
{
    using enum Voicing::ToneStackPosition;

    if (hasNextVoicing)
        takeVoicing();

    if (const double driveTarget = knobs.drive, masterTarget = knobs.master;
        driveTarget != lastDriveTarget || masterTarget != lastMasterTarget)
        startGlide (driveTarget, masterTarget);

    const auto rampsMove = areRampsMoving();
    auto outputGain = getOutputGain();

    for (int start = 0; start < numSamples; start += pieceLength)
    {
        const auto length = std::min (pieceLength, numSamples - start);
        const auto samples = static_cast<size_t> (length);

        if (drivesAtRest && ! rampsMove)
            fillKnobs (input + start, samples, outputGain.gain, outputGain.limit);
        else
            stepKnobs (input + start, samples, rampsMove, outputGain);

        processInput (samples);

        processToneStack (beforeClipper, samples, rampsMove);

        processClipper (length);

        for (size_t i = 0; i < samples; ++i)
            piece[i] *= masters[i];

        processToneStack (afterClipper, samples, rampsMove);

        processPowerAmp (samples);

        processOutputStage (output + start, length);
    }

    knobs.level.applyGain (output, numSamples);
}

} // namespace vyr
