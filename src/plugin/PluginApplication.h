#pragma once

#include "ui/mainwindow/VyrMain.h"

namespace vyr
{

/** The application base inside a host, which all instances share through a juce::SharedResourcePointer: it runs from
    its construction to its deletion. Message thread, or under a juce::MessageManagerLock. */
class PluginApplication final : public VyrMain
{
public:
    PluginApplication();
    ~PluginApplication() override;

    bool moreThanOneInstanceAllowed() const override { return true; }

    const std::shared_ptr<VyrMidiCtrlManager>& getMidiCtrlManager() noexcept
    {
        return getAppAdapter().getMidiCtrlManager();
    }

protected:
    void showMessageBox (const cmn::MessageRequest&) override;

private:
    /** JUCE deletes a dismissed box on a later turn of the message loop, which need not come before JUCE shuts down
        when the last instance goes on the host's thread. */
    std::vector<juce::Component::SafePointer<juce::Component>> messageBoxes;
};

} // namespace vyr
