#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/*  The mouse and the keyboard of the test's own X server. What they do takes the same road as a user's input, through
    focus, modality and hit tests, and has been handled when the function returns.
*/

namespace test
{

/** A place on the screen: a point, or the middle of a component. */
struct Spot : juce::Point<int>
{
    Spot (juce::Point<int> onScreen) : Point (onScreen) {}
    Spot (const juce::Component& component) : Point (component.getScreenBounds().getCentre()) {}
    Spot (const juce::Component& component, juce::Point<int> local) : Point (component.localPointToGlobal (local)) {}
};

void moveMouse (Spot);
void click (Spot);
void doubleClick (Spot);
void drag (Spot from, Spot to);

/** With the right button. A click that slips on the way has a second spot. */
void rightClick (Spot, std::optional<Spot> releasedAt = {});

/** Drags in equal moves, with a key held if one is named. */
void dragInSteps (Spot from, juce::Point<int> move, int numMoves, const char* heldKey = nullptr);

/** Positive notches turn the wheel up. */
void turnWheel (Spot, int notches);

/** The left button, for a drag that is steered with moveMouse(). */
void pressMouse();
void releaseMouse();

/** Another program holds the pointer while this lives, as a window manager does while its own menu is open: the
    program's window hears only a leave that JUCE passes over, as the grab's, and no move meanwhile; let go outside
    the window, the pointer tells it nothing more. */
class PointerHeldElsewhere
{
public:
    PointerHeldElsewhere();
    ~PointerHeldElsewhere();

    PointerHeldElsewhere (const PointerHeldElsewhere&) = delete;
    PointerHeldElsewhere& operator= (const PointerHeldElsewhere&) = delete;
};

/** By its X name: "Escape", "Return", "Down", "a", after the keys held for it: "ctrl+Down", "ctrl+shift+z". */
void pressKey (const char* name);

/** Printable ASCII. */
void type (const juce::String& text);

/** True once JUCE knows the place where the X server has the window: a window manager moves a new one after it has
    appeared, and a click aimed before JUCE hears of it misses. */
bool knowsItsPlace (const juce::Component& window);

/** Has JUCE handle whatever the X server has sent, and what that has posted in turn. */
void handleScreenEvents();

/** For the times that a control measures itself, such as the quarter second in which a new menu ignores clicks. */
void letTimePass (int milliseconds);

} // namespace test
