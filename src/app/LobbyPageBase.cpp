#include "app/LobbyPageBase.h"

namespace cmn
{

LobbyPageBase::LobbyPageBase (const juce::String& title, int id, LobbyViewBase& view)
    : juce::Component (title),
      lobbyView (view),
      pageId (id)
{
    setOpaque (true);
}

void LobbyPageBase::paint (juce::Graphics& g)
{
    g.fillAll (findColour (juce::ListBox::backgroundColourId));
}

} // namespace cmn
