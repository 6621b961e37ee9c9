#include "ui/editor/VyrBaseEditor.h"

#include "ui/mainwindow/VyrCommandTable.h"
#include "ui/mainwindow/VyrPopupMenus.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

VyrBaseEditor::VyrBaseEditor (VyrDeviceManager& manager) : deviceManager (manager)
{
    setOpaque (true);
}

VyrBaseEditor::~VyrBaseEditor() = default;

void VyrBaseEditor::notifyChanged()
{
    if (! updating)
        sendChangeMessage();
}

int VyrBaseEditor::getTitleHeight()
{
    constexpr float linesPerUnit = 3.3f;
    return juce::roundToInt ((float) cmn::currentLookAndFeel().textHeight / linesPerUnit);
}

void VyrBaseEditor::paintBackground (juce::Graphics& g, const juce::Component& component, bool withFrame)
{
    paintFrame (g, component.getLocalBounds(), withFrame);
}

void VyrBaseEditor::paintFrame (juce::Graphics& g, juce::Rectangle<int> area, bool withFrame)
{
    g.setColour (cmn::currentLookAndFeel().windowBackgroundColour);
    g.fillRect (area);

    if (withFrame)
        paintPanel (g, area);
}

void VyrBaseEditor::paintPanel (juce::Graphics& g, juce::Rectangle<int> area)
{
    constexpr int inset = 3;
    const auto frame = area.reduced (std::min (inset, area.getWidth() / 2), std::min (inset, area.getHeight() / 2));

    g.setColour (cmn::currentLookAndFeel().outlineColour);
    g.drawRoundedRectangle (frame.toFloat(), 2.0f * (float) getTitleHeight(), 1.0f);
}

juce::String VyrBaseEditor::getCommandName (juce::CommandID command)
{
    const auto info = VyrCommandTable::getInfo (command, false, true);
    return info ? info->shortName : juce::String();
}

void VyrBaseEditor::paint (juce::Graphics& g)
{
    paintBackground (g, *this, true);
}

void VyrBaseEditor::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isPopupMenu())
        showPresetMenu (nullptr, false, false);
}

void VyrBaseEditor::showPresetMenu (juce::Component* anchor, bool withRename, bool withDescription)
{
    VyrPopupMenus::showPresetMenu (anchor, withRename, withDescription);
}

} // namespace vyr
