#pragma once

#include "base/FileURL.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

/** What the practice tools' panel does for the main window's tool commands. Message thread. */
class ToolCommands
{
public:
    virtual ~ToolCommands() = default;

    /** One of the commands from globalOutput to stopLooper, but stopEverything. False for any other. */
    virtual bool performToolCommand (juce::CommandID) = 0;
};

/** What the main window's commands ask of the preset editor view, which implements it alongside its view base.
    Message thread.
*/
class EditorCommands
{
public:
    virtual ~EditorCommands() = default;

    /** 0 the editor page, 1 the online preset browser. */
    virtual int getEditorMode() const = 0;
    virtual void setEditorMode (int mode, bool animate) = 0;

    /** While a cell is updated or stored in the background. */
    virtual bool isBusy() const = 0;

    /** The save-changes question before the cell is left. False when the user cancels. */
    virtual bool queryClose (bool quitting) = 0;

    /** Whether the editor holds a copied preset. */
    virtual bool canPaste() const = 0;

    /** Carries out one of the main window's preset commands. Its own conditions are the editor's. */
    virtual void performPresetCommand (juce::CommandID) = 0;

    /** Puts the kept copy of the current cell back, and saves it. */
    virtual void revertChanges (bool reload) = 0;

    /** Stores the current chain into the cell, asking before it overwrites one. */
    virtual void saveChainToCell (int cell) = 0;

    /** A preset, backup, language or impulse file, recognised by its content. */
    virtual bool openFiles (const cmn::FileURL&) = 0;

    /** Reads presets from a backup or preset file into the cells; the editor reports what fails. */
    virtual void importPresetsFromFile (const juce::File&) = 0;

    /** Null where the practice tools are not docked: in the plug-in. */
    virtual ToolCommands* getToolCommands() = 0;
};

} // namespace vyr
