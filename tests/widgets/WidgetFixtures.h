#pragma once

#include "support/Screen.h"
#include "widgets/dialogs/PresetsDialog.h"
#include "widgets/lists/ListBoxModelWithMenuButton.h"

#include <gmock/gmock.h>

namespace test
{

/** A window in the product's look. */
struct WidgetTest : testing::Test
{
    ScopedLook look;
    TestWindow window;
};

inline std::unique_ptr<juce::Component> makeContent (int width, int height)
{
    auto content = std::make_unique<juce::Component>();
    content->setSize (width, height);
    return content;
}

/** Numbered rows that remember what they were asked to do. */
struct NumberedRows : cmn::ListBoxModelWithMenuButton
{
    int getNumRows() override { return 40; }
    void showRowMenu (int row, juce::Component::SafePointer<juce::Component>) override { menuRows.push_back (row); }
    juce::var getDragDescription (const juce::SparseSet<int>& rows) override { return rows[0]; }

    using ListBoxModelWithMenuButton::paintListBoxItem;

    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected, bool mouseOver) override
    {
        const auto& look = cmn::currentLookAndFeel();
        look.fillItemBackground (g, { width, height }, selected, mouseOver);
        g.setColour (look.textColour);
        g.setFont (look.baseFont);
        g.drawText ("Preset " + juce::String (row + 1), 4, 0, width, height, juce::Justification::centredLeft);
    }

    std::vector<int> menuRows;
};

/** Settings that are one number, and their presets. */
struct PresetStorage
{
    int current = 0;
    std::map<juce::String, int> presets, stored;
    bool failing = false;
};

class NumberPresetsDialog final : public cmn::PresetsDialog
{
public:
    explicit NumberPresetsDialog (PresetStorage& storageToUse) : PresetsDialog ("EQ"), storage (storageToUse)
    {
        updatePresetList();
    }

private:
    void loadPresetList() override
    {
        for (const auto& [name, value] : storage.presets)
            presetNames.add (name);
    }

    void savePresetList() override { storage.stored = storage.presets; }
    bool deletePreset (const juce::String& name) override
    {
        return ! storage.failing && storage.presets.erase (name) > 0;
    }

    bool savePreset (const juce::String& name) override
    {
        if (! storage.failing)
            storage.presets[name] = storage.current;

        return ! storage.failing;
    }

    bool loadPreset (const juce::String& name) override
    {
        if (! storage.failing)
            storage.current = storage.presets.at (name);

        return ! storage.failing;
    }

    PresetStorage& storage;
};

} // namespace test
