#include "ui/editor/VyrEditorSideParts.h"

#include "base/VyrCommands.h"
#include "ui/editor/VyrBpmEditor.h"
#include "ui/editor/VyrEditorToolbar.h"
#include "ui/editor/VyrLeftSideBar.h"
#include "ui/editor/VyrPresetEffectsEditor.h"
#include "ui/editor/VyrPresetListEditor.h"
#include "ui/editor/VyrRightSideBar.h"
#include "ui/mainwindow/VyrPopupMenus.h"

namespace vyr
{

namespace
{
/** Owns the side parts and stands between them and the view. The view keeps it alive through the parts it holds. */
class SideParts final : public VyrSideEditorHost,
                        private cmn::BaseDockingPanel::Listener,
                        private VyrPresetListEditor::Listener,
                        private VyrPresetInfoEditor::Listener,
                        private VyrBpmEditor::Listener
{
public:
    explicit SideParts (VyrEditorManager& editorView) : view (editorView)
    {
        auto& manager = view.getDeviceManager();
        info = std::make_shared<VyrPresetInfoEditor> (manager);
        tempo = std::make_shared<VyrBpmEditor> (manager);
        presets = std::make_shared<VyrPresetListEditor> (*this, manager);

        info->buildControls();
        info->addListener (this);
        info->setSize (1, VyrPresetInfoEditor::getPreferredHeight());
        tempo->buildControls();
        tempo->addListener (this);
        tempo->setSize (tempo->getPreferredWidth(), VyrBpmEditor::getPreferredHeight());
        presets->buildControls();
        presets->addListener (this);

        left = std::make_shared<VyrLeftSideBar> (view, presets);
        left->restoreState (cmn::BaseDockingPanel::Side::left);
        right = std::make_shared<VyrRightSideBar> (*this);
        right->restoreState (cmn::BaseDockingPanel::Side::right);

        // The view keeps the sizes that the parts come with.
        left->setSize (
            left->isCollapsed() ? cmn::BaseDockingPanel::getCollapsedThickness() : VyrLeftSideBar::getPanelWidth(), 1);
        right->setSize (right->isCollapsed() ? cmn::BaseDockingPanel::getCollapsedThickness()
                                             : VyrRightSideBar::getPanelWidth(),
                        1);
    }

    ~SideParts() override
    {
        presets->removeListener (this);
        info->removeListener (this);
        tempo->removeListener (this);
    }

    void layOutNow()
    {
        giveSizes();

        if (! view.getLocalBounds().isEmpty())
            view.resized();
    }

    /** Pointers to the parts that keep this alive. */
    VyrEditorManager::SideParts share (const std::shared_ptr<SideParts>& self)
    {
        const auto alias = [&self] (juce::Component* part) { return std::shared_ptr<juce::Component> (self, part); };
        VyrEditorManager::SideParts parts { alias (info.get()),
                                            alias (tempo.get()),
                                            alias (left.get()),
                                            alias (right.get()),
                                            nullptr,
                                            getStripHeight(),
                                            tempo->getPreferredWidth(),
                                            {},
                                            {},
                                            {},
                                            {} };
        const auto weak = std::weak_ptr (self);

        parts.selectListRow = [weak] (int cell)
        {
            if (const auto owner = weak.lock())
                owner->presets->setCurrentCell (cell, false);
        };
        parts.showPreset = [weak] (const VyrPresetData& preset, ChangeFlags flags)
        {
            if (const auto owner = weak.lock())
                owner->showPreset (preset, flags);
        };
        parts.performCommand = [weak] (juce::CommandID command)
        {
            if (const auto owner = weak.lock())
                owner->performCommand (command);
        };
        parts.refreshList = [weak]
        {
            if (const auto owner = weak.lock())
            {
                auto& list = owner->presets->getListBox();
                list.repaint();
                owner->presets->updateButtons (list.getSelectedRow());
            }
        };
        return parts;
    }

private:
    /** The view lays the parts out in the sizes that they have, and the side bars change theirs as they collapse and
        expand. */
    void giveSizes()
    {
        for (cmn::BaseDockingPanel* bar :
             { static_cast<cmn::BaseDockingPanel*> (left.get()), static_cast<cmn::BaseDockingPanel*> (right.get()) })
            bar->setSize (bar->getCurrentThickness(), std::max (1, bar->getHeight()));

        const auto stripHeight = getStripHeight();
        info->setSize (std::max (1, info->getWidth()), stripHeight);
        tempo->setSize (tempo->getPreferredWidth(), stripHeight);
    }

    static int getStripHeight()
    {
        return std::max (VyrPresetInfoEditor::getPreferredHeight(), VyrBpmEditor::getPreferredHeight());
    }

    void panelBoundsChanging (cmn::BaseDockingPanel*, const juce::Rectangle<int>&, bool) override {}
    void panelStateChanged (cmn::BaseDockingPanel*, int) override { view.resized(); }

    void showPreset (const VyrPresetData& preset, ChangeFlags flags)
    {
        auto& manager = view.getDeviceManager();

        if ((flags & ChangeFlag::cellSelected) != 0)
        {
            const auto cell = manager.getCurrentPresetIndex();
            info->setCell (cell, juce::isPositiveAndBelow (cell, VyrDevice::editSlot)
                                     ? manager.getPresetCellTitle (cell)
                                     : juce::String());
        }

        if ((flags & ChangeFlag::name) != 0)
        {
            info->setName (preset.getName());
            presets->getListBox().repaint();
        }

        if ((flags & ChangeFlag::description) != 0)
            info->setDescription (preset.getDescription());

        if ((flags & ChangeFlag::tempo) != 0)
        {
            const auto [mode, bpm] = manager.getTempo();
            tempo->setMode ((int) mode, false);
            tempo->setTempo (bpm);
        }
    }

    void performCommand (juce::CommandID command)
    {
        // The two texts are edited where the keyboard focus was when the menu that chose the command opened, or else
        // where it is, and nowhere else: on its way back from the menu the focus may land elsewhere. The preset page's
        // own menu holds the focus on the page, which shows neither text; its items edit them in the header.
        auto* menuFocus = VyrPopupMenus::getFocusOfOpenMenu();
        auto* focus = menuFocus != nullptr ? menuFocus : juce::Component::getCurrentlyFocusedComponent();

        const auto holdsFocus = [focus] (const juce::Component& panel)
        { return focus != nullptr && (focus == &panel || panel.isParentOf (focus)); };
        const auto fromPageMenu = menuFocus != nullptr
                                  && (dynamic_cast<VyrPresetEffectsEditor*> (menuFocus) != nullptr
                                      || menuFocus->findParentComponentOfClass<VyrPresetEffectsEditor>() != nullptr);
        const auto inHeader = holdsFocus (*info) || (fromPageMenu && info->isShowing());

        if (command == commands::renamePreset)
        {
            if (holdsFocus (*presets))
                presets->renameCell (presets->getCurrentCell());
            else if (inHeader)
                info->showNameEditor();
        }
        else if (command == commands::editPresetDescription)
        {
            if (inHeader)
                info->showDescriptionEditor();
        }
        else if (command == commands::impulsesManager && right->getCurrentPage() != VyrRightSideBar::impulsesPage)
        {
            right->setCurrentPage (VyrRightSideBar::impulsesPage);
        }
    }

    // VyrSideEditorHost
    VyrDeviceManager& getDeviceManager() const override { return view.getDeviceManager(); }
    juce::Component& getViewComponent() override { return view; }
    bool queryClose (bool quitting) override { return view.queryClose (quitting); }
    bool canPaste() const override { return view.canPaste(); }
    cmn::ChainItemPtr createChainItemForEffect (int typeId) override { return view.createChainItemForEffect (typeId); }
    void renamePresetCell (int cell, const juce::String& name) override { view.renamePresetCell (cell, name); }
    void movePresetCell (int from, int to) override { view.movePresetCell (from, to); }

    void importPresetFileToCell (const juce::String& path, int cell) override
    {
        view.importPresetFileToCell (juce::File (path), cell);
    }

    void collapseSideBars() override
    {
        for (cmn::BaseDockingPanel* bar :
             { static_cast<cmn::BaseDockingPanel*> (left.get()), static_cast<cmn::BaseDockingPanel*> (right.get()) })
            if (bar->isAutoHide() && ! bar->isCollapsed())
                bar->setState (cmn::BaseDockingPanel::stateCollapsed, true, true);
    }

    // The parts' listeners
    void presetCellSelected (int cell) override { view.presetCellSelected (cell); }
    void presetNameChanged (juce::String name) override { view.presetNameChanged (name); }
    void presetDescriptionChanged (juce::String text) override { view.presetDescriptionChanged (text); }
    void bpmValuesChanged (int mode, int bpm) override { view.bpmValuesChanged ((TempoMode) mode, bpm); }

    VyrEditorManager& view;
    std::shared_ptr<VyrPresetInfoEditor> info;
    std::shared_ptr<VyrBpmEditor> tempo;
    std::shared_ptr<VyrPresetListEditor> presets;
    std::shared_ptr<VyrLeftSideBar> left;
    std::shared_ptr<VyrRightSideBar> right;
};
} // namespace

void attachSideParts (VyrEditorManager& view, std::shared_ptr<juce::Component> toolsPanel, ToolCommands* toolCommands)
{
    const auto parts = std::make_shared<SideParts> (view);
    auto shared = parts->share (parts);
    shared.toolsPanel = std::move (toolsPanel);
    shared.toolCommands = toolCommands;
    view.setSideParts (std::move (shared));
    parts->layOutNow();

    if (view.getDeviceManager().isDeviceOpen())
        view.updateFromDevice (ChangeFlag::everything);
}

} // namespace vyr
