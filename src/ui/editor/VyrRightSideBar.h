#pragma once

#include "app/BaseDockingPanel.h"
#include "ui/editor/VyrSideEditorHost.h"

namespace vyr
{

class VyrEffectsListEditor;
class VyrImpulsesListEditor;

/** The panel at the right of the editor view: the effects to drag into the chain on its first page, the impulse
    library on its second. It cannot be resized. Message thread only.
*/
class VyrRightSideBar final : public cmn::BaseDockingPanel
{
public:
    static constexpr int effectsPage = 0, impulsesPage = 1;

    /** Docks into the host's view component. */
    explicit VyrRightSideBar (VyrSideEditorHost&);
    ~VyrRightSideBar() override;

    static int getPanelWidth();

protected:
    void createPages() override;
    const juce::String getPanelName() override;
    int getDefaultThickness() override { return getPanelWidth(); }
    int getMinThickness() override { return getPanelWidth(); }
    int getMaxThickness() override { return getPanelWidth(); }
    /** Folded at the first start, so that a new player sees the whole chain; its tabs open it. */
    int getDefaultState() override { return stateCollapsed; }

private:
    VyrSideEditorHost& view;
    std::shared_ptr<VyrEffectsListEditor> effectsList;
    std::shared_ptr<VyrImpulsesListEditor> impulsesList;
};

} // namespace vyr
