// Exported presets, patch files and backups, with each entry's preset and each backup impulse.
#include "fuzz/FuzzSupport.h"
#include "model/PresetFile.h"
#include "model/VyrEffectFactory.h"
#include "model/VyrPresetData.h"
#include "models/ImpulseData.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    fuzz::prepare();
    static const vyr::VyrEffectFactory factory ({});

    juce::MemoryInputStream stream (data, size, false);
    vyr::PresetFile content;

    if (vyr::readPresetFile (&stream, content, false, "fuzz.kvvrd_Backup").failed())
        return 0;

    for (const auto& entry : content.entries)
        if (entry.rawData != nullptr)
            vyr::VyrPresetData (factory, *entry.rawData).writeRawData();

    for (const auto& impulse : content.impulses)
        if (impulse != nullptr)
            vyr::ImpulseData::parse (impulse->getData());

    return 0;
}
