#include "app/FrameWndBase.h"

#include "app/AppBase.h"
#include "widgets/ComponentUtils.h"

namespace cmn
{

namespace
{
constexpr int minimumWidth = 1024, minimumHeight = 640, maximumSize = 10000;

/** Less than a 32-pixel square on screen cannot be grabbed. */
constexpr int minimumVisibleArea = 32 * 32;

/** How often and how long the window waits for the window manager's frame. */
constexpr int framePollMs = 50, maximumFramePolls = 100;

constexpr auto maximisedPrefix = "fs";
constexpr auto frameSuffixToken = "frame";

juce::Colour getWindowBackground()
{
    return juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
}
} // namespace

FrameWndBase::FrameWndBase (const juce::String& title, std::shared_ptr<ClientWndBase> clientToShow)
    : juce::DocumentWindow (title, getWindowBackground(), juce::DocumentWindow::allButtons, false),
      client (std::move (clientToShow))
{
    setContentNonOwned (client.get(), true);
    setResizable (true, false);

    const auto stateText =
        AppBase::peekInstance() != nullptr ? AppBase::peekInstance()->getWindowPos() : juce::String();
    const auto place = parseStateText (stateText);

    // Before the window is on the desktop, where the limits cannot move it by a frame that it has only just learnt.
    setResizeLimitsFromDisplay();
    placeFromStoredState (place);

    setVisible (true);
    addToDesktop (getDesktopWindowStyleFlags());
    setUsingNativeTitleBar (true);

    applyWindowIcon();
    setDropShadowEnabled (true);

    if (place.maximised && place.bounds.has_value())
    {
        restoreWindowStateFromString (stateText);
        postTo (*this, [bounds = *place.bounds] (FrameWndBase& window) { window.rememberNormalBounds (bounds); });
    }

    if (auto* content = getContentComponent())
        content->grabKeyboardFocus();

    startTimer (framePollMs);
}

FrameWndBase::~FrameWndBase()
{
    if (auto* app = AppBase::peekInstance())
    {
        app->saveWindowPos (getStateText());
        app->getSettings().saveIfNeeded();
    }

    clearContentComponent();
    client = nullptr;
}

juce::String FrameWndBase::getStateText()
{
    return getWindowStateAsString();
}

FrameWndBase::StoredPlace FrameWndBase::parseStateText (const juce::String& text)
{
    auto tokens = juce::StringArray::fromTokens (text, " \t\r\n", {});
    tokens.trim();
    tokens.removeEmptyStrings();

    StoredPlace place;

    // What follows is the native frame, top, left, bottom and right, as the window manager last drew it.
    if (const auto frame = tokens.indexOf (frameSuffixToken); frame >= 0)
    {
        constexpr int numSides = 4;

        if (tokens.size() == frame + 1 + numSides)
            place.frame = juce::BorderSize<int> (tokens[frame + 1].getIntValue(), tokens[frame + 2].getIntValue(),
                                                 tokens[frame + 3].getIntValue(), tokens[frame + 4].getIntValue());

        tokens.removeRange (frame, tokens.size() - frame);
    }

    place.maximised = tokens[0].startsWithIgnoreCase (maximisedPrefix);

    const auto first = place.maximised ? 1 : 0;
    constexpr int numCoordinates = 4;

    if (tokens.size() != first + numCoordinates)
        return place;

    const juce::Rectangle<int> bounds (tokens[first].getIntValue(), tokens[first + 1].getIntValue(),
                                       tokens[first + 2].getIntValue(), tokens[first + 3].getIntValue());

    if (bounds.getWidth() > 0 && bounds.getHeight() > 0)
        place.bounds = bounds;

    return place;
}

juce::Rectangle<int> FrameWndBase::fitOntoDisplays (juce::Rectangle<int> bounds)
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    auto onScreen = displays.getRectangleList (true);
    onScreen.clipTo (bounds);

    const auto visible = onScreen.getBounds();

