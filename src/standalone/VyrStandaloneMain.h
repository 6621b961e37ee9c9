#pragma once

#include "tools/transport/OutputMixer.h"
#include "ui/mainwindow/VyrMain.h"

namespace vyr
{

/** The application base of the standalone program: it adds the output mixer, the transport and the frame window to
    the product's objects. Message thread.
*/
class VyrStandaloneMain final : public VyrMain
{
public:
    VyrStandaloneMain();
    ~VyrStandaloneMain() override;

    void shutdown() override;

private:
    std::unique_ptr<juce::Component> createMainWindow (const juce::String& commandLine) override;

    std::unique_ptr<OutputMixer> mixer;
};

} // namespace vyr
