#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

class LobbyViewBase;

/** A page of the settings view. Its component name is its title, which the view lists and draws above it. Ordinary
    pages have ids of 0 or more; the "Quit" entry has LobbyViewBase::quitPageId, and the other special entries have
    the view's action page ids. Message thread.
*/
class LobbyPageBase : public juce::Component
{
public:
    /** The title is translated already. The page is opaque. */
    LobbyPageBase (const juce::String& title, int pageId, LobbyViewBase& view);

    int getPageId() const noexcept { return pageId; }
    LobbyViewBase& getLobbyView() const noexcept { return lobbyView; }

    /** Fills the page with the list background. */
    void paint (juce::Graphics&) override;
    void resized() override {}

private:
    LobbyViewBase& lobbyView;
    const int pageId;
};

} // namespace cmn
