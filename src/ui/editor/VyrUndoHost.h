#pragma once

#include "engine/VyrDeviceManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

/** What the undo manager and its actions need of the editor that owns them: the device, the editor's identity as the
    source of its own changes, its paste buffer and its baseline, and a way to tell it what an action has changed.

    The editor view implements it. Actions hold a weak reference, so that they do nothing once the editor has gone.
    Message thread.
*/
class VyrUndoHost
{
public:
    virtual ~VyrUndoHost() = default;

    virtual VyrDeviceManager& getDeviceManager() const = 0;

    /** Named as the source of every edit, so that the device does not tell the editor of its own changes. */
    virtual ChangeSource getChangeSource() const = 0;

    /** After an action has been done or undone, on a later turn of the message loop: the editor refreshes what the
        flags name and counts the cell as changed. */
    virtual void presetEdited (ChangeFlags) = 0;

    /** The preset that paste inserts. May be empty. */
    virtual std::shared_ptr<VyrPresetData> getPasteBuffer() const = 0;

    /** Told whether the buffer was empty before, so that paste can become available. */
    virtual void setPasteBuffer (std::shared_ptr<VyrPresetData>, bool wasEmpty) = 0;

    /** A private copy of a cell as it was loaded, which discarding the edits puts back. Given when an action switches
        cells, with its cell index set. */
    virtual void setBaseline (std::shared_ptr<VyrPresetData>) = 0;

    /** The system clipboard; a test may keep the text instead. */
    virtual void putTextOnClipboard (const juce::String& text) { juce::SystemClipboard::copyTextToClipboard (text); }

private:
    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrUndoHost)
};

} // namespace vyr
