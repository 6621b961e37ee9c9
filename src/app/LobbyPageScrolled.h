#pragma once

#include "app/LobbyPageBase.h"
#include "widgets/lists/BouncingViewport.h"

namespace cmn
{

/** A page that scrolls one content component, which springs back from its ends. Its id is 1. Message thread. */
class LobbyPageScrolled : public LobbyPageBase
{
public:
    /** Takes ownership of the content. */
    LobbyPageScrolled (LobbyViewBase& view, const juce::String& title, juce::Component* content);

    juce::Viewport& getViewport() noexcept { return viewport; }
    juce::Component* getContent() const noexcept { return viewport.getViewedComponent(); }

    void resized() override;

private:
    BouncingViewport viewport;
};

} // namespace cmn
