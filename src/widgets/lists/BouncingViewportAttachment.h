#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** Lets the content of any viewport overshoot when the wheel pushes against an end, and spring back.
    The scroll position is not touched. The viewport has to outlive the attachment.
*/
class BouncingViewportAttachment final : private juce::MouseListener, private juce::Timer
{
public:
    /** Also turns drag-to-scroll off. */
    explicit BouncingViewportAttachment (juce::Viewport&);
    ~BouncingViewportAttachment() override;

private:
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void timerCallback() override;
    int getOvershoot (const juce::Component& content, int wheelDistance) const;
    void applyOffset();

    juce::Viewport& viewport;
    float offset = 0.0f; ///< In pixels, positive at the top.
    bool holdDecay = false;
    juce::Time lastEventTime;
};

} // namespace cmn
