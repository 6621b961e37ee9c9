#pragma once

#include "tools/recorder/BaseRecorderHistoryComp.h"

namespace vyr
{

/** The recording history as the program shows it, revealing files in the desktop's file browser. Message thread. */
class VyrRecordingHistoryComp : public cmn::BaseRecorderHistoryComp
{
public:
    VyrRecordingHistoryComp (const std::shared_ptr<cmn::BaseRecorder>&, juce::AudioDeviceManager*);

    class RecordingHistoryDialog;

    /** Opens the history in a modal call-out and returns at once; "Ideas recorder history" without a title. With
        playSelected the newest recording plays as soon as the dialog is up. */
    static juce::Component::SafePointer<juce::Component>
    showHistoryDialog (const std::shared_ptr<cmn::BaseRecorder>&, bool playSelected, const juce::String& title);

private:
    bool revealFile (const juce::File&) override;
};

/** The dialog that holds one view. */
class VyrRecordingHistoryComp::RecordingHistoryDialog : public juce::Component
{
public:
    RecordingHistoryDialog (const std::shared_ptr<cmn::BaseRecorder>&, juce::AudioDeviceManager*);

    void resized() override;

    VyrRecordingHistoryComp historyComp;
};

} // namespace vyr
