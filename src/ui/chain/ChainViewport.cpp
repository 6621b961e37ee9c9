#include "ui/chain/ChainViewport.h"

namespace cmn
{

ChainViewport::ChainViewport (ChainEditor& owner) : editor (owner)
{
    zoomedRootSegmentHolder.addAndMakeVisible (editor.getRootSegment());
    setViewedComponent (&zoomedRootSegmentHolder, false);
}

void ChainViewport::resized()
{
    placeChain();
    Viewport::resized();
}

void ChainViewport::placeChain()
{
    auto& root = editor.getRootSegment();
    const auto zoom = editor.getZoom();
    const auto margins = editor.getMargins();
    const auto chain = margins.addedTo ((root.getLocalBounds().toFloat() * zoom).getSmallestIntegerContainer());

    // Either scroll bar takes room, and so may call for the other.
    const auto bar = getScrollBarThickness();
    const auto getViewHeightFor = [&] (int width) { return getHeight() - (chain.getWidth() > width ? bar : 0); };
    const auto scrollsDown = isVerticalScrollBarShown() && chain.getHeight() > getViewHeightFor (getWidth());
    const auto viewWidth = getWidth() - (scrollsDown ? bar : 0);
    const auto viewHeight = getViewHeightFor (viewWidth);

    const auto width = std::max (chain.getWidth(), viewWidth);
    const auto height = std::max (chain.getHeight(), viewHeight);
    const auto centreBoth = editor.centreAlongChainAxis();
    const auto x = centreBoth || editor.isVerticalLayout() ? (width - chain.getWidth()) / 2 : 0;
    const auto y = centreBoth || ! editor.isVerticalLayout() ? (height - chain.getHeight()) / 2 : 0;

    root.setTransform (
        juce::AffineTransform::scale (zoom).translated (juce::Point (x + margins.getLeft(), y + margins.getTop())));

    // Left scrolled past its new end, the holder would keep a scroll bar that it no longer needs.
    zoomedRootSegmentHolder.setBounds (-std::min (getViewPositionX(), width - viewWidth),
                                       -std::min (getViewPositionY(), height - viewHeight), width, height);
}

std::optional<float> ChainViewport::getZoomThatFits (bool fitWidthToo) const
{
    constexpr int slack = 4;
    const auto& root = editor.getRootSegment();

    // A chain that only fits in height may need the scroll bar.
    const auto room = editor.getMargins()
                          .subtractedFrom (getLocalBounds().reduced (slack / 2))
                          .withTrimmedBottom (fitWidthToo ? 0 : getScrollBarThickness())
                          .toFloat();

    if (room.isEmpty())
        return {};

    const auto zoomForHeight = room.getHeight() / (float) root.getHeight();
    return fitWidthToo ? std::min (zoomForHeight, room.getWidth() / (float) root.getWidth()) : zoomForHeight;
}

void ChainViewport::scrollTo (const ChainItemComp& item)
{
    const auto area = zoomedRootSegmentHolder.getLocalArea (&item, item.getLocalBounds());
    setViewPosition (area.getX() - std::max (getViewWidth() - area.getWidth(), 0) / 2, getViewPositionY());
}

} // namespace cmn
