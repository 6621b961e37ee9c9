#pragma once

#include "ui/chain/ChainEditor.h"
#include "widgets/controls/SvgDrawableButton.h"

namespace cmn
{

/** The zoom slider and the "Zoom to fit" button below a chain. */
class ChainZoomRow final : public juce::Component, private ChainEditorListener
{
public:
    explicit ChainZoomRow (ChainEditor&);
    ~ChainZoomRow() override { editor.removeListener (this); }

    void resized() override;

private:
    void chainZoomChanged (ChainEditor*) override;

    ChainEditor& editor;
    juce::Slider zoomSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    SvgDrawableButton zoomToFitButton;
};

} // namespace cmn
