#include "plugin/VyrAutomationController.h"

#include "base/VyrAudioUtils.h"

namespace vyr
{
namespace
{

static_assert (VyrAutomationController::numKnobs == HostKnobs::numKnobs);

constexpr auto inputLevelId = "in";
constexpr auto outputLevelId = "out";

/** Where several effects share a knob, the last in the chain decides. */
std::map<int, float> readKnobs (const VyrDevice& device)
{
    const juce::ScopedLock lock (device.getPresetLock());
    std::map<int, float> knobs;

    for (const auto& effect : device.getPresetCell (device.getCurrentPresetIndex())->getEffects().getItems (true))
        for (const auto& [knob, value] : effect->getKnobValues())
            if (juce::isPositiveAndBelow (knob, VyrAutomationController::numKnobs))
                knobs[knob] = value;

    return knobs;
}

} // namespace

VyrAutomationController::VyrAutomationController (VyrDeviceManager& owner)
    : processor (owner),
      controller (owner, getAutomationTargets(), *this)
{
    processor.addListener (this);
}

VyrAutomationController::~VyrAutomationController()
{
    processor.removeListener (this);
}

std::vector<cmn::AutomationTarget> VyrAutomationController::getAutomationTargets()
{
    using Parameter = juce::AudioProcessorParameter;

    // The levels need no message thread, so that a render hears them in the block that brings them.
    const auto storeInputLevel = [this] (float value)
    { processor.setInputGain (VyrAudioUtils::sliderToGain (value), false); };
    const auto storeOutputLevel = [this] (float value)
    { processor.setOutputGain (VyrAudioUtils::sliderToGain (value), false); };

    std::vector<cmn::AutomationTarget> targets { { inputLevelId, "Input level", Parameter::inputGain, formatValue,
                                                   storeInputLevel } };

    // So are the knobs, where the chain takes them on the audio thread; the preset follows on the message thread.
    for (int knob = 0; knob < numKnobs; ++knob)
        targets.push_back ({ makeKnobId (knob), makeKnobName (knob), Parameter::genericParameter, formatValue,
                             [this, knob] (float value) { processor.storeHostKnob (knob, value); } });

    targets.push_back ({ outputLevelId, "Output level", Parameter::outputGain, formatValue, storeOutputLevel });
    return targets;
}

int VyrAutomationController::parseKnobIndex (const juce::String& id)
{
    return id.fromFirstOccurrenceOf ("knob", false, false).getIntValue() - 1;
}

juce::String VyrAutomationController::formatValue (float value, int maximumLength)
{
    const juce::String text (value, 3);
    return maximumLength > 0 ? text.substring (0, maximumLength) : text;
}

void VyrAutomationController::automationParameterChanged (const juce::String& id, float value)
{
    // The host's thread has set the level already, and may since have set a newer one than this. Sent back, the
    // level would come to the host as a value of ours, and a later move of the host's to that value would be taken
    // for its echo.
    if (id == inputLevelId || id == outputLevelId)
        processor.notifyGains (this);
    else if (const auto device = processor.getDevice())
    {
        // The count before the value, so that the chain never takes the preset's value for one newer than it is.
        const auto knob = parseKnobIndex (id);
        const auto [count, newest] = processor.readHostKnob (knob);
        device->setKnobValue (knob, juce::isPositiveAndBelow (knob, numKnobs) ? newest : value, this, count);
    }
}

void VyrAutomationController::presetChanged (VyrDeviceManager&, ChangeFlags changes)
{
    constexpr auto knobChanges = ChangeFlag::cellSelected | ChangeFlag::structure | ChangeFlag::onOff
                                 | ChangeFlag::value | ChangeFlag::assignments;

    if ((changes & knobChanges) != 0)
        updateKnobs();

    // The one program is named after the preset that plays.
    if ((changes & (ChangeFlag::cellSelected | ChangeFlag::structure | ChangeFlag::name)) != 0)
        processor.updateHostDisplay (juce::AudioProcessor::ChangeDetails {}.withProgramChanged (true));
}

void VyrAutomationController::updateHost()
{
    updateLevels();
    updateKnobs();
}

std::vector<float> VyrAutomationController::getKnobs() const
{
    std::vector<float> knobs;

    for (int knob = 0; knob < numKnobs; ++knob)
        knobs.push_back (controller.getParameterValue (makeKnobId (knob)));

    // The host may not have heard of the preset's latest values yet.
    if (const auto device = processor.getDevice())
        for (const auto& [knob, value] : readKnobs (*device))
            knobs[static_cast<size_t> (knob)] = std::clamp (value, 0.0f, 1.0f);

    return knobs;
}

void VyrAutomationController::restoreKnobs (std::span<const float> knobs)
{
    for (int knob = 0; knob < std::min (numKnobs, static_cast<int> (knobs.size())); ++knob)
        controller.setParameterValue (makeKnobId (knob), knobs[static_cast<size_t> (knob)]);
}

void VyrAutomationController::updateLevels()
{
    const juce::ScopedLock lock (controller.getRestoreLock());
    controller.setParameterValue (inputLevelId, VyrAudioUtils::gainToSlider (processor.getInputGain()));
    controller.setParameterValue (outputLevelId, VyrAudioUtils::gainToSlider (processor.getOutputGain()));
}

void VyrAutomationController::updateKnobs()
{
    const juce::ScopedLock lock (controller.getRestoreLock());
    if (const auto device = processor.getDevice())
        for (const auto& [knob, value] : readKnobs (*device))
            controller.setParameterValue (makeKnobId (knob), value);
}

} // namespace vyr
