#pragma once

#include "plugin/VyrPluginProcessor.h"
#include "ui/mainwindow/VyrClientWnd.h"

namespace vyr
{

/** The plug-in's editor: the product's main window content inside the host's window, at the size the processor keeps.

    Every open editor acts as the main window. The one that holds the keyboard focus is bound to the application,
    within a tick of the timer, so that shortcuts and full-window dialogs reach the instance the user works in. An
    editor that the host takes out of its window lets go of the binding and closes the dialogs, and is bound again when
    it gets a window back. Closing it keeps its size and unsaved edits in the processor, which outlives it. Message
    thread.
*/
class VyrPluginEditor final : public juce::AudioProcessorEditor, private juce::Timer
{
public:
    explicit VyrPluginEditor (VyrPluginProcessor&);
    ~VyrPluginEditor() override;

    VyrClientWnd& getClient() const noexcept { return *client; }

    /** Whether this editor is the one that the application's commands and dialogs go to. */
    bool isBound() const;

    static constexpr int bindingIntervalMilliseconds = 100;

    void resized() override;
    void parentHierarchyChanged() override;

private:
    void timerCallback() override;
    void bind();
    void attach();
    void detach();
    void releaseBinding();
    bool hasUnsavedEdits() const;

    VyrPluginProcessor& processor;
    std::unique_ptr<VyrClientWnd> client;
    bool attached = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VyrPluginEditor)
};

} // namespace vyr
