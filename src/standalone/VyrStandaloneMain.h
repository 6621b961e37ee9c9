#pragma once

#include "tools/transport/OutputMixer.h"
#include "ui/mainwindow/VyrMain.h"

namespace vyr
{
class VyrClientWnd;
class VyrDeviceManager;
class VyrTransport;
} // namespace vyr

namespace vyr
{

/** The application base of the standalone program: it adds the output mixer, the transport and the frame window to
    the product's objects. Message thread.
*/
class VyrStandaloneMain : public VyrMain
{
public:
    VyrStandaloneMain();
    ~VyrStandaloneMain() override;

    void shutdown() override;

    /** What the frame window is made of. The adapter holds the processor and the transport as well. */
    struct ClientParts
    {
        std::shared_ptr<VyrClientWnd> client;
        std::shared_ptr<VyrDeviceManager> processor;
        std::shared_ptr<VyrTransport> transport;
    };

    /** The program's window content with its tools and views, not yet on the desktop; no client when it cannot start.
     */
    ClientParts createClientWindow();

private:
    std::unique_ptr<juce::Component> createMainWindow (const juce::String& commandLine) override;
    juce::Result saveSettingsBeforeQuit() override;
    void keepUnsavedEdits() override;

    std::unique_ptr<OutputMixer> mixer;
};

} // namespace vyr
