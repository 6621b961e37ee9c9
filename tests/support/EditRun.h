#pragma once

#include "support/HeadlessEngine.h"
#include "support/Presets.h"

#include <random>

/** A seeded random run of preset edits, undos and redos, checked against a model that knows nothing of the engine.

    Whoever carries the edits out implements EditDriver: the undo manager directly, or the editor's screen. The model
    is plain values, so that a fault in the engine's copies or in the actions shows as a difference.
*/
namespace test
{

struct EffectModel
{
    vyr::EffectTypeId typeId;
    bool on;
    std::vector<int> steps;

    /** The effects that follow in the flattened chain and sit in this one's branches. */
    int numInside = 0;

    bool operator== (const EffectModel&) const = default;
};

struct PresetModel
{
    juce::String name, description;
    int selection = -1;
    vyr::VyrDevice::Tempo tempo { vyr::TempoMode::host, vyr::defaultTempo };
    std::vector<EffectModel> effects; // flattened, in chain order

    bool operator== (const PresetModel&) const = default;

    static PresetModel read (const vyr::VyrDeviceManager& device, int cell)
    {
        auto model = of (*device.getPresetData (cell));
        model.selection = device.getChainSelection (cell);
        model.tempo = device.getTempo();
        return model;
    }

    /** As the device holds the preset once it is current. */
    static PresetModel of (const vyr::VyrPresetData& preset)
    {
        PresetModel model;
        model.name = preset.getName();
        model.description = preset.getDescription();
        model.selection = preset.getSelection();

        if (preset.getTempoMode() == vyr::TempoMode::own)
            model.tempo = { vyr::TempoMode::own, preset.getTempo() };

        appendEffects (preset.getEffects().items, model.effects);
        return model;
    }

    /** As a cell holds it when it is cleared: the empty preset's blob selects the first effect. */
    static PresetModel empty()
    {
        PresetModel model;
        model.name = "Empty Preset";
        model.selection = 0;
        return model;
    }

    void removeEffect (int index)
    {
        const auto first = effects.begin() + index;
        const auto removed = 1 + first->numInside;

        for (int outer = 0; outer < index; ++outer)
            if (outer + effects[static_cast<size_t> (outer)].numInside >= index)
                effects[static_cast<size_t> (outer)].numInside -= removed;

        effects.erase (first, first + removed);
        clampSelection();
    }

    /** As a whole-cell change brings it into the chain. */
    void clampSelection()
    {
        const auto count = static_cast<int> (effects.size());
        selection = selection >= count ? count - 1 : (selection < 0 && count > 0 ? 0 : selection);
    }

private:
    static int appendEffects (const vyr::EffectList& list, std::vector<EffectModel>& out)
    {
        int count = 0;

        for (const auto& effect : list)
        {
            const auto at = out.size();
            out.push_back ({ effect->getTypeId(), effect->isOn(), {}, 0 });

            for (const auto& param : effect->getParams())
                out[at].steps.push_back (param->getKind() == vyr::ParamKind::data ? 0 : param->getStep());

            for (const auto& branch : effect->getBranches())
                out[at].numInside += appendEffects (branch, out);

            count += 1 + out[at].numInside;
        }

        return count;
    }
};

/** Carries out one edit of the current cell, and says whether it was recorded. */
class EditDriver
{
public:
    virtual ~EditDriver() = default;

    virtual bool rename (const juce::String&) = 0;
    virtual bool describe (const juce::String&) = 0;
    virtual bool select (int effect) = 0;
    virtual bool switchEffect (int effect, bool on) = 0;
    virtual bool setStep (int effect, int param, int step) = 0;
    virtual bool removeEffect (int effect) = 0;
    virtual bool resetEffect (int effect) = 0;
    virtual bool setTempo (vyr::TempoMode, int bpm) = 0;
    virtual bool importPreset (const std::shared_ptr<vyr::VyrPresetData>&) = 0;
    virtual bool cut() = 0;
    virtual bool paste() = 0;
    virtual bool undo() = 0;
    virtual bool redo() = 0;

    /** What the device holds now. */
    virtual PresetModel readDevice() = 0;

