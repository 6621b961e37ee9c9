#include "widgets/lists/BouncingViewportAttachment.h"

namespace cmn
{

namespace
{
constexpr float pixelsPerWheelUnit = 224.0f, largestOffset = 50.0f, decayPerFrame = 0.85f;
constexpr float wheelGain = 0.1f, coastingGain = 0.02f;
constexpr int frameMs = 16, fastestCoasting = 50;

/** Any movement counts at least one pixel. */
int getWheelDistance (float delta)
{
    return delta == 0.0f
               ? 0
               : juce::roundToInt (std::copysign (std::max (std::abs (delta) * pixelsPerWheelUnit, 1.0f), delta));
}
} // namespace

BouncingViewportAttachment::BouncingViewportAttachment (juce::Viewport& viewportToUse) : viewport (viewportToUse)
{
    viewport.setScrollOnDragMode (juce::Viewport::ScrollOnDragMode::never);
    viewport.addMouseListener (this, true);
}

BouncingViewportAttachment::~BouncingViewportAttachment()
{
    viewport.removeMouseListener (this);
}

void BouncingViewportAttachment::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    // One turn of the wheel arrives from each of several nested components.
    if (std::exchange (lastEventTime, event.eventTime) == event.eventTime)
        return;

    const auto distance = getWheelDistance (wheel.deltaY);
    const auto* content = viewport.getViewedComponent();
    holdDecay = wheel.isInertial && std::abs (distance) > fastestCoasting;

    if (viewport.isVerticalScrollBarShown() && content != nullptr && (holdDecay || ! wheel.isInertial))
    {
        const auto push = (float) getOvershoot (*content, distance) * (wheel.isInertial ? coastingGain : wheelGain);
        offset = juce::jlimit (-largestOffset, largestOffset, offset + push);
        startTimer (frameMs);
    }

    applyOffset();
}

int BouncingViewportAttachment::getOvershoot (const juce::Component& content, int wheelDistance) const
{
    const auto wanted = viewport.getViewArea().translated (0, -wheelDistance);

    if (wanted.getY() < content.getY())
        return -wanted.getY();

    return std::min (0, content.getHeight() - wanted.getBottom());
}

void BouncingViewportAttachment::timerCallback()
{
    if (holdDecay)
        return;

    offset *= decayPerFrame;

    if (std::abs (offset) < 1.0f)
    {
        offset = 0.0f;
        stopTimer();
    }

    applyOffset();
}

void BouncingViewportAttachment::applyOffset()
{
    // A viewport's first child holds and clips the content.
    if (auto* holder = viewport.getChildComponent (0))
        holder->setTransform (holder->getTransform().withAbsoluteTranslation (0.0f, offset));
}

} // namespace cmn
