#include "model/VyrParamInfo.h"

#include "model/CatalogueText.h"
#include "model/NoteLengths.h"
#include "model/VyrEffectInfo.h"

namespace vyr
{
namespace
{

constexpr char recordMarker = 1;

SharedMemBlock readDataBlock (BlobReader& in)
{
    if (in.readByte() == 0)
        return nullptr;

    const auto name = in.readString();
    const auto bytes = in.readSizedBytes();
    juce::MemoryBlock content;
    content.append (bytes.data(), bytes.size());
    return std::make_shared<VyrNamedMemBlock> (name, std::move (content));
}

} // namespace

void VyrParamInfo::loadFromXml (const juce::XmlElement& xml)
{
    name = xml.getStringAttribute ("name");
    index = xml.getIntAttribute ("idx");
    kind = static_cast<ParamKind> (xml.getIntAttribute ("type"));
    invisible = xml.getBoolAttribute ("invisible");
    offOn = xml.getBoolAttribute ("off_on");
    maximum = std::max (xml.getIntAttribute ("max"), 0);
    defaultStep = xml.getIntAttribute ("def");
    displayOffset = xml.getDoubleAttribute ("disp");
    displayStep = std::nearbyint (xml.getDoubleAttribute ("step", 1.0) * 10.0) / 10.0;
    noZero = xml.getBoolAttribute ("no_zero");
    assignable = xml.getBoolAttribute ("auto", true);
    pictureIndex = xml.getIntAttribute ("p");
    blackBackground = xml.getBoolAttribute ("black_back");
    pictureCount = xml.getIntAttribute ("pd");
    tempoKind = xml.getIntAttribute ("tempo");
    unitLabel = xml.getStringAttribute ("label");
    description = getTranslatedAttribute (xml, "desc");

    for (const auto* list : xml.getChildWithTagNameIterator ("list"))
        numberList = list->getStringAttribute ("val").trim().removeCharacters (" ");

    namedValues.clear();

    for (const auto* named : xml.getChildWithTagNameIterator ("enum"))
        namedValues.push_back ({ named->getIntAttribute ("val"), named->getStringAttribute ("disp") });

    resetToDefault();
}

std::shared_ptr<VyrParamInfo> VyrParamInfo::clone (std::weak_ptr<VyrEffectInfo> newOwner) const
{
    auto copy = std::make_shared<VyrParamInfo> (*this);
    copy->setOwner (std::move (newOwner));
    return copy;
}

bool VyrParamInfo::isAssigned (AssignmentList list) const
{
    const auto effect = getOwner();
    const auto position = effect != nullptr ? effect->getParamPosition (*this) : -1;
    return position >= 0 && effect->isAssigned (list, position);
}

void VyrParamInfo::setValue (double newValue) noexcept
{
    if (kind != ParamKind::data && ! std::isnan (newValue))
        value = std::clamp (newValue, 0.0, static_cast<double> (maximum));
}

VyrParamInfo::StepRange VyrParamInfo::getStepRange() const noexcept
{
    return getStepMap().getRange (getStep());
}

bool VyrParamInfo::setNormalisedValue (float position) noexcept
{
    const auto previousStep = getStep();
    const auto [low, high] = getStepRange();
    setValue (low + std::clamp (position, 0.0f, 1.0f) * (high - low));
    return getStep() != previousStep;
}

float VyrParamInfo::getNormalisedValue() const noexcept
{
    const auto [low, high] = getStepRange();
    return high > low ? static_cast<float> ((value - low) / (high - low)) : 0.0f;
}

void VyrParamInfo::setData (SharedMemBlock block) noexcept
{
    data = std::move (block);
    value = getHashOrZero (data);
}

std::span<const int> VyrParamInfo::getNoteTypes() const noexcept
{
    return getNoteTypesOfTempoKind (tempoKind);
}

int VyrParamInfo::getTempoNoteIndex (int step) const noexcept
{
    return getStepMap().getTempoNoteIndex (step);
}

int VyrParamInfo::getQuarterNoteIndex() const noexcept
{
    const auto notes = getNoteTypes();
    const auto found = std::ranges::find (notes, quarterNoteType);
    return found != notes.end() ? static_cast<int> (found - notes.begin()) : -1;
}

int VyrParamInfo::getMilliseconds (int tempo) const noexcept
{
    const auto noteType = getCurrentNoteType();
    return noteType.has_value() ? noteLengthToMs (tempo, *noteType) : getStep();
}

void VyrParamInfo::write (juce::OutputStream& out) const
{
    out.writeByte (recordMarker);
    out.writeByte (static_cast<char> (kind));

    if (kind != ParamKind::data)
    {
        out.writeInt (getStep());
        return;
    }

    out.writeBool (data != nullptr);

    if (data != nullptr)
    {
        out.writeString (data->getName());
        out.writeInt (static_cast<int> (data->getData().getSize()));
        out << data->getData();
    }
}

void VyrParamInfo::read (BlobReader& in)
{
    in.readByte(); // the marker
    const auto storedKind = static_cast<ParamKind> (in.readByte());
    const auto isAccepted = storedKind == kind || (storedKind == ParamKind::number && kind == ParamKind::time);

    if (storedKind == ParamKind::data)
    {
        if (auto block = readDataBlock (in); isAccepted)
            setData (std::move (block));
    }
    else if (const auto step = in.readInt(); isAccepted)
    {
        setValue (step);
    }
}

} // namespace vyr
