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
};

} // namespace vyr
