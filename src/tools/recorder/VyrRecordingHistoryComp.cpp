#include "tools/recorder/VyrRecordingHistoryComp.h"

#include "app/AppBase.h"
#include "platform/Launcher.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
juce::AudioDeviceManager* findDeviceManager()
{
    auto* const app = cmn::AppBase::peekInstance();
    return app != nullptr ? &app->getAudioDeviceManager() : nullptr;
}
} // namespace

VyrRecordingHistoryComp::VyrRecordingHistoryComp (const std::shared_ptr<cmn::BaseRecorder>& recorder,
                                                  juce::AudioDeviceManager* devices)
    : BaseRecorderHistoryComp (recorder, devices)
{
}

bool VyrRecordingHistoryComp::revealFile (const juce::File& file)
{
    return platform::showFileInExplorer (file);
}

VyrRecordingHistoryComp::RecordingHistoryDialog::RecordingHistoryDialog (
    const std::shared_ptr<cmn::BaseRecorder>& recorder, juce::AudioDeviceManager* devices)
    : historyComp (recorder, devices)
{
    addAndMakeVisible (historyComp);
}

void VyrRecordingHistoryComp::RecordingHistoryDialog::resized()
{
    const auto marginX = cmn::charWidthUnits (0.5f), marginY = cmn::textHeightUnits (0.5f);
    historyComp.setBounds (marginX, marginY, std::max (0, getWidth() - 2 * marginX),
                           std::max (0, getHeight() - 2 * marginY - cmn::textHeightUnits (1.0f)));
}

juce::Component::SafePointer<juce::Component>
VyrRecordingHistoryComp::showHistoryDialog (const std::shared_ptr<cmn::BaseRecorder>& recorder, bool playSelected,
                                            const juce::String& title)
{
    if (recorder == nullptr)
        return {};

    auto dialog = std::make_unique<RecordingHistoryDialog> (recorder, findDeviceManager());
    auto width = cmn::charWidthUnits (40.0f), height = cmn::textHeightUnits (30.0f);

    if (auto* const app = cmn::AppBase::peekInstance(); app != nullptr && app->getMainWindow() != nullptr)
    {
        width = std::min (app->getMainWindow()->getWidth(), width);
        height = std::min (app->getMainWindow()->getHeight() - cmn::textHeightUnits (3.0f), height);
    }

    dialog->setSize (width, height);
    juce::Component::SafePointer<juce::Component> content (dialog.get());
    cmn::CallOutDialog::launch (title.isNotEmpty() ? title : juce::translate ("Ideas recorder history"),
                                std::move (dialog), {});

    if (playSelected)
        juce::MessageManager::callAsync (
            [content]
            {
                if (auto* const shown = dynamic_cast<RecordingHistoryDialog*> (content.getComponent()))
                    shown->historyComp.playSelected();
            });

    return content;
}

} // namespace vyr
