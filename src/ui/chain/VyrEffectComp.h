#pragma once

#include "model/VyrEffectInfo.h"
#include "ui/chain/ChainItemComp.h"
#include "ui/chain/VyrChainButtons.h"

namespace vyr
{

class VyrChainEditor;

/** What effect tiles and splitters have in common: the record they show, its picture, the star and the menu button.

    The record is only read. A change goes to the VyrChainHost, and comes back as a new record. Message thread only.
*/
class VyrEffectComp
{
public:
    virtual ~VyrEffectComp() = default;

    /** Null if the item shows no effect. */
    static VyrEffectComp* from (cmn::ChainItemComp& item) { return dynamic_cast<VyrEffectComp*> (&item); }
    static const VyrEffectComp* from (const cmn::ChainItemComp& item)
    {
        return dynamic_cast<const VyrEffectComp*> (&item);
    }

    cmn::ChainItemComp& getItem() const noexcept { return item; }

    /** Never empty. A splitter's branch lists do not follow the edits in the view. */
    const std::shared_ptr<VyrEffectInfo>& getEffect() const noexcept { return effect; }

    /** Shows another record, or new values of the same one. A record of another type is ignored. */
    void setEffect (std::shared_ptr<VyrEffectInfo>);

    /** A deep copy of the record, with whatever the view has in its branches. */
    virtual std::shared_ptr<VyrEffectInfo> copyEffect() const { return effect->clone(); }

    bool isEffectOn() const noexcept { return effect->isOn() || ! effect->isSwitchable(); }
    bool isFavourite() const;

    /** At any depth. */
    bool isInBypassedBranch() const;

    /** What toggleEffectOnOff() would do. */
    juce::String getSwitchText() const { return isEffectOn() ? TRANS ("Turn Off") : TRANS ("Turn On"); }

    void toggleEffectOnOff();
    void toggleFavourite();
    void showMenu (juce::Component* anchor);
    void updateTooltip();

protected:
    VyrEffectComp (cmn::ChainItemComp& self, VyrChainEditor&, std::shared_ptr<VyrEffectInfo>);

    /** Unique in the process. */
    static cmn::ChainItemId takeNextItemId() noexcept;

    /** Returns the place of the star, which a tile in the chain gives to its LED. */
    juce::Rectangle<int> layoutTileButtons (juce::Rectangle<int> contentArea);

    virtual void updateButtons();
    void drawTile (juce::Graphics&, int width, int height, bool forDragImage) const;

    VyrChainEditor& chainEditor;
    VyrFavoriteButton favouriteButton;
    VyrChainItemMenuButton menuButton;

private:
    cmn::ChainItemComp& item;
    std::shared_ptr<VyrEffectInfo> effect;
    const juce::Image picture;
};

} // namespace vyr
