#pragma once

#include "support/EditRun.h"
#include "ui/editor/VyrUndoManager.h"

namespace test
{

/** An editor without screens: it keeps what the actions tell it and what goes to the clipboard. */
class TestUndoHost : public vyr::VyrUndoHost, public vyr::VyrDeviceManagerListener
{
public:
    explicit TestUndoHost (vyr::VyrDeviceManager& device) : device (device) {}

    vyr::VyrDeviceManager& getDeviceManager() const override { return device; }
    vyr::ChangeSource getChangeSource() const override { return this; }
    void presetEdited (vyr::ChangeFlags flags) override { edits.push_back (flags); }
    std::shared_ptr<vyr::VyrPresetData> getPasteBuffer() const override { return pasteBuffer; }

    void setPasteBuffer (std::shared_ptr<vyr::VyrPresetData> preset, bool) override
    {
        pasteBuffer = std::move (preset);
    }

    void setBaseline (std::shared_ptr<vyr::VyrPresetData> preset) override { baseline = std::move (preset); }
    void putTextOnClipboard (const juce::String& text) override { clipboard = text; }

    /** What the actions have posted since the last call. */
    std::vector<vyr::ChangeFlags> takeEdits()
    {
        deliverPostedMessages();
        return std::exchange (edits, {});
    }

    vyr::VyrDeviceManager& device;
    std::shared_ptr<vyr::VyrPresetData> pasteBuffer, baseline;
    juce::String clipboard;
    std::vector<vyr::ChangeFlags> edits;
    vyr::VyrUndoManager undoManager { *this };
};

/** Edits the current cell of an undo manager's device through the manager, as the editor's listeners do. */
class UndoOperationsDriver : public EditDriver
{
public:
    UndoOperationsDriver (vyr::VyrUndoManager& managerToUse, const vyr::VyrDeviceManager& deviceToEdit)
        : undoManager (managerToUse),
          editedDevice (deviceToEdit)
    {
    }

    bool rename (const juce::String& name) override { return manager().setPresetName (cell(), name); }
    bool describe (const juce::String& text) override { return manager().setPresetDescription (cell(), text); }
    bool select (int effect) override { return manager().changeChainSelection (cell(), effect); }
    bool switchEffect (int effect, bool on) override { return manager().changeEffectState (cell(), effect, on); }
    bool setStep (int effect, int param, int step) override
    {
        return manager().changeEffectParam (cell(), effect, param, step);
    }
    bool removeEffect (int effect) override { return manager().removeEffect (cell(), effect); }
    bool resetEffect (int effect) override { return manager().resetEffectParams (cell(), effect); }
    bool setTempo (vyr::TempoMode mode, int bpm) override { return manager().changeBpmValues (mode, bpm); }
    bool importPreset (const std::shared_ptr<vyr::VyrPresetData>& preset) override
    {
        return manager().setPresetDataToCellForEditing (cell(), preset);
    }
    bool cut() override { return manager().cut (cell()); }
    bool paste() override { return manager().paste (cell()); }
    bool undo() override { return manager().undo(); }
    bool redo() override { return manager().redo(); }

protected:
    vyr::VyrUndoManager& manager() const noexcept { return undoManager; }
    int cell() const { return editedDevice.getCurrentPresetIndex(); }

private:
    vyr::VyrUndoManager& undoManager;
    const vyr::VyrDeviceManager& editedDevice;
};

/** The undo manager of a host without screens. */
class UndoManagerDriver : public UndoOperationsDriver
{
public:
    explicit UndoManagerDriver (TestUndoHost& host) : UndoOperationsDriver (host.undoManager, host.device), host (host)
    {
    }

    PresetModel readDevice() override
    {
        host.takeEdits();
        return PresetModel::read (host.device, cell());
    }

private:
    TestUndoHost& host;
};

} // namespace test
