#include "standalone/DockedTools.h"

#include "tools/looper/VyrLooperEditor.h"
#include "tools/recorder/VyrRecorderEditor.h"
#include "tools/rhythm/VyrRhythmEditor.h"
#include "tools/trackview/VyrPlayerEditor.h"

namespace vyr
{

std::shared_ptr<VyrToolsManager> makeDockedTools (VyrEditorManager& view, std::shared_ptr<VyrTransport> transport,
                                                  juce::AudioDeviceManager& devices)
{
    VyrToolsManager::Context context;
    context.audioDeviceManager = &devices;
    context.transport = std::move (transport);
    context.deviceManager = &view.getDeviceManager();
    context.midiCtrlManager = &view.getDeviceManager().getMidiCtrlManager();
    context.pageMakers[VyrToolsManager::rhythmPage] = &VyrRhythmEditor::makePage;
    context.pageMakers[VyrToolsManager::backingTrackPage] = &VyrPlayerEditor::makePage;
    context.pageMakers[VyrToolsManager::recorderPage] = &VyrRecorderEditor::makePage;
    context.pageMakers[VyrToolsManager::looperPage] = &VyrLooperEditor::makePage;

    auto tools = std::make_shared<VyrToolsManager> (&view, std::move (context));
    view.onAudioFileDropped = [weak = std::weak_ptr<VyrToolsManager> (tools)] (const juce::File& file)
    {
        if (auto panel = weak.lock())
            panel->openAudioFile (file);
    };
    tools->restoreState (cmn::BaseDockingPanel::Side::bottom);

    // The view lays the panel out at the height it has, which the panel changes as it collapses and expands.
    tools->setSize (1, tools->getCurrentThickness());
    return tools;
}

} // namespace vyr
