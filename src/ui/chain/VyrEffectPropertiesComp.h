#pragma once

#include "model/VyrEffectProperties.h"
#include "widgets/controls/AppLabel.h"
#include "widgets/controls/SwitchButton.h"
#include "widgets/lists/AppListBoxModel.h"

namespace vyr
{

/** The content of an effect's properties call-out. It shows the record as it was given, and closes after either of its
    two actions. Message thread only.
*/
class VyrEffectPropertiesComp final : public juce::Component, private cmn::AppListBoxModel
{
public:
    /** A component that carries out the page's actions. They are posted, and dropped if it has gone. */
    class Owner
    {
    public:
        virtual ~Owner() = default;

        virtual void goToPreset (int cell) = 0;
        virtual void toggleFavourite (EffectTypeId) = 0;
    };

    VyrEffectPropertiesComp (juce::Component& ownerComponent, std::shared_ptr<const VyrEffectProperties>);

    void paint (juce::Graphics&) override;

private:
    cmn::AppLabel& addLabel (const juce::String& text, juce::Rectangle<int> bounds);

    // Each takes what it needs from the top of the area.
    void addDescription (juce::Rectangle<int>& area);
    void addRows (juce::Rectangle<int>& area);
    void addPresetList (juce::Rectangle<int>& area);

    void postActionAndClose (std::function<void (Owner&)>);

    int getNumRows() override { return (int) properties->usages.size(); }
    using AppListBoxModel::paintListBoxItem;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected, bool mouseOver) override;
    void selectedRowsChanged (int lastRow) override { goToPresetButton.setEnabled (lastRow >= 0); }
    juce::MouseCursor getMouseCursorForRow (int) override { return juce::MouseCursor::PointingHandCursor; }

    const SafePointer<juce::Component> owner;
    const std::shared_ptr<const VyrEffectProperties> properties;
    const int rowHeight = cmn::textHeightUnits (1.7f);

    juce::OwnedArray<cmn::AppLabel> labels;
    cmn::SwitchButton favouriteSwitch;
    juce::TextButton goToPresetButton { TRANS ("Go To Preset") };
    cmn::AppListBox presetList;
};

} // namespace vyr
