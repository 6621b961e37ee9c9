#pragma once

#include "tools/trackview/VyrAudioWaveformPainter.h"
#include "tools/trackview/VyrBackingTrack.h"
#include "widgets/controls/SvgDrawableButton.h"

namespace vyr
{

class VyrPlayerEditor;

/** Told which time the timeline shows: the play head, or what is being dragged. */
class VyrTimelineListener
{
public:
    virtual ~VyrTimelineListener() = default;
    virtual void timelineTimeChanged (double seconds) = 0;
};

/** The backing track in time: the visible range and its zoom, the play position, the loop region, the switch that
    keeps the play head in view, and the track's gain, pan, rate and EQ. It keeps the player in step, follows it while
    it plays, and keeps each track's settings in a file named after the track's fingerprint, so that a track, however
    it is named, opens again as it was left. Message thread only.
*/
class VyrPlaybackTimeline : public juce::Component,
                            public VyrTransport::Listener,
                            private juce::Timer,
                            public juce::AsyncUpdater,
                            private juce::ScrollBar::Listener,
                            private juce::Slider::Listener,
                            private juce::Button::Listener
{
public:
    class VyrTimelineComp;

    /** The last gain the player's level control was left at, in dB; a new track starts from it. */
    static constexpr const char* levelKey = "vyr.btrack.level";

    /** The transport may be null; then the timeline shows an empty track. */
    explicit VyrPlaybackTimeline (std::shared_ptr<VyrTransport>);
    ~VyrPlaybackTimeline() override;

    void setPosition (double seconds);
    double getPosition() const noexcept { return position; }
    void setViewRange (double start, double end);
    juce::Range<double> getViewRange() const noexcept { return { viewStart, viewEnd }; }
    void setPixelsPerSecond (double);
    double getPixelsPerSecond() const noexcept { return pixelsPerSecond; }
    void fitViewToWidth();
    void setZoom (int percent, bool force);
    int getZoom() const noexcept { return zoom; }
    double getLength() const noexcept { return length; }

    void setLooping (bool);
    bool isLooping() const noexcept { return looping; }
    void setLoopStart (double);
    void setLoopEnd (double);
    void setLoopRange (double start, double end);
    void resetLoopRegion();
    juce::Range<double> getLoopRange() const noexcept { return { loopStart, loopEnd }; }
    double getMinimumLoopLength() const noexcept { return minimumLoopLength; }

    void moveToStart();
    void moveToEnd();
    void startPlayback();

    void setCatchPlayhead (bool);
    bool isCatchingPlayhead() const noexcept { return catchPlayhead; }

    double setGainDb (float);
    void setPan (float);
    void setRatePercent (int);
    float getGainDb() const noexcept { return gainDb; }
    float getPan() const noexcept { return pan; }

    bool isPlayerPlaying() const;
    VyrTimelineComp& getView() noexcept { return *view; }
    juce::ScrollBar& getScrollBar() noexcept;
    juce::Slider& getZoomSlider() noexcept;
    juce::Button& getCatchButton() noexcept;
    juce::Range<double> getSelection() const noexcept { return { selectionStart, selectionEnd }; }
    const std::shared_ptr<VyrAudioWaveform>& getWaveform() const noexcept { return waveform; }

    void addListener (VyrTimelineListener* listener) { listeners.add (listener); }
    void removeListener (VyrTimelineListener* listener) { listeners.remove (listener); }

    /** Where the track's settings are kept. */
    static juce::File getTrackSettingsFile (const juce::String& fingerprint);

    static constexpr int minZoom = 1, maxZoom = 100, defaultZoom = 30, timerMilliseconds = 8;

    void lookAndFeelChanged() override;
    void resized() override;
    void backingTrackStarted() override;
    void backingTrackStopped() override;

    /** The command entry points of the practice tools; each posts its action to the panel's timeline. */
    static bool gotoStart (VyrPlayerEditor*);
    static bool gotoEnd (VyrPlayerEditor*);
    static bool restartFromBeginning (VyrPlayerEditor*);
    static bool toggleLooping (VyrPlayerEditor*);

private:
    friend class VyrTimelineComp;

    VyrAudioPlayer* getPlayer() const { return backingtrack::findPlayer (transport.get()); }
    void seekPlayer (double seconds);
    void takeSelectionAsLoop();
    void placeLoopEdge (double x, double otherEdge);
    void readTrackSettings();
    void writeTrackSettings();
    void removePlayerEq();

    void timerCallback() override;
    void handleAsyncUpdate() override { repaint(); }
    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;

    const std::shared_ptr<VyrTransport> transport;
    std::unique_ptr<VyrTimelineComp> view;
    std::shared_ptr<VyrAudioFile> audioFile; // keeps the waveform's bytes
    std::shared_ptr<VyrAudioWaveform> waveform;
    std::unique_ptr<VyrAudioWaveformPainter> painter;
    juce::String trackName, trackKey;

    double viewStart = 0.0, viewEnd = 0.0, length = 0.0;
    bool catchPlayhead = true;
    int zoom = 100;
    double pixelsPerSecond = 200.0;
    int labelWidth = 0;
    double position = 0.0, previousPosition = 0.0;

    juce::Rectangle<float> topStrip, waveArea, ruler, bottomBar;
    float topStripHeight = 0.0f, rulerHeight = 0.0f;
    int edgeZone = 0;

    bool draggingPlayhead = false, draggingLoopStart = false, draggingLoopEnd = false;
    double dragTime = 0.0;
    bool selecting = false;
    double selectionAnchor = 0.0, selectionStart = 0.0, selectionEnd = 0.0;
    juce::Point<int> mouseDownPoint;
    juce::Rectangle<float> playheadHandle, loopStartHandle, loopEndHandle;

    juce::Colour stripColour, waveColour, waveBackgroundColour, playheadColour, draggedPlayheadColour, loopColour,
        draggedLoopColour;

    bool looping = false;
    double minimumLoopLength = 0.0, loopStart = 0.0, loopEnd = 0.0;
    float gainDb = 0.0f, pan = 0.0f;
    int ratePercent = 100;
    int lastNotifiedTenth = -1;

    juce::ListenerList<VyrTimelineListener> listeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrPlaybackTimeline)
    JUCE_DECLARE_NON_COPYABLE (VyrPlaybackTimeline)
};

