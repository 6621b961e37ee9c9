#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

/** Shows one of several pages and slides between them. Under them is a row of dots, one for each page. */
class SlidingPanelComponent : public juce::Component, private juce::ChangeListener
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Called once the page has arrived. */
        virtual void slidingPanelChanged (int index, juce::Component* panel) = 0;
    };

    SlidingPanelComponent();
    ~SlidingPanelComponent() override;

    void addPanel (const juce::String& name, std::unique_ptr<juce::Component> panel);
    void setCurrentPanel (int index, bool animate);

    /** Null when there is no such page, or it has been deleted. */
    juce::Component* getPanel (int index) const;
    int getNumPanels() const noexcept { return (int) panels.size(); }
    int getCurrentPanelIndex() const noexcept { return currentIndex; }

    /** True once the user has clicked a dot. */
    bool hasUserNavigated() const noexcept { return userNavigated; }

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    class DotButton;

    struct PanelEntry
    {
        SafePointer<juce::Component> panel;
        std::unique_ptr<juce::Button> dot;
    };

    juce::Rectangle<int> getStripBounds() const;
    void stopSliding();
    void announceCurrentPanel();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    juce::Component strip; ///< Holds the pages side by side.
    std::vector<PanelEntry> panels;
    int currentIndex = 0;
    bool userNavigated = false;
    juce::ListenerList<Listener> listeners;
};

} // namespace cmn
