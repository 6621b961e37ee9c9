#include "plugin/PluginApplication.h"

namespace vyr
{

PluginApplication::PluginApplication() : VyrMain ({ getEngineMidiCommands, nullptr })
{
    initialise();
    startApplication ({});
}

PluginApplication::~PluginApplication()
{
    closeApplication();

    for (auto& box : messageBoxes)
        box.deleteAndZero();

    shutdown();
}

void PluginApplication::showMessageBox (const cmn::MessageRequest& request)
{
    const auto* const previous = juce::Component::getCurrentlyModalComponent();
    VyrMain::showMessageBox (request);

    std::erase_if (messageBoxes, [] (const auto& box) { return box == nullptr; });

    if (auto* const box = juce::Component::getCurrentlyModalComponent(); box != nullptr && box != previous)
        messageBoxes.emplace_back (box);
}

} // namespace vyr
