#pragma once

#include "base/LevelWatcher.h"
#include "widgets/meters/GainSlider.h"

namespace cmn
{

/** A meter on the screen. It polls a watcher while it is showing and something sounds, and reports its fader and
    clicks to listeners. Message thread only.
*/
class LevelWatcher::MeterCompBase : public juce::Component,
                                    public juce::SettableTooltipClient,
                                    private LevelWatcher::Meter,
                                    private GainSlider::Listener,
                                    private juce::Timer
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        virtual void meterGainChanged (MeterCompBase*, float /*gainDb*/) {}
        virtual void meterGainDragStarted (MeterCompBase*, float /*startDb*/) {}
        virtual void meterGainDragEnded (MeterCompBase*, float /*startDb*/, float /*endDb*/) {}
        virtual void meterClicked (MeterCompBase*, const juce::MouseEvent&) {}
    };

    ~MeterCompBase() override;

    /** Null detaches. Either of the two may be deleted first. */
    virtual void setLevelWatcher (LevelWatcher*);

    /** What the meter shows at the moment, one entry for each of the watcher's channels. */
    const std::vector<ChannelLevel>& getLevels() const noexcept { return levels; }

    /** Whether it asks its watcher for levels. It rests while hidden, and at the floor of a watcher that announces
        sound, until the sound arrives. */
    bool isPolling() const noexcept { return isTimerRunning(); }

    /** Also shows the fader. */
    void addListener (Listener*);
    void removeListener (Listener* listener) { listeners.remove (listener); }

    void setShowSlider (bool);

    /** Does nothing within a tenth of a decibel. A notification arrives on a later turn of the message loop. */
    void setGain (float gainDb, juce::NotificationType);
    double getGain() const { return sliders.getFirst()->getGainDb(); }

    /** As ValueBubble::setDisplay. */
    void setSliderPopupDisplay (bool onDrag, bool onHover, juce::Component* parent,
                                int hoverTimeoutMs = ValueBubble::standardHoverTimeoutMs);

    /** A transparent one lets the parent show through. */
    void setBackgroundColour (juce::Colour);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) final;

protected:
    MeterCompBase (juce::Colour background, int numberOfBars);

    /** A subclass's constructor adds at least one fader. All are kept at the same gain, and start hidden. */
    GainSlider& addSlider (std::unique_ptr<GainSlider>);
    bool isSliderShown() const noexcept { return showSlider; }

    virtual void paintMeter (juce::Graphics&) = 0;
    virtual void levelsChanged() { repaint(); }

    /** How many bars the layout has room for. */
    const int numBars;

private:
    void updatePolling (bool);
    bool isStillShown();
    void timerCallback() override;
    void watcherDeleted() override;
    void soundArrived() override;
    bool isAtFloor() const;

    void gainSliderValueChanged (GainSlider*, float gainDb) override;
    void gainSliderDragStarted (GainSlider*, float startDb) override;
    void gainSliderDragEnded (GainSlider*, float startDb, float endDb) override;

    LevelWatcher* watcher = nullptr;
    std::vector<ChannelLevel> levels;
    int pollsUntilWindowCheck = 0;
    bool restingAtFloor = false;
    juce::OwnedArray<GainSlider> sliders;
    bool showSlider = false;
    juce::Colour backgroundColour;
    juce::ListenerList<Listener> listeners;
};

} // namespace cmn
