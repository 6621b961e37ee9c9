#pragma once

#include "model/VyrEffectFactory.h"
#include "ui/chain/ChainItemComp.h"
#include "ui/editor/VyrSideEditorHost.h"
#include "widgets/lists/BouncingViewport.h"

namespace vyr
{

/** The effects of one category as a column of chain tiles. A tile dragged into the chain is the chain's from then on,
    and a new one of the same effect takes its place. Message thread only.
*/
class VyrEffectsPalette final : public juce::Component,
                                public juce::DragAndDropContainer,
                                public cmn::IChainItemsPalette
{
public:
    VyrEffectsPalette (VyrSideEditorHost&, std::shared_ptr<VyrEffectFactory>, int categoryId);
    ~VyrEffectsPalette() override;

    int getCategoryId() const noexcept { return categoryId; }

    /** At the end for -1. Nothing for an effect that cannot be made. */
    void addTile (int typeId, int index);

    const std::vector<cmn::ChainItemPtr>& getTiles() const noexcept { return tiles; }
    juce::Component& getContent() noexcept { return content; }

    void replaceItem (const cmn::ChainItemPtr&) override;

    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    void dragOperationStarted (const juce::DragAndDropTarget::SourceDetails&) override;

private:
    juce::WeakReference<VyrSideEditorHost> view;
    const std::shared_ptr<VyrEffectFactory> factory;
    const int categoryId;
    cmn::BouncingViewport viewport;
    juce::Component content;
    std::vector<cmn::ChainItemPtr> tiles;
};

} // namespace vyr
