#pragma once

#include "model/VyrPresetData.h"
#include "widgets/controls/AppComboBox.h"

#include <map>

namespace vyr
{

class VyrEditorManager;

/** The effects of a preset with their assignable parameters, each with a selector that binds it to one of the eight
    Controls, and in the plug-in to one of the host's knobs as well. It edits the assignment lists of the preset copy
    that it is given and never the device; selecting a row selects its effect in the editor's chain.

    Effects are counted in the flattened chain, so that those inside splitters are listed too. Message thread.
*/
class VyrEffectsTree final : public juce::TreeView
{
public:
    /** Rows are named by effect and parameter: -2 the effect itself, -1 its on/off switch, k its parameter k. */
    static constexpr int effectRow = -2, onOffRow = -1;
    static constexpr int noneItemId = 10000;

    /** The owner may be null: then nothing is selected in a chain, and effects have no pictures. The columns are the
        lists that get a selector, the controllers' first. */
    VyrEffectsTree (VyrEditorManager* owner, std::shared_ptr<VyrPresetData> copy, int effectIndex, int paramIndex,
                    std::vector<AssignmentList> columns = { AssignmentList::controller });
    ~VyrEffectsTree() override;

    /** Binds the parameter (or onOffRow) to the key, or unbinds it for -1, and takes the key from every other target
        of the preset first. Refreshes every row. */
    bool assignControlToParameter (VyrEffectInfo&, int paramIndex, int newKey,
                                   AssignmentList = AssignmentList::controller, double minimum = 0.0,
                                   double maximum = 1.0);

    /** Empties the list of every effect of the copy. */
    void clearAssignments (bool controllers);

    void rebuildControllerTexts();
    void refreshAssignComponents();
    void selectEffectInChain (int effectIndex);
    void scrollToShowSelection();

    const std::shared_ptr<VyrPresetData>& getPreset() const noexcept { return preset; }
    std::span<const AssignmentList> getColumns() const noexcept { return columns; }

    /** What the key drives in the copy: "Amp / Gain", or empty. */
    juce::String getTargetText (AssignmentList, int key) const;

    /** A selector's item, and its first line when chosen. */
    static juce::String getKeyName (AssignmentList, int key);

    /** The number of keys that a list has. */
    static int getNumKeys (AssignmentList) noexcept;

    /** Set by the panel's layout; columns after the second take the rest. */
    int nameColumnWidth = 0, controllerColumnWidth = 0;

    void paint (juce::Graphics&) override;

    class ControllerSelector;
    class AssignComponent;
    class ParamTreeItem;
    class EffectTreeItem;
    class TopLevelItem;

private:
    VyrEditorManager* const owner;
    const std::shared_ptr<VyrPresetData> preset;
    const int effectIndex, paramIndex;
    const std::vector<AssignmentList> columns;
    std::map<AssignmentList, std::map<int, juce::String>> controllerTexts;
    std::unique_ptr<TopLevelItem> rootItem;
};

/** "3--2" for effect 3 and its own row. */
juce::String makeTreeItemName (int a, int b);

/** Depth first from the item, opening items on the way and closing them again where the name was not found. */
juce::TreeViewItem* findTreeItemByName (juce::TreeViewItem*, const juce::String& name);

/** The first two lines that are not empty, of a text with "\r\n" between them. */
std::pair<juce::String, juce::String> splitTwoLineText (const juce::String&);

//==============================================================================
/** A flat selector that shows the chosen item in two lines, and a frame and a chevron only under the mouse. */
class VyrEffectsTree::ControllerSelector final : public cmn::AppComboBox
{
public:
    explicit ControllerSelector (ParamTreeItem&);

    void setAssignmentText (const juce::String& twoLineText);
    const juce::String& getMainText() const noexcept { return mainText; }
    const juce::String& getSecondText() const noexcept { return secondText; }

    void drawTwoLineText (juce::Graphics&, juce::Rectangle<int> area, const juce::String& main,
                          const juce::String& second) const;

    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void showPopup() override;

    class MidiMenuComponent;

private:
    ParamTreeItem& item;
    juce::Font font, smallFont;
    juce::String mainText, secondText;
    bool popupActive = false;
};

//==============================================================================
/** A parameter's row: its name, and a selector for each column. */
class VyrEffectsTree::AssignComponent final : public juce::Component, private juce::ComboBox::Listener
{
public:
    AssignComponent (VyrEffectsTree&, ParamTreeItem&, std::shared_ptr<VyrEffectInfo>, int paramIndex);
    ~AssignComponent() override;

    void updateSelectors();
    ControllerSelector& getSelector (size_t column) const { return *selectors[column]; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void comboBoxChanged (juce::ComboBox*) override;
    void updateSelector (size_t column);

    VyrEffectsTree& tree;
    ParamTreeItem& item;
    const std::shared_ptr<VyrEffectInfo> effect;
    const int paramIndex;
    const std::shared_ptr<VyrParamInfo> param;
    std::vector<std::unique_ptr<ControllerSelector>> selectors;
};

//==============================================================================
/** A parameter of an effect, with the row that assigns controllers to it. */
class VyrEffectsTree::ParamTreeItem final : public juce::TreeViewItem
{
public:
    ParamTreeItem (VyrEffectsTree&, std::shared_ptr<VyrEffectInfo>, int effectIndex, int paramIndex);

    int getEffectIndex() const noexcept { return effectIndex; }
    int getParamIndex() const noexcept { return paramIndex; }
    AssignComponent* getAssignComponent() const noexcept { return row.getComponent(); }

    bool mightContainSubItems() override { return false; }
    juce::String getUniqueName() const override { return makeTreeItemName (effectIndex, paramIndex); }
    int getItemHeight() const override;
    std::unique_ptr<juce::Component> createItemComponent() override;
    void itemSelectionChanged (bool isNowSelected) override;

private:
    VyrEffectsTree& tree;
    const std::shared_ptr<VyrEffectInfo> effect;
    const int effectIndex, paramIndex;
    juce::Component::SafePointer<AssignComponent> row;
};

/** An effect of the chain, drawn with its picture and name; its parameters lie below it. */
class VyrEffectsTree::EffectTreeItem final : public juce::TreeViewItem
{
public:
    EffectTreeItem (VyrEffectsTree&, std::shared_ptr<VyrEffectInfo>, juce::Image picture, int effectIndex);

    bool mightContainSubItems() override { return true; }
    juce::String getUniqueName() const override { return makeTreeItemName (effectIndex, effectRow); }
    int getItemHeight() const override;
    void itemOpennessChanged (bool isNowOpen) override;
    void itemSelectionChanged (bool isNowSelected) override;
    void paintItem (juce::Graphics&, int width, int height) override;

private:
    VyrEffectsTree& tree;
    const std::shared_ptr<VyrEffectInfo> effect;
    const juce::Image picture;
    const int effectIndex;
};

/** The invisible root, whose items are the effects of the current preset. */
class VyrEffectsTree::TopLevelItem final : public juce::TreeViewItem
{
public:
    explicit TopLevelItem (VyrEffectsTree& owner) : tree (owner) {}

    void rebuild();

    bool mightContainSubItems() override { return true; }
    juce::String getUniqueName() const override { return "root_item"; }
    void itemOpennessChanged (bool) override { tree.resized(); }

private:
    VyrEffectsTree& tree;
};

} // namespace vyr
