#pragma once

#include "tools/audition/VyrAudition.h"
#include "tools/panel/VyrBaseIndicator.h"
#include "widgets/controls/AppLabel.h"
#include "widgets/controls/SvgDrawableButton.h"
#include "widgets/meters/MeterComp.h"

namespace vyr
{

class VyrDeviceManager;

/** The audition's controls in a call-out: record, play and stop, a status line, the time and a progress bar, a
    recording lamp and the level of what enters the effect chain. Closing it during a recording plays that recording.
    Message thread.
*/
class VyrAuditionPopup : public juce::Component,
                         public juce::ChangeBroadcaster,
                         private juce::ChangeListener,
                         private juce::Timer
{
public:
    /** The store must outlive the popup. */
    explicit VyrAuditionPopup (VyrAudition&);
    ~VyrAuditionPopup() override;

    /** The popup that is open, or null. */
    static VyrAuditionPopup* getCurrent() noexcept;

    /** Opens a popup in a call-out that points at the button, which hears when the popup opens and closes. */
    static void show (VyrAudition&, juce::Button* button);

    const juce::String& getStatusText() const noexcept { return statusText; }
    juce::Button& getButton (int index) const noexcept;
    int getShownSeconds() const noexcept { return indicator.getSeconds(); }

    void resized() override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;

    enum Control
    {
        record,
        play,
        stop
    };

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { updateState(); }
    void timerCallback() override;
    void updateState();
    juce::Rectangle<int> getProgressBar() const;

    VyrAudition& store;
    VyrSecondsIndicator indicator;
    juce::Rectangle<int> indicatorArea;
    std::shared_ptr<cmn::LevelWatcher> levelWatcher;
    std::unique_ptr<cmn::LevelWatcher::MeterComp> meter;
    std::array<std::unique_ptr<cmn::SvgDrawableButton>, 3> buttons;
    std::array<std::unique_ptr<cmn::AppLabel>, 3> labels;
    juce::String statusText;
    juce::Image lampOff, lampOn;

    JUCE_DECLARE_NON_COPYABLE (VyrAuditionPopup)
};

/** The toolbar's audition button: on while the popup is open or the loop plays. A click stops the playing loop, or
    else opens the popup.
*/
class VyrAuditionButton : public juce::DrawableButton, public juce::ChangeListener
{
public:
    static constexpr float imageOpacity = 1.0f;

    /** The store must outlive the button. */
    explicit VyrAuditionButton (VyrAudition&);
    ~VyrAuditionButton() override;

    void setImage (int resourceId);
    void lookAndFeelChanged() override;
    juce::Rectangle<float> getImageBounds() const override;

    /** Follows the popup and the store. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

protected:
    void clicked() override;

private:
    VyrAudition& store;
    int imageId = 0;

    JUCE_DECLARE_NON_COPYABLE (VyrAuditionButton)
};

} // namespace vyr
