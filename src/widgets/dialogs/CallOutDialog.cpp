#include "widgets/dialogs/CallOutDialog.h"

#include "base/Deliverable.h"
#include "widgets/ComponentUtils.h"
#include "widgets/dialogs/FullClientDialog.h"
#include "widgets/look/BaseLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace cmn
{

namespace
{
constexpr float arrowLength = 16.0f, arrowBaseWidth = 0.7f * arrowLength;
constexpr int openingGraceMs = 500, minimisedPollMs = 200;

int getTitleHeight (const juce::String& title)
{
    return title.isEmpty() ? 0 : (int) std::round (1.2f * currentLookAndFeel().boldFont.getHeight());
}

struct Placement
{
    juce::Point<float> tip, centre;
};

/** Tries the four sides of the target, and takes the one where the bubble gets nearest to it. */
Placement findPlacement (juce::Rectangle<int> target, juce::Rectangle<int> available, juce::Rectangle<int> size,
                         int margin)
{
    struct Side
    {
        juce::Point<int> tip;
        juce::Point<float> outwards;
    };

    const Side sides[] { { { target.getCentreX(), target.getBottom() }, { 0.0f, 1.0f } },
                         { { target.getRight(), target.getCentreY() }, { 1.0f, 0.0f } },
                         { { target.getX(), target.getCentreY() }, { -1.0f, 0.0f } },
                         { { target.getCentreX(), target.getY() }, { 0.0f, -1.0f } } };

    constexpr float penaltyForNoRoom = 1000.0f;
    const auto half = size.getCentre().toFloat();
    const auto reach = half - juce::Point (1.0f, 1.0f) * ((float) margin - arrowLength);
    const auto play = half - juce::Point (2.0f, 2.0f) * (float) margin;
    const auto centres = available.toFloat().reduced (half.x, half.y);

    Placement best;
    auto bestScore = std::numeric_limits<float>::max();

    for (const auto& side : sides)
    {
        // The centre may slide along this line while the arrow stays on the bubble's edge.
        const auto tip = side.tip.toFloat();
        const auto middle = tip + side.outwards * reach;
        const auto slide = juce::Point (side.outwards.y, side.outwards.x) * play;
        const juce::Line line (middle - slide, middle + slide);

        const auto centre =
            juce::Line (centres.getConstrainedPoint (line.getStart()), centres.getConstrainedPoint (line.getEnd()))
                .findNearestPointTo (target.getCentre().toFloat());
        const auto score = centre.getDistanceFrom (tip) + (centres.intersects (line) ? 0.0f : penaltyForNoRoom);

        if (score < bestScore)
        {
            best = { tip, centre };
            bestScore = score;
        }
    }

    return best;
}

/** Menus and tooltips are. */
bool isTemporary (const juce::ComponentPeer* peer)
{
    return peer != nullptr && (peer->getStyleFlags() & juce::ComponentPeer::windowIsTemporary) != 0;
}

/** The client area of the window that shows a screen area; null where that is not a window to lie in. */
juce::Component* findClientArea (juce::Rectangle<int> screenArea)
{
    auto* component = screenArea.isEmpty() ? dynamic_cast<ModalDialog*> (juce::Component::getCurrentlyModalComponent())
                                           : juce::Desktop::getInstance().findComponentAt (screenArea.getCentre());

    if (component == nullptr || isTemporary (component->getPeer()))
        component = findMainComponent();

    for (; component != nullptr && component->isShowing(); component = component->getParentComponent())
    {
        if (dynamic_cast<juce::AudioProcessorEditor*> (component) != nullptr)
            return component;

        if (auto* window = dynamic_cast<juce::ResizableWindow*> (component))
            return window->getContentComponent();

        if (component->isOnDesktop())
            return dynamic_cast<ModalDialog*> (component) == nullptr ? component : nullptr;
    }

    return nullptr;
}

juce::Rectangle<int> getUserArea (juce::Rectangle<int> screenArea)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (screenArea);
    return display != nullptr ? display->userArea : screenArea;
}

/** The part of a component that is on the screen, in its own coordinates. */
juce::Rectangle<int> getAreaOnScreen (const juce::Component& component)
{
    const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);
    return component.getLocalArea (nullptr, screen).getIntersection (component.getLocalBounds());
}

