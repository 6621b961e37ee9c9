#pragma once

#include "model/PresetFile.h"
#include "model/VyrEffectFactory.h"

#include <string>

/** Building blocks for presets, from the real catalogue. The program must link vorda_model. */
namespace test
{

/** One catalogue for the whole program, with no favourites, impulses or cells. */
inline const vyr::VyrEffectFactory& getCatalogue()
{
    static const vyr::VyrEffectFactory factory ({});
    return factory;
}

/** The steps go to the first parameters in order; the rest keep their defaults. */
inline std::shared_ptr<vyr::VyrEffectInfo> makeEffect (vyr::EffectTypeId typeId, std::initializer_list<int> steps = {})
{
    auto effect = getCatalogue().createEffectInfo (typeId);

    for (int position = 0; const auto step : steps)
        effect->setParamValue (position++, step);

    return effect;
}

inline std::shared_ptr<vyr::VyrEffectInfo> makeSplitter (vyr::EffectList branchA, vyr::EffectList branchB,
                                                         std::initializer_list<int> steps = {})
{
    auto splitter = makeEffect (vyr::EffectTypeId::splitter2, steps);
    splitter->getBranches()[0] = std::move (branchA);
    splitter->getBranches()[1] = std::move (branchB);
    return splitter;
}

inline vyr::SharedMemBlock makeBlock (const juce::String& name, std::string_view bytes = "some bytes")
{
    return std::make_shared<vyr::VyrNamedMemBlock> (name, juce::MemoryBlock (bytes.data(), bytes.size()));
}

inline std::shared_ptr<vyr::VyrEffectInfo> makeImpulseLoader (vyr::SharedMemBlock impulse)
{
    auto loader = makeEffect (vyr::EffectTypeId::impulseResponse);
    loader->getParam (0)->setData (std::move (impulse));
    return loader;
}

inline std::shared_ptr<vyr::VyrPresetData> makePreset (vyr::EffectList effects)
{
    auto preset = vyr::VyrPresetData::createEmpty();
    preset->getEffects().items = std::move (effects);
    return preset;
}

/** Some of everything that a preset can hold. Flattened, its effects are: drive, splitter, amplifier, splitter,
    impulse loader, booster, reverb, delay. */
inline std::shared_ptr<vyr::VyrPresetData> makeRichPreset()
{
    using enum vyr::EffectTypeId;
    using enum vyr::AssignmentList;

    const auto drive = makeEffect (driveTubeOd, { 1, 2, 3 });
    drive->setOn (false);
    drive->setAssignment (controller, vyr::VyrEffectInfo::onOffPosition, 7, 0.0, 1.0);

    const auto booster = makeEffect (gain, { 99 });
    booster->setAssignment (automation, 0, 15, 0.25, 0.75);
    booster->setAssignment (controller, 0, 2, 1.0, 0.1);

    const auto inner =
        makeSplitter ({ makeImpulseLoader (makeBlock ("Closed back 4x12")) }, { booster }, { 1, 0, 100 });
    const auto outer = makeSplitter ({ makeEffect (ampComet, { 80 }), inner }, { makeEffect (reverbHall) });

    auto preset = makePreset ({ drive, outer, makeEffect (modDelay, { 2008 }) });
    preset->setName (juce::String::fromUTF8 ("Gr\xc3\xbcn \xf0\x9f\x8e\xb8"));
    preset->setDescription ("Two\nlines");
    preset->setSelection (4);
    preset->setTempoMode (vyr::TempoMode::own);
    preset->setTempo (97);
    return preset;
}

inline std::vector<vyr::EffectTypeId> getTypeIds (const auto& effectsOrFilters)
{
    std::vector<vyr::EffectTypeId> ids;

    for (const auto& item : effectsOrFilters)
        ids.push_back (item->getTypeId());

    return ids;
}

/** The bytes of a preset file with the preset, and with an impulse library when given one; empty if it cannot be
    written. */
inline std::string presetFileBytes (const std::shared_ptr<vyr::VyrPresetData>& preset,
                                    std::vector<vyr::SharedMemBlock> impulses = {})
{
    vyr::PresetFile content;
    content.entries.push_back (vyr::VyrPresetInfo::fillFromDevice (0, *preset));
    content.impulses = std::move (impulses);
    const auto file = juce::File::createTempFile ("kvvrd");
    juce::MemoryBlock bytes;

    if (vyr::writePresetFile (cmn::FileURL (file), content).wasOk())
        file.loadFileAsData (bytes);

    file.deleteFile();
    return std::string (static_cast<const char*> (bytes.getData()), bytes.getSize());
}

} // namespace test
