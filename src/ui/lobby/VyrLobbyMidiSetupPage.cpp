#include "ui/lobby/VyrLobbyMidiSetupPage.h"

#include "app/AppBase.h"
#include "app/LobbyAudioDevicesPage.h"
#include "base/Deliverable.h"
#include "ui/lobby/VyrLobbyMidiAssign.h"
#include "widgets/controls/AppLabel.h"

namespace vyr
{

VyrLobbyMidiSetupComp::VyrLobbyMidiSetupComp (cmn::LobbyViewBase& view, VyrMidiCtrlManager& manager)
{
    if (! cmn::linkedDeliverable.isPlugIn)
    {
        devicesPage = std::make_unique<cmn::LobbyAudioDevicesPage> (
            juce::String(), 0, view, cmn::AppBase::peekInstance()->getAudioDeviceManager(), 2, false, true);
        addAndMakeVisible (*devicesPage);
        devicesPage->resized();
    }

    assignComp = std::make_unique<VyrLobbyMidiAssign> (manager);
    addAndMakeVisible (*assignComp);
    assignComp->resized();
    setOpaque (false);

    titleLabel = std::make_unique<cmn::AppLabel> (juce::String(), TRANS ("MIDI controller(s) assignments:"));
    titleLabel->setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (*titleLabel);

    assignComp->rebuildTree();
    const auto devicesHeight = devicesPage != nullptr ? devicesPage->getHeight() : 0;
    const auto clearHeight = assignComp->getResetButton().isVisible() ? cmn::textHeightUnits (1.8f) + 8 : 0;
    setSize (cmn::charWidthUnits (46.0f), cmn::textHeightUnits (1.7f) + 2 * cmn::textHeightUnits (0.4f) + devicesHeight
                                              + assignComp->getRowsHeight() + clearHeight);
}

VyrLobbyMidiSetupComp::~VyrLobbyMidiSetupComp() = default;

void VyrLobbyMidiSetupComp::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto c = devicesPage != nullptr ? std::min (h, devicesPage->getHeight()) : 0;

    if (devicesPage != nullptr)
        devicesPage->setBounds (0, 0, w, c);

    const auto gap1 = std::min (h - c, cmn::textHeightUnits (0.4f));
    const auto rest = h - c - gap1;
    const auto labelH = std::min (rest, cmn::textHeightUnits (1.7f));
    const auto g = std::min (w, cmn::charWidthUnits (0.52f));
    titleLabel->setBounds (g, c + gap1, w - g, labelH);

    const auto gap2 = std::min (rest - labelH, cmn::textHeightUnits (0.4f));
    assignComp->setBounds (0, c + gap1 + gap2 + labelH, w, rest - labelH - gap2);
}

//==============================================================================
VyrLobbyMidiSetupPage::VyrLobbyMidiSetupPage (cmn::LobbyViewBase& view, VyrMidiCtrlManager& manager)
    : LobbyPageBase (TRANS ("MIDI"), midiPageId, view),
      content (view, manager)
{
    addAndMakeVisible (content);
}

void VyrLobbyMidiSetupPage::resized()
{
    const auto x = std::min (cmn::charWidthUnits (2.5f), getWidth());
    content.setBounds (x, 0, std::max (0, std::min (getWidth() - x, cmn::charWidthUnits (48.0f))), getHeight());
}

} // namespace vyr
