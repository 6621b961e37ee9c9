#pragma once

#include "app/LobbyPageBase.h"

namespace cmn
{
class LobbyAudioDevicesPage;
}

namespace vyr
{

class VyrLobbyMidiAssign;
class VyrMidiCtrlManager;

/** The MIDI page's content: in the program the list of MIDI inputs, then the title and tree of the controller
    assignments; in a host, which owns the inputs, the title and the tree alone. Message thread.
*/
class VyrLobbyMidiSetupComp final : public juce::Component
{
public:
    VyrLobbyMidiSetupComp (cmn::LobbyViewBase&, VyrMidiCtrlManager&);
    ~VyrLobbyMidiSetupComp() override;

    /** Null in the plug-in. */
    cmn::LobbyAudioDevicesPage* getDevicesPage() const noexcept { return devicesPage.get(); }
    VyrLobbyMidiAssign& getAssignComp() const noexcept { return *assignComp; }

    void resized() override;

private:
    std::unique_ptr<cmn::LobbyAudioDevicesPage> devicesPage;
    std::unique_ptr<juce::Label> titleLabel;
    std::unique_ptr<VyrLobbyMidiAssign> assignComp;
};

/** The "MIDI" page of the settings. */
class VyrLobbyMidiSetupPage final : public cmn::LobbyPageBase
{
public:
    static constexpr int midiPageId = 2;

    VyrLobbyMidiSetupPage (cmn::LobbyViewBase&, VyrMidiCtrlManager&);

    VyrLobbyMidiSetupComp& getContent() noexcept { return content; }

    void resized() override;

private:
    VyrLobbyMidiSetupComp content;
};

} // namespace vyr
