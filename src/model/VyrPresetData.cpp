#include "model/VyrPresetData.h"

namespace vyr
{
namespace
{

// docs/preset-format.md has the layout of the blob.
constexpr int formatMarker = 1;
constexpr int formatVersion = 2;
constexpr int firstVersionWithRealValues = 2;

float readRealValue (BlobReader& in, int version)
{
    const auto value = version >= firstVersionWithRealValues ? in.readFloat() : static_cast<float> (in.readInt());
    return std::isfinite (value) ? value : 0.0f;
}

} // namespace

VyrPresetData::VyrPresetData()
{
    reset();
}

VyrPresetData::VyrPresetData (const VyrEffectFactory& factory, const VyrRawPresetData& raw) : VyrPresetData()
{
    readRawData (factory, raw);
}

VyrPresetData::VyrPresetData (const VyrPresetData& other)
    : cellIndex (other.cellIndex.load()),
      name (other.name),
      description (other.description),
      extraText (other.extraText),
      selection (other.selection),
      effects (other.effects),
      tempoMode (other.tempoMode),
      tempo (other.tempo)
{
}

std::shared_ptr<VyrPresetData> VyrPresetData::clone() const
{
    const std::shared_ptr<VyrPresetData> copy (new VyrPresetData (*this));
    copy->effects.assign (effects);
    return copy;
}

void VyrPresetData::reset()
{
    name = juce::translate ("Empty preset");
    cellIndex = noCell;
    selection = 0;
    tempoMode = TempoMode::host;
    tempo = defaultTempo;
}

bool VyrPresetData::readRawData (const VyrEffectFactory& factory, const VyrRawPresetData& raw)
{
    BlobReader in ({ raw.begin(), raw.end() });
    const auto marker = in.readInt();
    const auto version = in.readInt();

    if (marker != formatMarker || version > formatVersion)
        return false;

    for (auto* text : { &name, &description, &extraText })
        *text = in.readString();

    for (auto& value : effects.realValues)
        value = readRealValue (in, version);

    for (auto& value : effects.integerValues)
        value = in.readInt();

    selection = in.readInt();
    effects.items = readEffects (factory, in, version);

    // Older blobs end before these. The zeros then read give the defaults.
    setTempoMode (static_cast<TempoMode> (in.readInt()));
    setTempo (in.readInt());
    return true;
}

std::shared_ptr<VyrRawPresetData> VyrPresetData::writeRawData() const
{
    juce::MemoryOutputStream out;
    out.writeInt (formatMarker);
    out.writeInt (formatVersion);

    for (const auto& text : { name, description, extraText })
        out.writeString (text);

    for (const auto value : effects.realValues)
        out.writeFloat (value);

    for (const auto value : effects.integerValues)
        out.writeInt (value);

    out.writeInt (selection);
    writeEffects (out, effects.items);
    out.writeInt (static_cast<int> (tempoMode));
    out.writeInt (tempo);

    return std::make_shared<VyrRawPresetData> (out.getData(), out.getDataSize());
}

bool VyrPresetData::isEqual (const VyrPresetData& other) const
{
    return name == other.name && description == other.description && extraText == other.extraText
           && tempoMode == other.tempoMode && (tempoMode == TempoMode::host || tempo == other.tempo)
           && effects.isEqual (other.effects);
}

void VyrPresetData::compare (const VyrPresetData& other, ChangeFlags& changes) const
{
    if (tempoMode != other.tempoMode || tempo != other.tempo)
        changes |= ChangeFlag::tempo;

    if (selection != other.selection)
        changes |= ChangeFlag::chainSelection;

    compareEffects (effects.items, other.effects.items, changes);
}

void VyrPresetData::clearAssignments (AssignmentList list)
{
    for (const auto& effect : effects.getItems (true))
        effect->getAssignments (list).clear();
}

std::shared_ptr<VyrRawPresetData> makeEmptyPresetRawData()
{
    VyrPresetData preset;
    preset.setName ("Empty Preset");
    return preset.writeRawData();
}

} // namespace vyr
