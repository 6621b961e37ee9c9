#pragma once

#include "base/TapCounter.h"
#include "ui/editor/VyrPresetInfoEditor.h"

namespace vyr
{

/** The preset's tempo: follow whatever plays the processor, or a fixed value that is typed or tapped.

    Every change of the user leaves through the Listener; the editor view makes it undoable and sets the values back
    with setMode() and setTempo(), which tell nobody. Message thread only.
*/
class VyrBpmEditor : public VyrBaseEditor,
                     private juce::Label::Listener,
                     private juce::ChangeListener,
                     private juce::Button::Listener
{
public:
    /** The preset's tempo modes. */
    static constexpr int syncWithHost = 0, fixedValue = 1;
    static constexpr int minTempo = 30, maxTempo = 320;

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void bpmValuesChanged (int mode, int tempo) = 0;
    };

    /** The tempo field: the arrow instead of the I-beam while it cannot be edited. */
    class EditableLabel final : public VyrPresetInfoEditor::EditableLabel
    {
    public:
        juce::MouseCursor getMouseCursor() override;
    };

    /** Shows the mode's icon, and offers the modes in a menu. */
    class BpmSyncButton final : public juce::Component, private juce::Button::Listener, public juce::ChangeBroadcaster
    {
    public:
        BpmSyncButton();

        /** An index outside the modes keeps the current one, hidden. */
        void setState (int index);
        int getState() const noexcept { return state; }

        /** The menu's answer: sets the state and sends the change message, also for the same state. */
        void chooseState (int index);

        void resized() override;
        void lookAndFeelChanged() override;

    private:
        void buildButtons();
        void buttonClicked (juce::Button*) override;
        void showStateMenu();

        int state = 0;
        std::vector<std::unique_ptr<cmn::SvgDrawableButton>> buttons;

        JUCE_DECLARE_WEAK_REFERENCEABLE (BpmSyncButton)
    };

    /** The clock gives milliseconds; a test may pass its own. */
    explicit VyrBpmEditor (VyrDeviceManager&, cmn::TapCounter::Clock = juce::Time::getMillisecondCounterHiRes);
    ~VyrBpmEditor() override;

    juce::String getTitle() const override;
    void buildControls() override;

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    void setMode (int mode, bool notify);
    void setTempo (int tempo);
    int getMode() const noexcept { return mode; }
    int getTempo() const noexcept { return tempo; }

    /** What a click on the tap button does. */
    void tap();

    static int getPreferredHeight();
    int getPreferredWidth() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void lookAndFeelChanged() override;

private:
    void labelTextChanged (juce::Label*) override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void buttonClicked (juce::Button*) override;
    void showModeControls();
    void commitTypedTempo();
    void tellListeners();

    cmn::AppLabel titleLabel;
    BpmSyncButton syncButton;
    EditableLabel tempoLabel;
    cmn::SvgDrawableButton tapButton;
    cmn::TapCounter tapCounter;
    int mode = -1, tempo = 0;
    juce::ListenerList<Listener> listeners;
};

} // namespace vyr
