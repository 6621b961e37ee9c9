// The controller mappings, as the program reads them from its settings file.
#include "base/SettingsFile.h"
#include "engine/VyrMidiCtrlMappingSet.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    fuzz::prepare();

    const auto file = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("fuzz.settings");
    file.replaceWithData (data, size);
    const auto stored = cmn::SettingsFile (file).getXmlValue (vyr::VyrMidiCtrlMappingSet::settingsKey);

    if (stored == nullptr)
        return 0;

    vyr::VyrMidiCtrlMappingSet mappings ([] (int commandId) { return commandId > 0 && commandId < 0x10000; });

    if (! mappings.fromXml (*stored))
        return 0;

    // What was taken is stored and read back alike.
    vyr::VyrMidiCtrlMappingSet again ([] (int) { return true; });

    if (! again.fromXml (*mappings.toXml()) || ! again.toXml()->isEquivalentTo (mappings.toXml().get(), false))
        abort();

    for (int channel = 1; channel <= 16; channel += 5)
        for (int number = 0; number < 128; number += 31)
            mappings.findMapping (juce::MidiMessage::controllerEvent (channel, number, 127));

    return 0;
}
