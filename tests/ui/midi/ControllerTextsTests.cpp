#include "ui/editor/VyrControlledLed.h"
#include "ui/midi/ControllerTexts.h"

#include "support/Presets.h"
#include "support/Screen.h"

#include <gtest/gtest.h>

namespace
{

using vyr::VyrMidiCtrl;

VyrMidiCtrl makeController (int channel, int number, int mode)
{
    return { juce::MidiMessage::controllerEvent (channel, number, 0), (std::uint8_t) mode };
}

TEST (ControllerTexts, NameTheKindInTwoForms)
{
    struct Case
    {
        int mode;
        const char *shortForm, *longForm;
    };

    for (const auto& [mode, shortForm, longForm] : { Case { 0x01, "Kb", "Knob" }, Case { 0x11, "Bt", "Button" },
                                                     Case { 0x21, "Sw", "Switch" }, Case { 0x31, "", "" } })
    {
        EXPECT_EQ (vyr::getMidiCtrlDescription (mode, true), shortForm) << mode;
        EXPECT_EQ (vyr::getMidiCtrlDescription (mode, false), longForm) << mode;
    }
}

TEST (ControllerTexts, ListACommandsControllersInTheirOrder)
{
    vyr::VyrMidiCtrlMappingSet mappings ([] (int) { return true; });
    EXPECT_EQ (vyr::getCommandControllersText (&mappings, 31), "");
    EXPECT_EQ (vyr::getCommandControllersText (nullptr, 31), "");

    mappings.assignController (31, makeController (1, 64, 0x21));
    mappings.assignController (31, makeController (2, 7, 0x01));
    EXPECT_EQ (vyr::getCommandControllersText (&mappings, 31), "ch 1, # 64, Sw; ch 2, # 7, Kb");
}

TEST (ControlledLed, NamesItsControlAndKeepsTheNumberWhenTheEntryGoes)
{
    test::ScopedLook look;
    const auto effect = test::makeEffect (vyr::EffectTypeId::gain, { 50 });
    effect->setAssignment (vyr::AssignmentList::controller, 0, 0, 0.0, 1.0);

    vyr::VyrControlledLed led (effect, 0);
    EXPECT_EQ (led.getLabel(), "C1");
    EXPECT_EQ (led.getTooltip(), "Controller: Control 1");
    EXPECT_EQ (led.getLabelColour (false, false), juce::Colour (0xbf90ee90));
    EXPECT_EQ (led.getLabelColour (true, false).getAlpha(), 0xff);

    effect->removeAssignmentsForKey (vyr::AssignmentList::controller, 0);
    led.updateState();
    EXPECT_EQ (led.getLabel(), "C1");
    EXPECT_EQ (led.getTooltip(), "");

    effect->setAssignment (vyr::AssignmentList::automation, vyr::VyrEffectInfo::onOffPosition, 15, 0.0, 1.0);
    vyr::VyrControlledLed knob (effect, vyr::VyrEffectInfo::onOffPosition, false);
    EXPECT_EQ (knob.getLabel(), "A16");
    EXPECT_EQ (knob.getTooltip(), "") << "the host names its own knobs";
    EXPECT_EQ (knob.getLabelColour (false, true), juce::Colour (0xffffa07a));

    const vyr::VyrControlledLed empty (nullptr, 0);
    EXPECT_EQ (empty.getLabel(), "C");
}

} // namespace
