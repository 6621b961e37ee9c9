#include "ui/chain/ChainZoomRow.h"

#include "res/Icons.h"

namespace cmn
{

ChainZoomRow::ChainZoomRow (ChainEditor& owner) : editor (owner), zoomToFitButton (res::iconZoomToFit, 75)
{
    zoomSlider.setRange (25.0, 200.0, 1.0);
    zoomSlider.setTextValueSuffix (" %");
    zoomSlider.setPopupDisplayEnabled (true, true, &editor);
    zoomSlider.setTooltip (TRANS ("Chain zoom level"));
    zoomSlider.onValueChange = [this] { editor.setZoom ((float) zoomSlider.getValue() / 100.0f, this); };
    addAndMakeVisible (zoomSlider);

    zoomToFitButton.setTooltip (TRANS ("Zoom to fit"));
    zoomToFitButton.onClick = [this] { editor.zoomToFit (true); };
    addAndMakeVisible (zoomToFitButton);

    editor.addListener (this);
    chainZoomChanged (&editor);
}

void ChainZoomRow::chainZoomChanged (ChainEditor*)
{
    zoomSlider.setValue (editor.getZoom() * 100.0f, juce::dontSendNotification);
}

void ChainZoomRow::resized()
{
    const auto unit = getHeight(), gap = unit / 4;
    zoomSlider.setBounds (gap, 1, 3 * unit, unit - 2);
    zoomToFitButton.setBounds (zoomSlider.getRight() + gap, 0, unit, unit);
}

} // namespace cmn
