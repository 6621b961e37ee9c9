#pragma once

#include "dsp/MultiBandEQ.h"
#include "widgets/dialogs/PresetsDialog.h"

#include <memory>

namespace cmn
{

/** Named settings of a MultiBandEQ, shared by every EQ of the program and kept under "eq_presets" in the settings.
    Names are compared exactly, and the first preset of a name is the one used. Message thread only.
*/
class MultiBandEQPresets final : public PresetsDialog
{
public:
    static constexpr const char* settingsKey = "eq_presets";

    explicit MultiBandEQPresets (std::shared_ptr<MultiBandEQ>);

    /** Reads the stored presets into the list. */
    void loadPresetList() override;

    /** Writes the list to the settings, and the settings file when it has changed. */
    void savePresetList() override;

    bool savePreset (const juce::String& name) override;
    bool loadPreset (const juce::String& name) override;
    bool deletePreset (const juce::String& name) override;

    struct EQPreset
    {
        EQPreset (const juce::String& presetName, const juce::XmlElement& element)
            : name (presetName),
              state (std::make_unique<juce::XmlElement> (element))
        {
        }

        juce::String name;
        std::unique_ptr<juce::XmlElement> state;
    };

    const std::vector<std::shared_ptr<EQPreset>>& getPresets() const noexcept { return presets; }

private:
    std::vector<std::shared_ptr<EQPreset>>::iterator find (const juce::String& name);

    std::shared_ptr<MultiBandEQ> eq;
    std::vector<std::shared_ptr<EQPreset>> presets;
};

} // namespace cmn
