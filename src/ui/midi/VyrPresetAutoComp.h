#pragma once

#include "ui/midi/VyrEffectsTree.h"
#include "widgets/controls/SvgDrawableButton.h"

namespace vyr
{

/** The panel in which the current preset's parameters are bound to the eight Controls, and in the plug-in to the
    host's knobs too: a tree of the effects of a copy of the preset, under a header with the buttons that configure the
    controllers and clear the assignments of each column.

    When it goes, the copy replaces the preset of the cell it was opened on as one undoable step, if any assignment
    differs from what it was and that cell is still the current one. Message thread.
*/
class VyrPresetAutoComp final : public juce::Component
{
public:
    /** The copy's effects are counted in the flattened chain; see VyrEffectsTree for the rows and the columns. */
    VyrPresetAutoComp (VyrEditorManager& owner, std::shared_ptr<VyrPresetData> copy, int effectIndex, int paramIndex,
                       std::vector<AssignmentList> columns = { AssignmentList::controller });
    ~VyrPresetAutoComp() override;

    /** A clear button's question; "Clear" empties every effect's Controls, or its knobs. */
    void askToClearAssignments (bool controllers);

    /** After the panel has gone. */
    static void applyPresetCopy (juce::Component::SafePointer<VyrEditorManager>, std::shared_ptr<VyrPresetData> copy,
                                 int cell);

    VyrEffectsTree& getTree() const noexcept { return *tree; }
    juce::Button& getConfigureButton() const noexcept { return *configureButton; }
    juce::Button& getClearButton() const noexcept { return *clearButton; }

    /** Null without a knob column. */
    juce::Button* getClearKnobsButton() const noexcept { return clearKnobsButton.get(); }
    juce::Button& getOkButton() const noexcept { return *okButton; }

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    /** Each assignment of an effect, by the effect's place in the flattened chain and the list. */
    struct SnapshotEntry
    {
        int effect;
        AssignmentList list;
        ControllerAssignment assignment;

        bool operator== (const SnapshotEntry&) const = default;
    };
    static std::vector<SnapshotEntry> takeSnapshot (const VyrPresetData*);

    /** Milliseconds between the panel's end and the change of the cell. */
    static constexpr int applyDelay = 50;

private:
    VyrEditorManager& owner;
    const std::shared_ptr<VyrPresetData> preset;
    const int openedCell;
    const std::vector<SnapshotEntry> snapshot;
    std::unique_ptr<VyrEffectsTree> tree;
    std::unique_ptr<cmn::SvgDrawableButton> configureButton, clearButton, clearKnobsButton;
    std::unique_ptr<juce::TextButton> okButton;
    int headerHeight = 0;
};

/** Opens the panel in a call-out, titled with the controller assignment command's name; the plug-in's fills its
    window. */
void showPresetAutoComp (VyrEditorManager& owner, std::shared_ptr<VyrPresetData> copy, int effectIndex, int paramIndex,
                         std::vector<AssignmentList> columns = { AssignmentList::controller });

} // namespace vyr
