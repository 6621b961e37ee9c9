#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** The main window's content, or in the plug-in the editor that was used last. Null while there is none. */
juce::Component* findMainComponent();

/** Makes a button that is about to open a menu or a dialog drop its hover look. Ignores null. */
void sendMouseExit (juce::Component*);

/** Calls `work (component)` on a later turn of the message loop, unless the component is gone by then. */
template <typename ComponentType, typename Work>
void postTo (ComponentType& component, Work work)
{
    juce::MessageManager::callAsync (
        [target = juce::Component::SafePointer<ComponentType> (&component), work]
        {
            if (auto* alive = target.getComponent())
                work (*alive);
        });
}

/** For a field that is closing: a text editor that goes leaves the keyboard focus with nobody, and the window's keys
    with no component to reach. On a later turn of the message loop, unless a component other than the field's owner
    has taken the focus meanwhile, the nearest ancestor of the owner that takes keys gets it, in a window that has the
    focus; a list that held the field would keep keys such as Ctrl+Down for itself. */
void giveKeysBackAfterField (juce::Component& fieldOwner);

/** Lays out a settings row of the parent's size: the caption on the left half, then the field, a gap of a quarter of
    the row's height at most, and a square button at the right end.
*/
void layoutCaptionFieldAndButton (juce::Component& parent, juce::Component& caption, juce::Component& field,
                                  juce::Component& button);

/** Calls `callback` on each listener, and stops when one of them deletes the sender. */
template <typename Listener, typename Callback, typename... Arguments>
void callListeners (juce::Component& sender, juce::ListenerList<Listener>& listeners, Callback callback,
                    Arguments... arguments)
{
    listeners.callChecked (juce::Component::BailOutChecker (&sender),
                           [&] (Listener& listener) { (listener.*callback) (arguments...); });
}

/** Tells a slider's listeners of each change of its value as `read` gives it, and of each drag with the value it
    started from, which `dragStart` keeps. Both must live as long as the slider.
*/
template <typename SliderType, typename Listener>
void forwardSliderChanges (SliderType& slider, juce::ListenerList<Listener>& listeners, float& dragStart,
                           float (SliderType::*read)() const, void (Listener::*changed) (SliderType*, float),
                           void (Listener::*started) (SliderType*, float),
                           void (Listener::*ended) (SliderType*, float, float))
{
    slider.onValueChange = [&slider, &listeners, read, changed]
    { callListeners (slider, listeners, changed, &slider, (slider.*read)()); };

    slider.onDragStart = [&slider, &listeners, &dragStart, read, started]
    {
        dragStart = (slider.*read)();
        callListeners (slider, listeners, started, &slider, dragStart);
    };

    slider.onDragEnd = [&slider, &listeners, &dragStart, read, ended]
    { callListeners (slider, listeners, ended, &slider, dragStart, (slider.*read)()); };
}

} // namespace cmn
