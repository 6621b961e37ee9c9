#include "model/VyrEffectInfo.h"

#include "model/CatalogueText.h"
#include "model/VyrGroupInfo.h"

namespace vyr
{

void VyrEffectInfo::loadFromXml (const juce::XmlElement& xml)
{
    const auto getHex = [&xml] (const char* attribute) { return xml.getStringAttribute (attribute).getHexValue32(); };

    typeId = static_cast<EffectTypeId> (getHex ("id"));
    name = xml.getStringAttribute ("name");
    visible = xml.getBoolAttribute ("vis", true);
    alwaysOn = xml.getBoolAttribute ("always_on");
    version = getHex ("ver");
    stereo = xml.getBoolAttribute ("stereo");
    description = getTranslatedAttribute (xml, "desc");
    branches.resize (static_cast<size_t> (std::clamp (xml.getIntAttribute ("split"), 0, maxBranches)));
    instrument = xml.getIntAttribute ("instr") != 0;
    flags = getHex ("flags");
    fileVersion = xml.getStringAttribute ("file_ver");
    fileName = xml.getStringAttribute ("file_name");

    for (const auto* child : xml.getChildWithTagNameIterator ("param"))
    {
        auto param = std::make_shared<VyrParamInfo>();
        param->loadFromXml (*child);
        addParam (std::move (param));
    }

    resetToDefaults();
}

std::shared_ptr<VyrEffectInfo> VyrEffectInfo::clone() const
{
    const std::shared_ptr<VyrEffectInfo> copy (new VyrEffectInfo (*this));
    copy->prototype = prototype != nullptr ? prototype : this;

    for (auto& param : copy->params)
        param = param->clone (copy);

    for (auto& branch : copy->branches)
        branch = cloneEffects (branch);

    return copy;
}

EffectList cloneEffects (const EffectList& effects)
{
    EffectList copies (effects.size());
    std::ranges::transform (effects, copies.begin(), &VyrEffectInfo::clone);
    return copies;
}

juce::Colour VyrEffectInfo::getGroupColour() const noexcept
{
    return group != nullptr ? group->getColour() : juce::Colour();
}

std::shared_ptr<VyrParamInfo> VyrEffectInfo::getParam (int position) const noexcept
{
    return juce::isPositiveAndBelow (position, getNumParams()) ? params[static_cast<size_t> (position)] : nullptr;
}

int VyrEffectInfo::getParamValue (int position) const noexcept
{
    const auto param = getParam (position);
    return param != nullptr ? param->getStep() : 0;
}

void VyrEffectInfo::setParamValue (int position, int step) noexcept
{
    if (const auto param = getParam (position))
        param->setValue (step);
}

void VyrEffectInfo::addParam (std::shared_ptr<VyrParamInfo> param)
{
    param->setOwner (weak_from_this());
    params.push_back (std::move (param));
}

int VyrEffectInfo::getParamPosition (const VyrParamInfo& param) const noexcept
{
    const auto found = std::ranges::find_if (params, [&param] (const auto& own) { return own.get() == &param; });
    return found != params.end() ? static_cast<int> (found - params.begin()) : -1;
}

void VyrEffectInfo::resetToDefaults() noexcept
{
    for (const auto& param : params)
        param->resetToDefault();

    on = alwaysOn || typeId != EffectTypeId::none;
}

void VyrEffectInfo::normaliseSplitter() noexcept
{
    if (typeId != EffectTypeId::splitter2 || std::exchange (on, true))
        return;

    for (int branch = 0; branch < getSplitCount(); ++branch)
        setParamValue (branch * paramsPerBranch, 1);
}

bool VyrEffectInfo::setAssignment (AssignmentList list, int position, int key, double minimum, double maximum)
{
    return getAssignments (list).set ({ key, position + 1, minimum, maximum });
}

ControllerAssignment VyrEffectInfo::getAssignment (AssignmentList list, int position) const
{
    return getAssignments (list).findSlot (position + 1).value_or (ControllerAssignment {});
}

bool VyrEffectInfo::isAssigned (AssignmentList list, int position) const
{
    return getAssignments (list).findSlot (position + 1).has_value();
}

bool VyrEffectInfo::applyControllerValue (AssignmentList list, int key, float value, bool ignoreOnOff)
{
    const auto entry = getAssignments (list).findKey (key);

    if (! entry.has_value() || entry->slot < ControllerAssignment::onOffSlot)
        return false;

    if (entry->slot == ControllerAssignment::onOffSlot)
    {
        const auto newState = list == AssignmentList::controller ? ! on : value >= 0.5f;
        return ! ignoreOnOff && std::exchange (on, newState) != newState;
    }

    const auto param = getParam (entry->slot - 1);
    const auto position = std::clamp (entry->minimum + value * (entry->maximum - entry->minimum), 0.0, 1.0);
    return param != nullptr && param->setNormalisedValue (static_cast<float> (position));
}

std::vector<VyrEffectInfo::KnobValue> VyrEffectInfo::getKnobValues() const
{
    std::vector<KnobValue> values;

    for (const auto& [key, slot, minimum, maximum] : getAssignments (AssignmentList::automation).getAll())
    {
        if (slot == ControllerAssignment::onOffSlot)
        {
            values.push_back ({ key, on ? 1.0f : 0.0f });
        }
        else if (const auto param = slot > 0 ? getParam (slot - 1) : nullptr)
        {
            // A stored range may be narrower than the parameter's, so the position may lie outside 0..1.
            const auto range = maximum - minimum;
            const auto position =
                static_cast<float> (range != 0.0 ? (param->getNormalisedValue() - minimum) / range : 0.0);
            values.push_back ({ key, std::isfinite (position) ? position : 0.0f });
        }
    }

    return values;
}

void compareEffects (const EffectList& effects, const EffectList& other, ChangeFlags& changes)
{
    if (effects.size() != other.size())
    {
        changes |= ChangeFlag::structure;
        return;
    }

    for (size_t i = 0; i < effects.size(); ++i)
        effects[i]->compare (*other[i], changes);
}

void VyrEffectInfo::compare (const VyrEffectInfo& other, ChangeFlags& changes) const
{
    const auto isNewStructure = [&changes] { return (changes & ChangeFlag::structure) != 0; };

    if (typeId != other.typeId || params.size() != other.params.size() || branches.size() != other.branches.size())
        changes |= ChangeFlag::structure;

    if (isNewStructure())
        return;

    if (on != other.on)
        changes |= ChangeFlag::onOff;

    for (size_t i = 0; i < branches.size(); ++i)
        compareEffects (branches[i], other.branches[i], changes);

    if (! isNewStructure())
        compareParams (other, changes);

    if (! isNewStructure() && ! hasSameAssignments (other))
        changes |= ChangeFlag::assignments;
}

void VyrEffectInfo::compareParams (const VyrEffectInfo& other, ChangeFlags& changes) const
{
    for (size_t i = 0; i < params.size(); ++i)
    {
        const auto& mine = *params[i];
        const auto& theirs = *other.params[i];

        if (mine.getKind() != theirs.getKind())
        {
            changes |= ChangeFlag::structure;
            return;
        }

        if (mine.getStep() != theirs.getStep() || (mine.getData() == nullptr) != (theirs.getData() == nullptr))
            changes |= ChangeFlag::value;
    }
}

bool VyrEffectInfo::isEqual (const VyrEffectInfo& other) const
{
    ChangeFlags changes = 0;
    compare (other, changes);
    return changes == 0;
}

} // namespace vyr
