#include "app/FrameWndBase.h"

namespace cmn
{

FrameWndBase::FrameWndBase (const juce::String& title, std::shared_ptr<ClientWndBase> clientToShow)
    : juce::DocumentWindow (title, juce::Colours::black, juce::DocumentWindow::allButtons, false),
      client (std::move (clientToShow))
{
}

FrameWndBase::~FrameWndBase() = default;
juce::String FrameWndBase::getStateText() const
{
    return {};
}
FrameWndBase::StoredPlace FrameWndBase::parseStateText (const juce::String&)
{
    return {};
}
juce::Rectangle<int> FrameWndBase::fitOntoDisplays (juce::Rectangle<int> r)
{
    return r;
}
void FrameWndBase::paint (juce::Graphics&) {}
void FrameWndBase::activeWindowStatusChanged()
{
    juce::DocumentWindow::activeWindowStatusChanged();
}
void FrameWndBase::closeButtonPressed() {}

} // namespace cmn
