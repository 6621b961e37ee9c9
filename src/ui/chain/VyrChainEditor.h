#pragma once

#include "engine/VyrDevice.h"
#include "ui/chain/ChainEditor.h"
#include "ui/chain/VyrChainHost.h"
#include "ui/chain/VyrEffectComp.h"

namespace vyr
{

/** The effect chain of the preset being edited.

    It never writes to the device. Adding, moving, replacing and removing change only the view, and end in
    ChainEditorListener::chainContentChanged(), on which the owner calls fillEffectList(). Everything else goes to the
    VyrChainHost. The device must outlive it. Message thread only.
*/
class VyrChainEditor final : public cmn::ChainEditor, private juce::ChangeListener
{
public:
    static constexpr auto bypassSwitchesKey = "vyr.show.splitter.bypass.switch";

    VyrChainEditor (VyrDevice&, bool isReadOnly);
    ~VyrChainEditor() override;

    void buildChainView() override;

    /** Shows the preset's own records, and its selection. No preset gives an empty chain. */
    void buildChain (const std::shared_ptr<VyrPresetData>&);

    /** Gives the preset copies of the effects shown, and the selection. */
    void fillEffectList (VyrPresetData&) const;

    /** Shows the values of a preset whose effects are those last built or reported. Safe during a drag. */
    void updateRecords (const VyrPresetData&);

    /** Depth first, as the view has them: during a drag that is not the preset's order. */
    std::vector<VyrEffectComp*> getEffectComps() const;

    /** A tile or a splitter. One for a drop has its record reset to the defaults. Empty without a record. */
    cmn::ChainItemPtr createItem (const std::shared_ptr<VyrEffectInfo>&, bool forDrop);

    /** Without an item, for the selected one. An item on a palette shows its properties instead. */
    void showItemMenu (cmn::ChainItemPtr, juce::Component* anchor);

    void setShowEffectTooltips (bool);
    bool isShowingEffectTooltips() const noexcept { return showEffectTooltips; }

    /** What decorates the corner of the view around that date, if anything. */
    static std::optional<int> getSeasonalPictureId (juce::Time);

    /** Leaves the corner bare whatever the date, as pictures of the screen that are the same all year round want. */
    void hideSeasonalPicture();

    //==============================================================================
    // For the items.

    VyrEffectFactory& getEffectFactory() const noexcept { return device.getEffectFactory(); }
    bool isShowingBranchBypassSwitches() const noexcept { return showBranchBypassSwitches; }
    void fillBranch (cmn::ChainBranchComp&, const EffectList&);
    static EffectList copyEffects (const cmn::ChainBranchComp&);

    /** Calls the host with the item's index, if the chain is being edited and the item is in it. */
    void askHost (const cmn::ChainItemComp&, const std::function<void (VyrChainHost&, int index)>&) const;

    //==============================================================================
    cmn::ChainItemPtr createChainItem (cmn::ChainTypeCode, bool forDrop) override;
    void resetChain() override { getRootBranch().removeAllItems(); }

    cmn::ChainExtent getItemSize (bool vertical) const override;
    int getItemCornerSize() const override;
    int getBranchButtonSize() const override;
    cmn::ChainItemStyle getDropItemStyle() const override { return cmn::ChainItemStyle::contentOnly; }
    float getConnectorThickness (bool highlighted) const override;
    bool centreAlongChainAxis() const override { return true; }
    int getMinZoomPercent() const override { return 1; }
    int getMaxZoomPercent() const override { return 100; }

    bool hasAddElementButton() const override { return false; }
    bool hasResetButton() const override { return false; }
    bool hasZoomControls() const override { return false; }
    bool splitterBranchesHaveOptionsButton() const override { return false; }
    juce::String getAddItemTooltip() const override { return TRANS ("Add new effect"); }
    juce::String getBranchOptionsTooltip() const override { return TRANS ("Branch volume & pan"); }
    void showAddElementMenu (cmn::ChainBranchComp&, juce::Component* anchor) override;

    bool canDropOnBranch (const cmn::ChainBranchComp&, const cmn::ChainItemComp&) const override;
    std::optional<int> getForcedDropIndex (const cmn::ChainBranchComp&, const cmn::ChainItemComp&) const override;
    void dragAutoScroll (const SourceDetails&) override;
    void itemMoved (cmn::ChainItemComp&, const cmn::ChainItemComp::Place& from,
                    const cmn::ChainItemComp::Place& to) override;
    void paintDragOutItem (juce::Graphics&, const cmn::ChainItemComp&) override;

    void paintOverChildren (juce::Graphics&) override;
    void lookAndFeelChanged() override;

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void updateItemMetrics();
    void renumberEffects();
    VyrChainHost* findHost() const { return findParentComponentOfClass<VyrChainHost>(); }
    /** Whether the new item fits in a preset beside the chain's effects; the user is told when it does not. */
    bool hasRoomFor (const cmn::ChainItemComp&) const;

    // In VyrChainEditorMenus.cpp.
    juce::PopupMenu createItemMenu (const VyrEffectComp&) const;
    static bool hasChoices (const juce::PopupMenu&);
    void handleAddMenuResult (int result, cmn::ChainBranchComp&);
    void handleItemMenuResult (int result, VyrEffectComp&);
    void deleteItem (cmn::ChainItemComp&);
    void replaceItem (cmn::ChainItemComp&, cmn::ChainTypeCode);
    void showProperties (const VyrEffectComp&) const;

    VyrDevice& device;
    const bool readOnly;
    bool showBranchBypassSwitches, showEffectTooltips = true;
    int itemLength = 0, itemThickness = 0;
    std::vector<std::weak_ptr<cmn::ChainItemComp>> itemsInPresetOrder;
    std::shared_ptr<VyrEffectInfo> clipboardEffect;
    mutable cmn::ChainItemId refusedItemId = -1;
    std::unique_ptr<juce::Drawable> seasonalPicture;
};

} // namespace vyr
