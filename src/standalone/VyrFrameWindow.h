#pragma once

#include "app/FrameWndBase.h"
#include "tools/transport/VyrTransport.h"

namespace vyr
{

/** The program's top-level window. While it exists the transport plays the processor, and the screen saver is kept
    off if the user asked for that. Message thread.
*/
class VyrFrameWindow : public cmn::FrameWndBase
{
public:
    VyrFrameWindow (const juce::String& title, std::shared_ptr<juce::AudioProcessor>,
                    std::shared_ptr<cmn::ClientWndBase>, VyrTransport&);
    ~VyrFrameWindow() override;

    void paint (juce::Graphics&) override;

    /** Passes the focus on to the client, whose key mappings would not hear keys given to the frame. */
    void focusGained (FocusChangeType) override;

private:
    std::shared_ptr<juce::AudioProcessor> processor;
    VyrTransport& transport;
    const bool screenSaverWasEnabled;
};

} // namespace vyr
