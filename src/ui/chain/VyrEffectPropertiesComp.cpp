#include "ui/chain/VyrEffectPropertiesComp.h"

#include "widgets/ComponentUtils.h"
#include "widgets/dialogs/ModalDialogs.h"

namespace vyr
{

namespace
{
constexpr int pageWidth = 380, sideMargin = 12, topMargin = 8;
}

VyrEffectPropertiesComp::VyrEffectPropertiesComp (juce::Component& ownerComponent,
                                                  std::shared_ptr<const VyrEffectProperties> record)
    : owner (&ownerComponent),
      properties (std::move (record))
{
    constexpr int ampleHeight = 10000;
    auto area = juce::Rectangle (pageWidth, ampleHeight).reduced (sideMargin, topMargin);

    addDescription (area);
    addRows (area);
    area.removeFromTop (rowHeight / 2);
    addLabel (TRANS ("Used in _NUM_PRS_ preset(s):").replace ("_NUM_PRS_", juce::String (getNumRows())),
              area.removeFromTop (rowHeight));

    if (getNumRows() > 0)
        addPresetList (area);

    setOpaque (true);
    setSize (pageWidth, area.getY() + rowHeight / 2);
}

cmn::AppLabel& VyrEffectPropertiesComp::addLabel (const juce::String& text, juce::Rectangle<int> bounds)
{
    auto& label = *labels.add (std::make_unique<cmn::AppLabel> (juce::String(), text));
    label.setBounds (bounds);
    addAndMakeVisible (label);
    return label;
}

void VyrEffectPropertiesComp::addDescription (juce::Rectangle<int>& area)
{
    if (properties->description.isEmpty())
        return;

    auto& label = addLabel (properties->description, area.removeFromTop (2 * rowHeight).expanded (sideMargin, 0));
    label.setJustificationType (juce::Justification::centred);
    label.setMinimumHorizontalScale (1.0f);
}

void VyrEffectPropertiesComp::addRows (juce::Rectangle<int>& area)
{
    std::vector<std::pair<juce::String, juce::String>> rows { { TRANS ("Category:"), properties->category },
                                                              { TRANS ("DSP required:"), properties->dspRequirement },
                                                              { TRANS ("Version:"), properties->version },
                                                              { TRANS ("Processing:"), properties->processing },
                                                              { TRANS ("Installed:"), properties->installed } };
    std::erase_if (rows, [] (const auto& row) { return row.second.isEmpty(); });

    const auto& font = cmn::currentLookAndFeel().baseFont;
    const auto favouriteCaption = TRANS ("Favorite:");
    auto captionWidth = font.getStringWidth (favouriteCaption) + rowHeight;

    for (const auto& row : rows)
        captionWidth = std::max (captionWidth, font.getStringWidth (row.first) + rowHeight);

    for (const auto& [caption, value] : rows)
    {
        auto row = area.removeFromTop (rowHeight);
        addLabel (caption, row.removeFromLeft (captionWidth));
        addLabel (value, row);
    }

    if (properties->favourite.isEmpty())
        return;

    const auto tooltip = TRANS ("Effect marked as favorites will show up on the top of the 'Effects' list");
    area.removeFromTop (rowHeight / 4);
    auto row = area.removeFromTop (rowHeight);

    auto& caption = addLabel (favouriteCaption, row.removeFromLeft (captionWidth));
    caption.setTooltip (tooltip);
    caption.setInterceptsMouseClicks (true, false);

    favouriteSwitch.setBounds (row.withWidth (2 * rowHeight));
    favouriteSwitch.setTooltip (tooltip);
    favouriteSwitch.setToggleState (properties->favourite == "yes", juce::dontSendNotification);
    favouriteSwitch.onClick = [this]
    { postActionAndClose ([typeId = properties->typeId] (Owner& target) { target.toggleFavourite (typeId); }); };
    addAndMakeVisible (favouriteSwitch);
}

void VyrEffectPropertiesComp::addPresetList (juce::Rectangle<int>& area)
{
    constexpr int visibleRows = 4, buttonWidth = 120;

    attachTo (presetList);
    presetList.setRowHeight (rowHeight);
    presetList.setBounds (area.removeFromTop (visibleRows * rowHeight));
    addAndMakeVisible (presetList);

    area.removeFromTop (rowHeight / 2);
    goToPresetButton.setBounds (area.removeFromTop (rowHeight).withSizeKeepingCentre (buttonWidth, rowHeight));
    goToPresetButton.setEnabled (false);
    goToPresetButton.onClick = [this]
    {
        if (const auto row = presetList.getSelectedRow(); row >= 0)
            postActionAndClose ([cell = properties->usages[(size_t) row].cellIndex] (Owner& target)
                                { target.goToPreset (cell); });
    };
    addAndMakeVisible (goToPresetButton);
}

void VyrEffectPropertiesComp::postActionAndClose (std::function<void (Owner&)> action)
{
    if (auto* alive = owner.getComponent())
        cmn::postTo (*alive,
                     [action] (juce::Component& component)
                     {
                         if (auto* target = dynamic_cast<Owner*> (&component))
                             action (*target);
                     });

    cmn::closeModalDialogs (this, 0);
}

void VyrEffectPropertiesComp::paint (juce::Graphics& g)
{
    g.fillAll (cmn::currentLookAndFeel().windowBackgroundColour);
}

void VyrEffectPropertiesComp::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected,
                                                bool mouseOver)
{
    if (! juce::isPositiveAndBelow (row, getNumRows()))
        return;

    const auto& look = cmn::currentLookAndFeel();
    const auto& use = properties->usages[(size_t) row];
    const juce::Rectangle area (width, height);

    look.fillItemBackground (g, area, selected, mouseOver);
    g.setColour (look.textColour);
    g.setFont (look.baseFont);
    g.drawFittedText (use.cellNumber + "  " + use.presetName, area.reduced (sideMargin, 0),
                      juce::Justification::centredLeft, 1);
}

} // namespace vyr
