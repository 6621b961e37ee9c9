#include "ui/mainwindow/VyrMain.h"

#include "base/Deliverable.h"
#include "ui/mainwindow/VyrClientWnd.h"

namespace vyr
{

namespace
{
constexpr auto releaseAudioInBackgroundKey = "release.audio.in.background";
}

VyrMain::VyrMain (VyrMidiCtrlManager::Context midiContext)
    : adapter (std::make_unique<VyrAppAdapter> (*this, std::move (midiContext)))
{
}

VyrMain::~VyrMain()
{
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == &lookAndFeel)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

VyrMain* VyrMain::getInstance() noexcept
{
    return dynamic_cast<VyrMain*> (peekInstance());
}

void VyrMain::initialise()
{
    AppBase::initialise();
    lookAndFeel.updateMenuColours();
    juce::LookAndFeel::setDefaultLookAndFeel (&lookAndFeel);
}

void VyrMain::shutdown()
{
    adapter->shutdown();
    AppBase::shutdown();
}

void VyrMain::foregroundStateChanged (bool isForeground)
{
    if (cmn::linkedDeliverable.isPlugIn || ! getSettings().getBoolValue (releaseAudioInBackgroundKey, false))
        return;

    if (isForeground)
        getAudioDeviceManager().restartLastAudioDevice();
    else
        getAudioDeviceManager().closeAudioDevice();
}

void VyrMain::anotherInstanceStarted (const juce::String& newCommandLine)
{
    AppBase::anotherInstanceStarted (newCommandLine);
    adapter->passCommandLine (newCommandLine);
}

void VyrMain::welcomeViewShown()
{
    adapter->postStartupCommand();
}

bool VyrMain::queryEditorState()
{
    return adapter->hasCopiedPreset();
}

void VyrMain::settingsCreated (juce::PropertiesFile& settings)
{
    VyrAppAdapter::setDefaultSettings (settings);
}

} // namespace vyr