    // A driver that can save and discard also shows what the cell's patch file holds. Saving clears the history;
    // discarding puts back the preset as it was last saved, and clears it too.
    virtual bool canSave() const { return false; }
    virtual void save() {}
    virtual void discard() {}
    virtual std::optional<PresetModel> readPatchFile() { return std::nullopt; }
};

/** Runs the edits, and returns a description of the first step at which the device and the model disagree, or
    nothing. The current cell starts with the rich preset. */
inline std::optional<std::string> runRandomEdits (EditDriver& driver, unsigned seed, int numSteps)
{
    std::mt19937 random (seed);
    const auto pick = [&random] (int count) { return std::uniform_int_distribution (0, count - 1) (random); };
    const juce::String texts[] { "Lead", "Rhythm", "Lead " };

    std::vector history { driver.readDevice() };
    size_t position = 0;
    auto saved = history.front();
    std::optional<PresetModel> pasteBuffer;

    for (int step = 0; step < numSteps; ++step)
    {
        auto expected = history[position];
        const auto numEffects = static_cast<int> (expected.effects.size());
        const auto effect = numEffects > 0 ? pick (numEffects) : 0;
        std::string what;
        bool recorded = false, shouldRecord = false;
        bool isHistoryMove = false;

        if (driver.canSave() && pick (8) == 0)
        {
            const auto isSave = pick (2) == 0;
            (isSave ? driver.save() : driver.discard());

            if (isSave)
                saved = expected;

            history = { saved };
            position = 0;

            const auto inFile = driver.readPatchFile();
            const auto withoutSelection = [] (PresetModel model) { return (model.selection = 0, model); };

            // A selection alone is no change that is saved.
            if (! inFile.has_value() || withoutSelection (*inFile) != withoutSelection (saved))
                return "step " + std::to_string (step) + (isSave ? " (save)" : " (discard)")
                       + " left the patch file unlike the model";

            if (driver.readDevice() != saved)
                return "step " + std::to_string (step) + (isSave ? " (save)" : " (discard)")
                       + " left the device unlike the model";

            continue;
        }

        switch (pick (numEffects > 0 ? 13 : 5))
        {
            case 0:
            case 1:
            {
                const auto isName = pick (2) == 0;
                const auto& text = texts[pick (3)];
                auto& field = isName ? expected.name : expected.description;
                what = isName ? "rename" : "describe";
                shouldRecord = text != field;
                field = text;
                recorded = isName ? driver.rename (text) : driver.describe (text);
                break;
            }
            case 2:
            {
                const auto mode = pick (2) == 0 ? vyr::TempoMode::host : vyr::TempoMode::own;
                const auto bpm = 60 + 30 * pick (3);
                what = "tempo";
                shouldRecord = mode != expected.tempo.mode || bpm != expected.tempo.bpm;
                expected.tempo = { mode, mode == vyr::TempoMode::host ? vyr::defaultTempo : bpm };
                recorded = driver.setTempo (mode, bpm);
                break;
            }
            case 3:
                what = "undo";
                isHistoryMove = true;
                shouldRecord = position > 0;
                recorded = driver.undo();
                position -= shouldRecord ? 1 : 0;
                break;
            case 4:
                what = "redo";
                isHistoryMove = true;
                shouldRecord = position + 1 < history.size();
                recorded = driver.redo();
                position += shouldRecord ? 1 : 0;
                break;
            case 5:
            {
                const auto selection = pick (numEffects + 1) - 1;
                what = "select";
                shouldRecord = selection != expected.selection;
                expected.selection = selection;
                recorded = driver.select (selection);
                break;
            }
            case 6:
            case 7:
            {
                auto& target = expected.effects[static_cast<size_t> (effect)];
                const auto record = getCatalogue().createEffectInfo (target.typeId);

                if (target.steps.empty() || record == nullptr)
                    continue;

                const auto param = pick (static_cast<int> (target.steps.size()));
                const auto info = record->getParam (param);

                if (info->getKind() == vyr::ParamKind::data)
                    continue;

                const auto newStep = pick (info->getMaximum() + 1);
                what = "step";
                shouldRecord = newStep != target.steps[static_cast<size_t> (param)];
                target.steps[static_cast<size_t> (param)] = newStep;
                recorded = driver.setStep (effect, param, newStep);
                break;
            }
            case 8:
            {
                auto& target = expected.effects[static_cast<size_t> (effect)];
                const auto record = getCatalogue().createEffectInfo (target.typeId);

                if (target.typeId == vyr::EffectTypeId::splitter2 || record == nullptr || ! record->isSwitchable())
                    continue;

                const auto on = pick (2) == 0;
                what = "switch";
                shouldRecord = on != target.on;
                target.on = on;
                recorded = driver.switchEffect (effect, on);
                break;
            }
            case 9:
                what = "remove";
                shouldRecord = true;
                expected.removeEffect (effect);
                recorded = driver.removeEffect (effect);
                break;
            case 10:
            {
                auto& target = expected.effects[static_cast<size_t> (effect)];
                const auto defaults = getCatalogue().createEffectInfo (target.typeId);
                what = "reset";
                shouldRecord = true;

                for (int param = 0; param < std::ssize (target.steps); ++param)
                    if (defaults->getParam (param)->getKind() != vyr::ParamKind::data)
                        target.steps[static_cast<size_t> (param)] = defaults->getParam (param)->getDefault();

                target.on = true;
                expected.clampSelection();
                recorded = driver.resetEffect (effect);
                break;
            }
            case 11:
            {
                auto imported = makeRichPreset();
                imported->setName ("Imported");
                imported->getEffects().items.pop_back();
                imported->setSelection (pick (8) - 1);
                what = "import";
                shouldRecord = true;
                expected = PresetModel::of (*imported);
                recorded = driver.importPreset (imported);
                break;
            }
            default:
                if (pick (2) == 0)
                {
                    what = "cut";
                    shouldRecord = true;
                    pasteBuffer = expected;
                    expected = PresetModel::empty();
                    recorded = driver.cut();
                }
                else
                {
                    what = "paste";
                    shouldRecord = pasteBuffer.has_value();

                    if (pasteBuffer.has_value())
                        expected = *pasteBuffer;

                    recorded = driver.paste();
                }
                break;
        }

        if (shouldRecord && ! isHistoryMove)
        {
            history.resize (position + 1);
            history.push_back (expected);
            ++position;
        }

        const auto describeStep = [&] { return "step " + std::to_string (step) + " (" + what + ")"; };

        if (recorded != shouldRecord)
            return describeStep() + (shouldRecord ? " was not recorded" : " was recorded");

        if (driver.readDevice() != history[position])
            return describeStep() + " left the device unlike the model";
    }

    return std::nullopt;
}

} // namespace test
