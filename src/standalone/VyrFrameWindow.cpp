#include "standalone/VyrFrameWindow.h"

#include "standalone/FileTypes.h"
#include "ui/mainwindow/VyrMain.h"
#include "widgets/dialogs/ModalDialog.h"

namespace vyr
{

namespace
{
// What the processor assumes until the transport prepares it with the device's own values.
constexpr double provisionalRate = 44100.0;
constexpr int provisionalBlockSize = 512;
} // namespace

VyrFrameWindow::VyrFrameWindow (const juce::String& title, std::shared_ptr<juce::AudioProcessor> audioProcessor,
                                std::shared_ptr<cmn::ClientWndBase> client, VyrTransport& playingTransport)
    : FrameWndBase (title, std::move (client)),
      processor (std::move (audioProcessor)),
      transport (playingTransport),
      screenSaverWasEnabled (juce::Desktop::isScreenSaverEnabled())
{
    processor->disableNonMainBuses();
    processor->setRateAndBufferSizeDetails (provisionalRate, provisionalBlockSize);

    FileTypes::registerFileTypes();

    if (const bool prevent = VyrMain::getAdapter().isScreensaverPrevented(); prevent == screenSaverWasEnabled)
        juce::Desktop::setScreenSaverEnabled (! prevent);

    transport.registerDeviceCallbacks();
    transport.attachProcessor (processor.get());
    transport.startMidiInputScan();
}

VyrFrameWindow::~VyrFrameWindow()
{
    cmn::ModalDialog::deleteAll (this);
    transport.clearProcessor();
    transport.stopMidiInputScan();
    juce::Desktop::setScreenSaverEnabled (screenSaverWasEnabled);
}

void VyrFrameWindow::focusGained (FocusChangeType)
{
    if (auto* content = getContentComponent(); content != nullptr && content->isShowing())
        content->grabKeyboardFocus();
}

void VyrFrameWindow::paint (juce::Graphics& g)
{
    g.fillAll (cmn::currentLookAndFeel().windowBackgroundColour);
}

} // namespace vyr