bool isAnyWindowAlwaysOnTop()
{
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
        if (auto& peer = *juce::ComponentPeer::getPeer (i);
            peer.getComponent().isAlwaysOnTop() && ! isTemporary (&peer))
            return true;

    return false;
}

bool isMinimised (const juce::Component* component)
{
    return component != nullptr && component->getPeer() != nullptr && component->getPeer()->isMinimised();
}
} // namespace

juce::Component::SafePointer<ModalDialog> CallOutDialog::launch (const juce::String& title,
                                                                 std::unique_ptr<juce::Component> content,
                                                                 juce::Rectangle<int> targetArea,
                                                                 juce::Component* parent, bool fallBackToFullClient)
{
    if (content == nullptr)
        return nullptr;

    if (auto* editor = findMainComponent();
        editor != nullptr && linkedDeliverable.isPlugIn && fallBackToFullClient && targetArea.isEmpty())
    {
        return FullClientDialog::show (*editor, title, std::move (content), true, true,
                                       FullClientDialog::standardDimAmount)
            .getComponent();
    }

    std::unique_ptr<CallOutDialog> dialog (new CallOutDialog (title, std::move (content)));
    const SafePointer<ModalDialog> result (dialog.get());

    if (parent != nullptr)
        dialog->placeInside (*parent, targetArea, parent->getLocalBounds());
    else
        dialog->placeOnScreen (targetArea);

    open (std::move (dialog));
    return result;
}

CallOutDialog::CallOutDialog (const juce::String& title, std::unique_ptr<juce::Component> contentToOwn)
    : ModalDialog (title, std::move (contentToOwn),
                   { .titleHeight = getTitleHeight (title), .dismissIconInset = 0.25f }),
      parentCallOut (dynamic_cast<CallOutDialog*> (getCurrentlyModalComponent()))
{
    if (parentCallOut != nullptr)
        parentCallOut->hasNestedCallOut = true;

    startTimer (minimisedPollMs);
}

bool CallOutDialog::isJustOpened() const
{
    return openedAtMs.has_value() && juce::Time::getMillisecondCounter() - *openedAtMs < (juce::uint32) openingGraceMs;
}

CallOutDialog::~CallOutDialog()
{
    if (parentCallOut != nullptr)
        parentCallOut->hasNestedCallOut = false;
}

juce::Rectangle<int> CallOutDialog::getWantedSize() const
{
    return getPanelBounds().expanded (margin).withZeroOrigin();
}

void CallOutDialog::placeInside (juce::Component& parent, juce::Rectangle<int> target, juce::Rectangle<int> available)
{
    setAlwaysOnTop (true);
    parent.addChildComponent (this);
    updatePosition (target, available);
}

void CallOutDialog::placeOnScreen (juce::Rectangle<int> screenTarget)
{
    // The second click of a double click must not close what the first has opened.
    // A time rather than a delayed call: nothing is left pending when the call-out goes first.
    openedAtMs = juce::Time::getMillisecondCounter();

    clientArea = findClientArea (screenTarget);

    if (belongsInClientArea (screenTarget))
        placeInside (*clientArea, clientArea->getLocalArea (nullptr, screenTarget), getAreaOnScreen (*clientArea));
    else
        placeInOwnWindow (screenTarget);
}

bool CallOutDialog::belongsInClientArea (juce::Rectangle<int> screenTarget) const
{
    if (clientArea == nullptr)
        return false;

    const auto size = getWantedSize();
    const auto room = getAreaOnScreen (*clientArea);

    const auto coversTarget = [&] (juce::Rectangle<int> available)
    {
        const auto centre = findPlacement (screenTarget, available, size, margin).centre.toInt();
        return size.withCentre (centre).reduced (margin).intersects (screenTarget);
    };

    return room.withZeroOrigin().contains (size)
           && (! coversTarget (clientArea->localAreaToGlobal (room)) || coversTarget (getUserArea (screenTarget)));
}

void CallOutDialog::placeInOwnWindow (juce::Rectangle<int> screenTarget)
{
    // Hosts often keep a plug-in's window above all others.
    setAlwaysOnTop (linkedDeliverable.isPlugIn || isAnyWindowAlwaysOnTop());
    setOpaque (! juce::Desktop::canUseSemiTransparentWindows());
    updatePosition (
        screenTarget,
        getUserArea (screenTarget.isEmpty() && clientArea != nullptr ? clientArea->getScreenBounds() : screenTarget));

    // Not a temporary window, which would cover the alerts and file choosers that its content opens.
    addToDesktop (0);
}