/** The timeline's face: the loop markers' strip, the waveform, the time ruler, and a bar with the catch button, the
    zoom slider and the scroll bar. Its drawing and its mouse handling are the timeline's.
*/
class VyrPlaybackTimeline::VyrTimelineComp : public juce::Component
{
public:
    explicit VyrTimelineComp (VyrPlaybackTimeline&);

    void paint (juce::Graphics&) override;
    void resized() override;
    juce::MouseCursor getMouseCursor() override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    /** The ruler's text for whole seconds: 75 gives "1:15". */
    static juce::String formatRulerLabel (int seconds);

    juce::ScrollBar scrollBar { false };
    juce::Slider zoomSlider { juce::Slider::LinearHorizontal, juce::Slider::NoTextBox };
    cmn::SvgDrawableButton catchButton;

private:
    void paintRuler (juce::Graphics&, juce::Rectangle<float>) const;
    void paintLoopMarkers (juce::Graphics&, float barTop);
    void paintPlayhead (juce::Graphics&, float barTop);
    void notifyTime();
    double mouseTime() const;
    double xToTime (float x) const { return x / owner.pixelsPerSecond + owner.viewStart; }
    float timeToX (double t) const { return (float) ((t - owner.viewStart) * owner.pixelsPerSecond); }
    void updateDrag();
    void scrollAtEdges();

    VyrPlaybackTimeline& owner;
};

} // namespace vyr
