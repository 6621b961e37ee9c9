#include "plugin/VyrPluginEditor.h"

#include "app/QuickStartWizard.h"
#include "base/ScreenArea.h"
#include "online/browser/VyrOnlineBrowser.h"
#include "ui/editor/VyrEditorManager.h"
#include "ui/editor/VyrEditorSideParts.h"
#include "ui/lobby/VyrLobbyView.h"
#include "ui/mainwindow/VyrMain.h"
#include "ui/midi/VyrPresetAutoComp.h"
#include "widgets/dialogs/ModalDialog.h"

namespace vyr
{
namespace
{

std::shared_ptr<cmn::EditorViewBase> makeEditorView (VyrClientWnd& window, std::shared_ptr<cmn::DocBase>)
{
    auto view = std::make_shared<VyrEditorManager> (window.getDeviceManager());
    view->onControllerAssignment = [&editor = *view] (auto preset, int effect, int param)
    {
        showPresetAutoComp (editor, std::move (preset), effect, param,
                            { AssignmentList::controller, AssignmentList::automation });
    };
    attachSideParts (*view);
    attachOnlineBrowser (*view);
    return view;
}

/** Whatever a dialog shows may belong to the editor that is going, and a dialog of another one is opened again. */
void endModalStates()
{
    for (int i = juce::Component::getNumCurrentlyModalComponents(); --i >= 0;)
        if (auto* modal = juce::Component::getCurrentlyModalComponent (i))
            modal->exitModalState (0);
}

} // namespace

VyrPluginEditor::VyrPluginEditor (VyrPluginProcessor& owner) : juce::AudioProcessorEditor (owner), processor (owner)
{
    client = std::make_unique<VyrClientWnd> (processor, VyrMain::getAdapter());
    client->ownsDevice = false;
    client->makeEditorView = &makeEditorView;
    client->makeLobbyView = [] (VyrClientWnd& window) { return std::make_shared<VyrLobbyView> (window); };
    client->initialise();
    addAndMakeVisible (*client);

    const auto screen = cmn::getMainScreenArea();
    const auto limits = VyrPluginProcessor::getEditorSizeLimits (screen);
    const auto size = processor.getEditorSize();
    setResizable (true, true);
    setResizeLimits (limits.minimum.width, limits.minimum.height, juce::jmax (limits.minimum.width, screen.getWidth()),
                     juce::jmax (limits.minimum.height, screen.getHeight()));
    setSize (size.width, size.height);
    setWantsKeyboardFocus (false);
    bind();
}

VyrPluginEditor::~VyrPluginEditor()
{
    // A host may delete the editor while it still has its window, so it is detached here too.
    if (attached)
        detach();

    stopTimer();
    processor.setEditorSize ({ getWidth(), getHeight() });

    if (! processor.isProcessingActive())
        processor.setProcessingActive (true);

    processor.keepEditsInEditSlot (hasUnsavedEdits());
    releaseBinding();
    cmn::ModalDialog::deleteAll (client.get());
    client.reset();
}

bool VyrPluginEditor::hasUnsavedEdits() const
{
    auto* editor = dynamic_cast<VyrEditorManager*> (client->getEditorView().get());
    return editor != nullptr && processor.isDeviceOpen() && editor->getUndoManager().hasChanges();
}

//==============================================================================
bool VyrPluginEditor::isBound() const
{
    auto* app = VyrMain::getInstance();
    return app != nullptr && app->getMainComponent() == client.get();
}

void VyrPluginEditor::bind()
{
    auto* app = VyrMain::getInstance();

    if (app == nullptr)
        return;

    app->setMainComponent (client.get());
    app->getCommandManager().setFirstCommandTarget (client.get());
    startTimer (bindingIntervalMilliseconds);
}

void VyrPluginEditor::releaseBinding()
{
    // Another editor may hold the binding by now, and keeps it.
    auto* app = VyrMain::getInstance();

    if (app == nullptr)
        return;

    if (app->getMainComponent() == client.get())
        app->setMainComponent (nullptr);

    if (app->getCommandManager().getFirstCommandTarget (0) == client.get())
        app->getCommandManager().setFirstCommandTarget (nullptr);
}

void VyrPluginEditor::timerCallback()
{
    auto* focused = juce::Component::getCurrentlyFocusedComponent();

    if (focused != nullptr && (focused == this || isParentOf (focused)) && ! isBound())
        bind();
}

//==============================================================================
void VyrPluginEditor::parentHierarchyChanged()
{
    if (getParentComponent() != nullptr || isOnDesktop())
        attach();
    else
        detach();
}

void VyrPluginEditor::attach()
{
    if (std::exchange (attached, true))
        return;

    if (! isTimerRunning())
        bind();

    if (auto* peer = getPeer(); peer != nullptr && client->windowIcon.isValid())
    {
        peer->setIcon (client->windowIcon);

        if (auto* window = dynamic_cast<juce::DocumentWindow*> (&peer->getComponent()))
        {
            window->setIcon (client->windowIcon);
            window->repaint();
        }
    }
}

void VyrPluginEditor::detach()
{
    attached = false;

    if (auto device = processor.getDevice(); device != nullptr && device->isTunerPopupShown())
        device->showTunerPopup (false);

    client->finishRunningSlides();
    cmn::QuickStartWizard::closeCurrent();
    endModalStates();
    stopTimer();
    releaseBinding();
}

void VyrPluginEditor::resized()
{
    client->setBounds (getLocalBounds());
    processor.setEditorSize ({ getWidth(), getHeight() });
}

} // namespace vyr
