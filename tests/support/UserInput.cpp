#include "support/UserInput.h"

#include "support/MessageLoop.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdexcept>

namespace test
{

namespace
{
Display* getDisplay()
{
    static auto* const display = XOpenDisplay (nullptr);
    return display;
}

void setButton (unsigned int button, bool down)
{
    XTestFakeButtonEvent (getDisplay(), button, down, CurrentTime);
}

void tapButton (unsigned int button, int times)
{
    // In one go, so that a busy machine cannot pull a double click apart.
    for (int i = 0; i < times; ++i)
        for (const auto down : { true, false })
            setButton (button, down);

    handleScreenEvents();
}

void tapKey (KeySym symbol)
{
    const auto code = XKeysymToKeycode (getDisplay(), symbol);

    int numSymbols = 0;
    auto* symbols = XGetKeyboardMapping (getDisplay(), code, 1, &numSymbols);
    const auto shifted = symbols[0] != symbol;
    XFree (symbols);

    for (const auto down : { true, false })
    {
        if (shifted)
            XTestFakeKeyEvent (getDisplay(), XKeysymToKeycode (getDisplay(), XK_Shift_L), down, CurrentTime);

        XTestFakeKeyEvent (getDisplay(), code, down, CurrentTime);
    }

    handleScreenEvents();
}

/** JUCE only looks for events when its socket has news, and Xlib may have read them already along with some reply. */
void wakeJuce()
{
    if (auto* peer = juce::ComponentPeer::getPeer (0))
    {
        XEvent event {};
        event.xclient.type = ClientMessage;
        event.xclient.window = (Window) peer->getNativeHandle();
        event.xclient.message_type = XInternAtom (getDisplay(), "TEST_WAKE_UP", False);
        event.xclient.format = 32;
        XSendEvent (getDisplay(), event.xclient.window, False, NoEventMask, &event);
    }

    XSync (getDisplay(), False);
}
} // namespace

void handleScreenEvents()
{
    // A click may post a message, which opens a window, whose focus event posts another.
    constexpr int rounds = 4;

    for (int i = 0; i < rounds; ++i)
    {
        wakeJuce();
        deliverPostedMessages();
    }
}

void letTimePass (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    handleScreenEvents();
}

void moveMouse (Spot spot)
{
    XTestFakeMotionEvent (getDisplay(), DefaultScreen (getDisplay()), spot.x, spot.y, CurrentTime);
    handleScreenEvents();
}

void pressMouse()
{
    setButton (Button1, true);
    handleScreenEvents();
}

void releaseMouse()
{
    setButton (Button1, false);
    handleScreenEvents();
}

bool knowsItsPlace (const juce::Component& window)
{
    auto* const display = getDisplay();
    ::Window child {};
    int x = 0;
    int y = 0;

    if (! XTranslateCoordinates (display, (::Window) (juce::pointer_sized_uint) window.getWindowHandle(),
                                 DefaultRootWindow (display), 0, 0, &x, &y, &child))
        return false;

    return window.getScreenPosition() == juce::Point<int> (x, y);
}

void click (Spot spot)
{
    moveMouse (spot);
    tapButton (Button1, 1);
}

void doubleClick (Spot spot)
{
    moveMouse (spot);
    tapButton (Button1, 2);
}

void drag (Spot from, Spot to)
{
    moveMouse (from);
    setButton (Button1, true);
    moveMouse ((from + to) / 2);
    moveMouse (to);
    setButton (Button1, false);
    handleScreenEvents();
}

void rightClick (Spot spot, std::optional<Spot> releasedAt)
{
    moveMouse (spot);
    setButton (Button3, true);
    moveMouse (releasedAt.value_or (spot));
    setButton (Button3, false);
    handleScreenEvents();
}

void dragInSteps (Spot from, juce::Point<int> move, int numMoves, const char* heldKey)
{
    const auto setHeld = [heldKey] (bool down)
    {
        setButton (Button1, down);

        if (heldKey != nullptr)
            XTestFakeKeyEvent (getDisplay(), XKeysymToKeycode (getDisplay(), XStringToKeysym (heldKey)), down,
                               CurrentTime);

        handleScreenEvents();
    };

    moveMouse (from);
    setHeld (true);

    for (int i = 1; i <= numMoves; ++i)
        moveMouse (from + move * i);

    setHeld (false);
}

void turnWheel (Spot spot, int notches)
{
    moveMouse (spot);
    tapButton (notches > 0 ? Button4 : Button5, std::abs (notches));
}

PointerHeldElsewhere::PointerHeldElsewhere()
{
    // The test's own connection to the server is a client apart from the program's.
    const auto grabbed = XGrabPointer (getDisplay(), DefaultRootWindow (getDisplay()), False, PointerMotionMask,
                                       GrabModeAsync, GrabModeAsync, None, None, CurrentTime);

    if (grabbed != GrabSuccess)
        throw std::runtime_error ("The pointer could not be held");

    handleScreenEvents();
}

PointerHeldElsewhere::~PointerHeldElsewhere()
{
    XUngrabPointer (getDisplay(), CurrentTime);
    handleScreenEvents();
}

void pressKey (const char* name)
{
    auto keys = juce::StringArray::fromTokens (name, "+", {});
    const auto key = keys[keys.size() - 1];
    keys.remove (keys.size() - 1);

    const auto hold = [&keys] (bool down)
    {
        for (const auto& held : keys)
        {
            const auto symbol = held == "ctrl" ? XK_Control_L : held == "shift" ? XK_Shift_L : XK_Alt_L;
            XTestFakeKeyEvent (getDisplay(), XKeysymToKeycode (getDisplay(), symbol), down, CurrentTime);
        }
    };

    hold (true);
    tapKey (XStringToKeysym (key.toRawUTF8()));
    hold (false);
    handleScreenEvents();
}

void type (const juce::String& text)
{
    // X numbers the printable ASCII keys by their character.
    for (const auto character : text)
        tapKey ((KeySym) character);
}

} // namespace test
