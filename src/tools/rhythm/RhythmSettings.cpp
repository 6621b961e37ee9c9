#include "tools/rhythm/RhythmSettings.h"

#include "base/AppServices.h"
#include "base/SettingsFile.h"

namespace vyr
{

namespace
{
constexpr double minGainDb = -100.0, maxGainDb = 12.0;

std::unique_ptr<cmn::SettingsFile> openFile (const juce::File& file)
{
    return std::make_unique<cmn::SettingsFile> (file);
}

double readDb (const juce::PropertiesFile& file, const char* key, double fallback)
{
    return juce::jlimit (minGainDb, maxGainDb, file.getDoubleValue (key, fallback));
}

float readUnit (const juce::PropertiesFile& file, const char* key, float low, float fallback)
{
    return (float) juce::jlimit ((double) low, 1.0, file.getDoubleValue (key, fallback));
}
} // namespace

int RhythmSettings::roundBeatUnit (int unit) noexcept
{
    for (int power = 32; power > 1; power /= 2)
        if (unit >= power)
            return power;

    return 1;
}

juce::File RhythmSettings::getDefaultFile()
{
    return cmn::AppServices::getSettingsFile ("rhythm", "cfg");
}

RhythmSettings RhythmSettings::load (const juce::File& location)
{
    RhythmSettings settings;

    if (location == juce::File() || ! location.existsAsFile())
        return settings;

    const auto file = openFile (location);
    if (! file->isValidFile() || file->getAllProperties().size() == 0)
        return settings;

    const auto library = VyrRhythmPatterns::getInstance();
    settings.typeId = library->validateTypeId (file->getIntValue ("type.id", VyrRhythmPattern::metronomeType));

    auto& m = settings.metronome;
    m = library->getPattern (
        library->validatePatternId (VyrRhythmPattern::metronomeType, file->getIntValue ("metro.id", m.id)));
    m.tempo = juce::jlimit (30, 320, file->getIntValue ("metro.bpm", m.tempo));
    m.beatsPerBar = juce::jlimit (1, 32, file->getIntValue ("metro.ts.num", 4));
    m.beatUnit = roundBeatUnit (file->getIntValue ("metro.ts.den", 4));
    m.accent = file->getBoolValue ("metro.accent", true);
    m.levelDb = readDb (*file, "metro.gain.db", 0.0);
    m.pan = readUnit (*file, "metro.pan", -1.0f, 0.0f);

    auto& d = settings.drums;
    d = library->getPattern (
        library->validatePatternId (VyrRhythmPattern::drumsType, file->getIntValue ("drums.id", d.id)));
    d.levelDb = readDb (*file, "drums.gain.db", 0.0);
    d.pan = readUnit (*file, "drums.pan", -1.0f, 0.0f);
    d.reverb = readUnit (*file, "drums.reverb", 0.0f, 0.0f);
    d.bassDb = readDb (*file, "drums.bass.db", 0.0);
    d.trebleDb = readDb (*file, "drums.treb.db", 0.0);
    return settings;
}

bool RhythmSettings::save (const juce::File& location) const
{
    if (location == juce::File())
        return false;

    const auto file = openFile (location);
    const auto& m = metronome;
    const auto& d = drums;

    file->setValue ("type.id", typeId);
    file->setValue ("metro.id", m.id);
    file->setValue ("metro.bpm", m.tempo);
    file->setValue ("metro.ts.num", m.beatsPerBar);
    file->setValue ("metro.ts.den", m.beatUnit);
    file->setValue ("metro.accent", m.accent);
    file->setValue ("metro.gain.db", m.levelDb);
    file->setValue ("metro.pan", (double) m.pan);
    file->setValue ("drums.id", d.id);
    file->setValue ("drums.gain.db", d.levelDb);
    file->setValue ("drums.pan", (double) d.pan);
    file->setValue ("drums.reverb", (double) d.reverb);
    file->setValue ("drums.bass.db", d.bassDb);
    file->setValue ("drums.treb.db", d.trebleDb);
    return file->saveIfNeeded();
}

} // namespace vyr
