#pragma once

#include "app/AppBase.h"
#include "engine/VyrMidiCtrlManager.h"

namespace vyr
{

/** The application base inside a host, which all instances share through a juce::SharedResourcePointer: it runs from
    its construction to its deletion. Message thread, or under a juce::MessageManagerLock. */
class PluginApplication final : public cmn::AppBase
{
public:
    PluginApplication();
    ~PluginApplication() override;

    bool moreThanOneInstanceAllowed() const override { return true; }

    const std::shared_ptr<VyrMidiCtrlManager>& getMidiCtrlManager() const noexcept { return midiCtrlManager; }

private:
    std::shared_ptr<VyrMidiCtrlManager> midiCtrlManager = std::make_shared<VyrMidiCtrlManager>();
};

} // namespace vyr