    if (visible.getWidth() * visible.getHeight() >= minimumVisibleArea)
        return bounds;

    const auto* display = displays.getDisplayForRect (bounds, true);

    if (display == nullptr)
        return bounds;

    return fitIntoArea (bounds, display->userArea);
}

juce::Rectangle<int> FrameWndBase::fitIntoArea (juce::Rectangle<int> outer, juce::Rectangle<int> area)
{
    outer.setSize (std::min (outer.getWidth(), area.getWidth()), std::min (outer.getHeight(), area.getHeight()));
    return outer.withPosition (juce::jlimit (area.getX(), area.getRight() - outer.getWidth(), outer.getX()),
                               juce::jlimit (area.getY(), area.getBottom() - outer.getHeight(), outer.getY()));
}

void FrameWndBase::placeFromStoredState (const StoredPlace& place)
{
    if (! place.bounds.has_value())
        return;

    const auto bounds = fitOntoDisplays (*place.bounds);

    // A new window's frame goes where the window asks to be put, and the window comes inside it: it asks for the
    // place of the frame that it had, as the window has not learnt this run's frame yet.
    if (! place.maximised)
        return setBounds (place.frame.has_value() ? bounds.translated (-place.frame->getLeft(), -place.frame->getTop())
                                                  : bounds);

    if (const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (bounds, true))
        setBounds (display->userArea);
}

void FrameWndBase::applyWindowIcon()
{
    if (client == nullptr)
        return;

    if (! client->isMainWindowClient || ! client->windowIcon.isValid())
        return;

    if (auto* window = dynamic_cast<juce::DocumentWindow*> (client->getTopLevelComponent()))
    {
        window->setIcon (client->windowIcon);
        window->getPeer()->setIcon (client->windowIcon);
    }
}

void FrameWndBase::setResizeLimitsFromDisplay()
{
    const auto* primary = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay();
    const auto area = primary != nullptr ? primary->userArea : juce::Rectangle<int> (minimumWidth, minimumHeight);

    setResizeLimits (std::min (minimumWidth, area.getWidth()), std::min (minimumHeight, area.getHeight()), maximumSize,
                     maximumSize);
}

void FrameWndBase::rememberNormalBounds (juce::Rectangle<int> bounds)
{
    auto* peer = isOnDesktop() ? getPeer() : nullptr;

    if (peer == nullptr)
        return;

    if (const auto frame = peer->getFrameSizeIfPresent())
        bounds = frame->subtractedFrom (bounds);

    peer->setNonFullScreenBounds (bounds);
}

void FrameWndBase::timerCallback()
{
    if (fitFrameOntoDisplay() || ++framePolls >= maximumFramePolls)
        stopTimer();
}

bool FrameWndBase::fitFrameOntoDisplay()
{
    auto* peer = isOnDesktop() ? getPeer() : nullptr;
    const auto frame = peer != nullptr ? peer->getFrameSizeIfPresent() : juce::ComponentPeer::OptionalBorderSize();

    if (! frame || (frame->getTopAndBottom() == 0 && frame->getLeftAndRight() == 0))
        return false;

    if (isFullScreen() || isMinimised())
        return true;

    const auto outer = frame->addedTo (getBounds());
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (outer, true);

    if (display == nullptr || display->userArea.contains (outer))
        return true;

    setBounds (frame->subtractedFrom (fitIntoArea (outer, display->userArea)));
    return true;
}

void FrameWndBase::paint (juce::Graphics& g)
{
    g.fillAll (currentLookAndFeel().windowBackgroundColour);
}

void FrameWndBase::activeWindowStatusChanged()
{
    juce::DocumentWindow::activeWindowStatusChanged();
}

void FrameWndBase::closeButtonPressed()
{
    // As the desktop's own request does: open dialogs close first.
    if (auto* application = juce::JUCEApplicationBase::getInstance())
        application->systemRequestedQuit();
    else if (auto* app = AppBase::peekInstance())
        app->quitRequested();
}

} // namespace cmn
