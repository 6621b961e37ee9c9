#pragma once

#include "engine/VyrDeviceManager.h"
#include "ui/chain/ChainDragInterfaces.h"

namespace vyr
{

/** What the side bars and their lists need of the editor view around them. The editor view implements it.

    Posted work holds a weak reference, so that it does nothing once the view has gone. Message thread.
*/
class VyrSideEditorHost
{
public:
    virtual ~VyrSideEditorHost() = default;

    virtual VyrDeviceManager& getDeviceManager() const = 0;

    /** The component that the side bars dock into. */
    virtual juce::Component& getViewComponent() = 0;

    /** May ask whether to save the current cell's changes first. False when the user cancelled. */
    virtual bool queryClose (bool quitting) = 0;

    /** Whether a copied preset is waiting to be pasted. */
    virtual bool canPaste() const = 0;

    /** A tile for a new effect of the id, made by the preset page's chain; empty when there is no such effect. The id
        is a type id, or 1 to 100 for the impulse loader of slot id - 1. */
    virtual cmn::ChainItemPtr createChainItemForEffect (int typeId) = 0;

    /** Collapses the side bars that lie over the page, so that a drag can reach the chain. */
    virtual void collapseSideBars() = 0;

    /** Undoable for the cell being edited; any other cell is renamed and saved at once. Nothing for the same name. */
    virtual void renamePresetCell (int cell, const juce::String& name) = 0;

    /** Asks about unsaved changes, switches to the cell and imports the file's preset into it as one undoable edit. */
    virtual void importPresetFileToCell (const juce::String& path, int cell) = 0;

    /** Moves a stored preset to another cell; those between shift along. */
    virtual void movePresetCell (int from, int to) = 0;

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrSideEditorHost)
};

} // namespace vyr