/** Places the call-out anew, and moves it out of a client area that has become too small for it. */
void CallOutDialog::refit()
{
    // Becoming modal again would put it above whatever it has opened.
    if (clientArea != nullptr && ! isOnDesktop() && isCurrentlyModal())
    {
        if (const auto screenTarget = clientArea->localAreaToGlobal (targetArea); ! belongsInClientArea (screenTarget))
        {
            clientArea->removeChildComponent (this);
            placeInOwnWindow (screenTarget);
            becomeModal();
            return;
        }
    }

    updatePosition (targetArea, availableArea);
}

void CallOutDialog::updatePosition (juce::Rectangle<int> newTargetArea, juce::Rectangle<int> newAvailableArea)
{
    targetArea = newTargetArea;
    availableArea = newAvailableArea;

    const auto size = getWantedSize();
    auto centre = availableArea.getCentre();
    targetPoint.reset();

    if (targetArea.getWidth() > 0 || targetArea.getHeight() > 0)
    {
        const auto placement = findPlacement (targetArea, availableArea, size, margin);
        targetPoint = placement.tip;
        centre = placement.centre.toInt();
    }

    // Where the room is too small, the corner with "Dismiss" is the one to stay in view.
    const auto bounds = size.withCentre (centre);
    setBounds (bounds.withRightX (std::min (bounds.getRight(), availableArea.getRight()))
                   .withY (std::max (bounds.getY(), availableArea.getY())));
    resized();
}

void CallOutDialog::resized()
{
    getContent().setTopLeftPosition (margin, margin + style.titleHeight);
    layoutDismissButton();
    refreshPath();
}

void CallOutDialog::childBoundsChanged (juce::Component* child)
{
    if (child == &getContent())
        refit();
}

void CallOutDialog::parentSizeChanged()
{
    auto* parent = getParentComponent();

    if (parent == nullptr)
        return;

    // The new layout has moved the target, so there is nothing left to point at.
    targetArea = {};
    availableArea = clientArea != nullptr ? getAreaOnScreen (*parent) : parent->getLocalBounds();
    refit();
}

bool CallOutDialog::keyPressed (const juce::KeyPress& key)
{
    // An unused key would go on to the window's shortcuts. Only an unused Tab moves the focus, though.
    return ModalDialog::keyPressed (key) || ! key.isKeyCode (juce::KeyPress::tabKey);
}

void CallOutDialog::refreshPath()
{
    const auto body = getFrameOutlineBounds();

    // A tip inside the body gives no arrow.
    outline.clear();
    outline.addBubble (body, getLocalBounds().toFloat(),
                       targetPoint ? *targetPoint - getPosition().toFloat() : body.getCentre(), cornerSize,
                       arrowBaseWidth);
    shadow = {};
    repaint();
}

void CallOutDialog::paint (juce::Graphics& g)
{
    auto& look = currentLookAndFeel();

    if (isOpaque())
        look.drawPopupMenuBackground (g, getWidth(), getHeight());
    else
        look.drawCallOutBubble (g, outline, getLocalBounds(), shadow);

    paintTitle (g);
}

bool CallOutDialog::hitTest (int x, int y)
{
    return isOpaque() || outline.contains ((float) x, (float) y);
}

void CallOutDialog::mouseDown (const juce::MouseEvent& event)
{
    dragger.startDraggingComponent (this, event);
}

void CallOutDialog::mouseDrag (const juce::MouseEvent& event)
{
    dragger.dragComponent (this, event, &keepInView);
}

void CallOutDialog::inputAttemptWhenModal()
{
    if (isJustOpened() || hasNestedCallOut)
        juce::ModalComponentManager::getInstance()->bringModalComponentsToFront (true);
    else if (targetArea.contains (getMouseXYRelative() + getPosition()))
        dismissAsync(); // Closing now would let the click through to the button that opens the call-out.
    else
        close();
}

void CallOutDialog::timerCallback()
{
    if (isMinimised (findMainComponent()) || isMinimised (this))
        dismissAsync();
}

} // namespace cmn
