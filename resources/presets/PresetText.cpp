#include "PresetText.h"

#include "model/NoteLengths.h"

#include <regex>

namespace vyr
{
namespace
{

[[noreturn]] void fail (const juce::String& message)
{
    throw std::runtime_error (message.toStdString());
}

juce::String before (const juce::String& text, const char* mark)
{
    return text.upToFirstOccurrenceOf (mark, false, false).trim();
}

juce::String after (const juce::String& text, const char* mark)
{
    return text.fromFirstOccurrenceOf (mark, false, false).trim();
}

bool matches (const juce::String& text, const char* pattern)
{
    return std::regex_match (text.toRawUTF8(), std::regex (pattern));
}

std::optional<int> findNoteStep (const VyrParamInfo& param, const juce::String& value)
{
    const auto quarters =
        4.0 * value.getIntValue() / after (value, "/").getIntValue() * (value.endsWith (".") ? 1.5 : 1.0);

    for (int step = 0; step <= param.getMaximum(); ++step)
        if (const auto note = param.getTempoNoteIndex (step); note >= 0)
            if (getLengthInQuarterNotes (param.getNoteTypes()[static_cast<size_t> (note)]) == quarters)
                return step;

    return std::nullopt;
}

std::optional<int> findStep (const VyrParamInfo& param, const juce::String& value)
{
    if (const auto& names = param.getNamedValues(); ! names.empty())
    {
        const auto named = std::ranges::find (names, value, &VyrParamInfo::NamedValue::label);
        return named != names.end() ? std::optional (named->step) : std::nullopt;
    }

    if (matches (value, R"(\d+/\d+\.?)"))
        return findNoteStep (param, value);

    const auto exact = (value.getDoubleValue() - param.getDisplayOffset()) / param.getDisplayStep();
    const auto step = juce::roundToInt (exact);
    const auto isStep = std::abs (exact - step) < 1.0e-3 && step >= 0 && step <= param.getMaximum();

    return matches (value, R"(-?\d+(\.\d+)?)") && isStep && param.getTempoNoteIndex (step) < 0 ? std::optional (step)
                                                                                               : std::nullopt;
}

int parseStep (const VyrParamInfo& param, const juce::String& value)
{
    const auto step = findStep (param, value);

    if (! step.has_value())
        fail (param.getName() + " cannot be " + value.quoted());

    return *step;
}

/** "@n" puts a parameter, or the switch, on Control n and on the plug-in's knob n. "@n low..high" limits the travel. */
void assign (VyrEffectInfo& effect, int position, const juce::String& text)
{
    if (! text.contains ("@"))
        return;

    const auto assignment = after (text, "@"), range = after (assignment, " ");
    const auto param = effect.getParam (position);

    if (! matches (assignment, param != nullptr ? R"([1-8]( \S+\.\.\S+)?)" : "[1-8]"))
        fail ("Not an assignment: " + assignment.quoted());

    const auto toPosition = [&] (const juce::String& value, double fallback)
    { return range.isEmpty() ? fallback : parseStep (*param, value) / static_cast<double> (param->getMaximum()); };

    for (const auto list : { AssignmentList::controller, AssignmentList::automation })
        effect.setAssignment (list, position, assignment.getIntValue() - 1, toPosition (before (range, ".."), 0.0),
                              toPosition (after (range, ".."), 1.0));
}

void applySetting (VyrEffectInfo& effect, const juce::String& setting)
{
    const auto name = before (setting, "="), value = before (after (setting, "="), "@");
    const auto param = std::ranges::find (effect.getParams(), name, &VyrParamInfo::getName);

    if (param == effect.getParams().end())
        fail (effect.getName() + " has no parameter " + name.quoted());

    (*param)->setValue (parseStep (**param, value));
    assign (effect, effect.getParamPosition (**param), setting);
}

std::shared_ptr<VyrEffectInfo> parseEffect (const juce::String& line, const VyrEffectFactory& factory)
{
    const auto head = before (line, ":"), name = before (before (head, "@"), "(off)");
    const auto& entries = factory.getEntries();
    const auto entry = std::ranges::find (entries, name, [] (const auto& pair) { return pair.second->getName(); });

    if (entry == entries.end())
        fail ("No such effect: " + name.quoted());

    const auto effect = factory.createEffectInfo (entry->first);
    effect->setOn (! head.contains ("(off)"));
    assign (*effect, VyrEffectInfo::onOffPosition, head);

    for (const auto& setting : juce::StringArray::fromTokens (after (line, ":"), ",", ""))
        applySetting (*effect, setting);

    return effect;
}

void addEffect (EffectList& chain, const juce::String& line, const VyrEffectFactory& factory)
{
    if (line[1] != '>')
        return chain.push_back (parseEffect (line, factory));

    const auto branch = static_cast<int> (line[0]) - 'A';

    if (chain.empty() || ! juce::isPositiveAndBelow (branch, chain.back()->getSplitCount()))
        fail ("No such branch");

    chain.back()->getBranches()[static_cast<size_t> (branch)].push_back (parseEffect (after (line, ">"), factory));
}

std::shared_ptr<VyrPresetData> parseHeading (const juce::String& line, size_t cell)
{
    const auto preset = VyrPresetData::createEmpty();
    preset->setName (before (line, ":"));
    preset->setDescription (after (line, ":"));
    preset->setCellIndex (static_cast<int> (cell));
    return preset;
}

} // namespace

std::vector<std::shared_ptr<VyrPresetData>> parsePresetText (const juce::String& text, const VyrEffectFactory& factory)
{
    std::vector<std::shared_ptr<VyrPresetData>> presets;

    for (int number = 0; const auto& line : juce::StringArray::fromLines (text))
    {
        ++number;

        if (line.trim().isEmpty() || line.startsWith ("#"))
            continue;

        try
        {
            if (line.startsWith (" ") && ! presets.empty())
                addEffect (presets.back()->getEffects().items, line.trim(), factory);
            else
                presets.push_back (parseHeading (line, presets.size()));
        }
        catch (const std::runtime_error& error)
        {
            fail ("line " + juce::String (number) + ": " + error.what());
        }
    }

    return presets;
}

} // namespace vyr
