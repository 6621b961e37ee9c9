#include "models/tubepreamp/KnobFollower.h"
#include "models/tubepreamp/PreampCircuits.h"
#include "models/tubepreamp/VyrTubePreamp.h"

namespace vyr
{
namespace
{

using namespace circuit;

// clang-format off
//                               stage 1: bias, plate              stage 2                           stage 3                              coupling
constexpr TubeType type12AX7  { {{ { 1.581656, 191.42014814814814 }, { 1.204285, 169.71433333333334 }, { 0.840703, 147.47524390243905 } }}, 0.025,
                                VyrVacuumTube::Variant::grid250k };
constexpr TubeType type12AU7  { {{ { 3.718962, 112.26066666666668 }, { 2.314844,  95.67706666666666 }, { 1.356567,  84.565 } }} };
constexpr TubeType hot12AU7   { {{ { 1.25724,   83.43555555555557 }, { 0.776162,  78.25586666666666 }, { 0.445487,  75.67231707317073 } }}, 0.1 };
constexpr TubeType type12AT7  { {{ { 2.617753, 153.04618518518518 }, { 1.887332, 124.17786666666666 }, { 1.256962,  96.7119512195122 } }} };
constexpr TubeType type6DJ8   { {{ { 1.863946,  60.96496296296296 }, { 1.271609,  45.22606666666667 }, { 0.797043,  32.799634146341475 } }}, 0.05 };
constexpr TubeType type6C16   { {{ { 2.921806, 141.78496296296294 }, { 2.097743, 110.15046666666666 }, { 1.378742,  81.86073170731709 } }} };
constexpr TubeType type6V6    { {{ { 2.29615,  164.9574074074074  }, { 1.675587, 138.2942 },           { 1.130462, 112.13878048780487 } }} };
// clang-format on

/** A loop oscillates once feedback x coupling x the table's slope reaches 1, so a hotter coupling gets less feedback.
 */
constexpr double usualFeedback = 0.6, feedback6DJ8 = 0.3, feedback12AU7 = 0.15;

/** Smooths the ramp of a gain once more, over a thousand samples. It starts from 0, so a new circuit fades in. */
double settle (double current, double target) noexcept
{
    return 0.999 * current + 0.001 * target;
}

} // namespace

/** The stage that plays one tube circuit under the preamp's knobs. */
template <typename Layout>
class VyrTubePreamp::PreampSchematic final : public Dsp
{
public:
    static std::shared_ptr<Dsp> create (VyrTubePreamp& preamp, const Design& design)
    {
        auto stage = std::make_shared<PreampSchematic> (preamp, design);
        return stage->firstTube != nullptr && stage->laterTube != nullptr ? stage : nullptr;
    }

    PreampSchematic (VyrTubePreamp& preamp, const Design& values)
        : Dsp (preamp),
          design (values),
          firstTube (VyrVacuumTube::load (VyrVacuumTube::Variant::grid68k)),
          laterTube (VyrVacuumTube::load (values.type.laterStages)),
          driveKnob (preamp.knobs[drive]),
          stageGainKnob (preamp.knobs[stageGain]),
          levelKnob (preamp.knobs[Row::level]),
          wetKnob (preamp.knobs[wetDry])
    {
    }

    void prepare (double rate, int) override
    {
        for (auto* knob : { &driveKnob, &stageGainKnob, &levelKnob, &wetKnob })
            knob->reset (rate);

        controls = {};
        layout.emplace (Kit { design, *firstTube, *laterTube, limitDesignRate (rate) });
        layout->distortion.setDrive (driveKnob.getNextValue());
    }

    void process (const juce::MidiBuffer&, const float* input, float* result, int numSamples) override
    {
        const auto driveMoves = driveKnob.update();

        for (auto* knob : { &stageGainKnob, &levelKnob, &wetKnob })
            knob->update();

        for (int i = 0; i < numSamples; ++i)
        {
            if (driveMoves)
                layout->distortion.setDrive (driveKnob.getNextValue());

            controls = { settle (controls.stageGain, stageGainKnob.getNextValue()),
                         settle (controls.level, levelKnob.getNextValue()),
                         settle (controls.wet, wetKnob.getNextValue()) };

            result[i] = static_cast<float> (layout->process (input[i], controls));
        }
    }

private:
    const Design design;
    const SharedTube firstTube, laterTube;
    KnobFollower driveKnob, stageGainKnob, levelKnob, wetKnob;
    Controls controls;
    std::optional<Layout> layout;
};

std::shared_ptr<VyrEffectDspChain::Dsp> VyrTubePreamp::createSchematic (int index)
{
    struct Schematic
    {
        std::shared_ptr<Dsp> (*create) (VyrTubePreamp&, const Design&);
        Design design;
    };

    // clang-format off
    static constexpr Schematic schematics[numSchematics] {
        //                                                    gain  feedback
        { PreampSchematic<SingleEnded>::create,    { type12AX7 } },                      // Pre_12ax7
        { PreampSchematic<SingleEnded>::create,    { type12AU7, 2.0 } },                 // Pre_12AU7
        { PreampSchematic<SingleEnded>::create,    { type12AT7 } },                      // Pre_12AT7
        { PreampSchematic<ParallelOutput>::create, { type6DJ8 } },                       // Pre_6DJ8
        { PreampSchematic<SingleEnded>::create,    { type6C16 } },                       // Pre_6C16
        { PreampSchematic<Resonant>::create,       { type6V6,   0.77 } },                // Pre_6V6
        { PreampSchematic<Feedback>::create,       { type12AX7, 1.0, usualFeedback } },  // Pre_12ax7_feedback
        { PreampSchematic<Feedback>::create,       { hot12AU7,  1.0, feedback12AU7 } },  // Pre_12AU7_feedback
        { PreampSchematic<Feedback>::create,       { type12AT7, 1.0, usualFeedback } },  // Pre_12AT7_feedback
        { PreampSchematic<Feedback>::create,       { type6DJ8,  1.0, feedback6DJ8 } },   // Pre_6DJ8_feedback
        { PreampSchematic<Master>::create,         { type12AX7 } },                      // Pre_pre_12ax7_master_6V6
        { PreampSchematic<Master>::create,         { hot12AU7 } },                       // Pre_pre_12AU7_master_6V6
        { PreampSchematic<Master>::create,         { type12AT7 } },                      // Pre_pre_12AT7_master_6V6
        { PreampSchematic<Master>::create,         { type6DJ8 } },                       // Pre_pre_6DJ8_master_6V6
        { PreampSchematic<PushPull>::create,       { type12AX7, 1.0, usualFeedback } },  // Pre_pre_12ax7_push_pull_6V6
        { PreampSchematic<PushPull>::create,       { hot12AU7,  2.0, feedback12AU7 } },  // Pre_pre_12AU7_push_pull_6V6
        { PreampSchematic<PushPull>::create,       { type12AT7, 1.0, usualFeedback } },  // Pre_pre_12AT7_push_pull_6V6
        { PreampSchematic<PushPull>::create,       { type6DJ8,  1.0, feedback6DJ8 } },   // Pre_pre_6DJ8_push_pull_6V6
    };
    // clang-format on

    if (index < 1 || index > numSchematics)
        return nullptr;

    const auto& chosen = schematics[index - 1];
    return chosen.create (*this, chosen.design);
}

} // namespace vyr
