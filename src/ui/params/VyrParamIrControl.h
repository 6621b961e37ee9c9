#pragma once

#include "ui/params/VyrParamEnumControl.h"

namespace vyr
{

class VyrImpulseManager;
class VyrParamEditorMemBlock;

/** Shows the name of the loaded impulse, and lists those of the library afresh whenever it opens. */
class VyrParamIrControl final : public VyrParamEnumControl
{
public:
    explicit VyrParamIrControl (VyrParamEditorMemBlock&);

    /** Never loads anything: the library may hold another impulse of the same name. */
    void showLoadedName();

    // For a panel's own buttons. From an impulse that is not in the library, the next one is the first.
    bool canSelectNextImpulse() const;
    bool canSelectPreviousImpulse() const;
    void selectNextImpulse() { moveSelection (1); }
    void selectPreviousImpulse() { moveSelection (-1); }
    void showImpulseMenuFor (juce::Component& target);

    void showPopup() override;

private:
    struct UsedSlots
    {
        std::vector<int> slots;
        int loadedIndex = -1; // the first slot that holds the loaded impulse
        std::vector<int> loadedSlots;
    };

    bool isItemTicked (int itemId) const override;

    const VyrImpulseManager* getLibrary() const;
    UsedSlots findUsedSlots() const;
    std::optional<int> findNeighbourSlot (int distance) const;
    void moveSelection (int distance);
    void rebuildImpulseList();
    void handleSelection();

    VyrParamEditorMemBlock& editor;
    std::vector<int> loadedSlots; // as the list was last rebuilt
};

} // namespace vyr
