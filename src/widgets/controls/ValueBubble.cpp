#include "widgets/controls/ValueBubble.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace cmn
{

ValueBubble::ValueBubble (juce::Slider& owner) : slider (owner)
{
    slider.addComponentListener (this);
    apply();
}

ValueBubble::~ValueBubble()
{
    slider.removeComponentListener (this);
}

void ValueBubble::setDisplay (bool onDrag, bool onHover, juce::Component* parent, int hoverTimeoutMs)
{
    showOnDrag = onDrag;
    showOnHover = onHover;
    chosenParent = parent;
    timeoutMs = hoverTimeoutMs;
    apply();
}

juce::Component* ValueBubble::findParent() const
{
    if (chosenParent != nullptr)
        return chosenParent;

    if (auto* editor = slider.findParentComponentOfClass<juce::AudioProcessorEditor>())
        return editor;

    return slider.getTopLevelComponent();
}

void ValueBubble::apply()
{
    slider.setPopupDisplayEnabled (showOnDrag, showOnHover, findParent(), timeoutMs);
}

} // namespace cmn
