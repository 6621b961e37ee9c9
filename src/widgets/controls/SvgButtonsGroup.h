#pragma once

#include "widgets/controls/SvgDrawableButton.h"

namespace cmn
{

/** A row of joined icon buttons, each under a key. It only reports clicks: the listener decides what is selected. */
class SvgButtonsGroup : public juce::Component
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Called on a later turn of the message loop. */
        virtual void buttonsGroupClicked (int key) = 0;
    };

    /** Ignored when the key is taken. */
    void addButton (int key, int iconResourceId, const juce::String& tooltip);
    void setSelectedKey (int key);

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    void resized() override;

private:
    struct Entry
    {
        int key;
        std::unique_ptr<SvgDrawableButton> button;
    };

    std::vector<Entry> entries;
    juce::ListenerList<Listener> listeners;
};

} // namespace cmn
