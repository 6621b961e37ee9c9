#pragma once

#include "ui/chain/ChainEditor.h"

namespace cmn
{

/** Shows an editor's root segment at its zoom: scrolled if it is larger than the view, and centred if it is not. */
class ChainViewport final : public juce::Viewport
{
public:
    explicit ChainViewport (ChainEditor&);

    /** Follows a change of the zoom or of the chain's size. */
    void placeChain();

    /** Nothing while there is no room at all. */
    std::optional<float> getZoomThatFits (bool fitWidthToo) const;

    /** Centres the item sideways, as far as the chain's ends allow. */
    void scrollTo (const ChainItemComp&);

    void resized() override;
    void visibleAreaChanged (const juce::Rectangle<int>&) override { editor.repaint(); }

private:
    ChainEditor& editor;

    /** Never smaller than the view, which a viewport would push into its corner. */
    juce::Component zoomedRootSegmentHolder;
};

} // namespace cmn
