#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace cmn
{

/** The program's tooltips. As JUCE's, a tip stays away while a mouse button is held, as through a drag; and also
    where the pointer rests after letting go, so that what was dragged or clicked is not named again until the
    pointer moves on. Nor does a slider name itself while its bubble shows its value, nor a component that the pointer
    is no longer over, though the window may not have heard it leave. Message thread only.
*/
class AppTooltipWindow final : public juce::TooltipWindow
{
public:
    AppTooltipWindow();
    ~AppTooltipWindow() override;

    juce::String getTipFor (juce::Component&) override;

private:
    /** Hears every release of a button, wherever it is. */
    struct Releases final : juce::MouseListener
    {
        void mouseUp (const juce::MouseEvent& event) override { at = event.source.getScreenPosition(); }
        std::optional<juce::Point<float>> at;
    } releases;
};

} // namespace cmn
