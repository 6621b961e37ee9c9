#include "tools/trackview/VyrPlaybackTimeline.h"

#include "res/Icons.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
constexpr int selectionThreshold = 5, edgeScrollMilliseconds = 100;
} // namespace

VyrPlaybackTimeline::VyrTimelineComp::VyrTimelineComp (VyrPlaybackTimeline& timeline)
    : catchButton (res::iconCatchPlayhead, 0.15f, juce::DrawableButton::ImageFitted, 1.0f, true),
      owner (timeline)
{
    setOpaque (true);
    zoomSlider.setRange (minZoom, maxZoom, 1.0);
    zoomSlider.setTextValueSuffix (" %");
    zoomSlider.setTooltip (juce::translate ("Timeline zoom"));
    catchButton.setTooltip (juce::translate ("The visible section of a timeline follows the playhead during playback"));
    catchButton.setWantsKeyboardFocus (false);
    zoomSlider.setWantsKeyboardFocus (false);
    addAndMakeVisible (scrollBar);
    addAndMakeVisible (zoomSlider);
    addAndMakeVisible (catchButton);
}

juce::String VyrPlaybackTimeline::VyrTimelineComp::formatRulerLabel (int seconds)
{
    const auto magnitude = std::abs (seconds);
    return juce::String (seconds < 0 ? "-" : "") + juce::String (magnitude / 60) + (magnitude % 60 >= 10 ? ":" : ":0")
           + juce::String (magnitude % 60);
}

//==============================================================================
void VyrPlaybackTimeline::VyrTimelineComp::resized()
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto b = std::min (h, (float) cmn::currentLookAndFeel().getDefaultScrollbarWidth());
    owner.bottomBar = { 0.0f, h - b, w, b };
    const auto top = std::min (h - b, owner.topStripHeight);
    owner.topStrip = { 0.0f, 0.0f, w, top };
    const auto rulerHeight = std::min (h - b - top, owner.rulerHeight);
    owner.ruler = { 0.0f, h - b - rulerHeight, w, rulerHeight };
    owner.waveArea = { 0.0f, top, w, h - b - rulerHeight - top };
    owner.edgeZone = juce::roundToInt (w * 0.125f);

    auto bar = owner.bottomBar;
    const auto take = [&bar] (float wanted) { return bar.removeFromLeft (std::min (bar.getWidth(), wanted)); };
    take (0.5f * b);
    catchButton.setBounds (take (1.5f * b).toNearestInt());
    take (b);
    zoomSlider.setBounds (take (4.0f * b).toNearestInt());
    take (0.5f * b);
    scrollBar.setBounds (bar.toNearestInt());

    owner.fitViewToWidth();
}

void VyrPlaybackTimeline::VyrTimelineComp::paint (juce::Graphics& g)
{
    const auto& look = cmn::currentLookAndFeel();
    const auto barTop = (float) getHeight() - std::min ((float) getHeight(), owner.bottomBar.getHeight());
    g.fillAll (look.windowBackgroundColour);

    if (scrollBar.isVisible())
    {
        g.setColour (look.outlineColour);
        g.fillRect (scrollBar.getX(), scrollBar.getY(), 1, scrollBar.getHeight());
    }

    const auto clip = g.getClipBounds().toFloat();

    if (! owner.topStrip.isEmpty() && owner.topStrip.intersects (clip))
    {
        g.setColour (owner.stripColour);
        g.fillRect (owner.topStrip);
    }

    if (! owner.waveArea.isEmpty() && owner.waveArea.intersects (clip))
    {
        g.setColour (owner.waveBackgroundColour);
        g.fillRect (owner.waveArea);

        if (owner.painter != nullptr)
        {
            g.setColour (owner.waveColour);
            owner.painter->paint (g, owner.waveArea, owner.viewStart, owner.viewEnd, 0.9f);
        }
    }

    if (! owner.ruler.isEmpty() && owner.ruler.intersects (clip))
        paintRuler (g, owner.ruler);

    if (owner.looping)
        paintLoopMarkers (g, barTop);

    if (owner.selectionStart != owner.selectionEnd)
    {
        const auto start = juce::jlimit (owner.viewStart, owner.viewEnd, owner.selectionStart);
        const auto end = juce::jlimit (owner.viewStart, owner.viewEnd, owner.selectionEnd);

        if (start != end)
        {
            const auto top = std::min (barTop, owner.topStripHeight);
            const auto visible = owner.viewEnd > owner.viewStart;
            const auto x0 = visible ? timeToX (start) : 0.0f, x1 = visible ? timeToX (end) : 0.0f;
            g.setColour (look.accentColour.withAlpha ((juce::uint8) 0x80));
            g.fillRect (juce::Rectangle<float>::leftTopRightBottom (x0, top, x1, owner.ruler.getY()));
        }
    }

    paintPlayhead (g, barTop);
    notifyTime();
}

void VyrPlaybackTimeline::VyrTimelineComp::paintRuler (juce::Graphics& g, juce::Rectangle<float> r) const
{
    const auto& look = cmn::currentLookAndFeel();
    g.setColour (look.windowBackgroundColour);
    g.fillRect (r);
    g.setColour (look.outlineColour);
    g.fillRect (r.getX(), r.getY(), r.getWidth(), 1.0f);
    g.fillRect (r.getX(), r.getBottom() - 1.0f, r.getWidth(), 1.0f);

    if (owner.labelWidth <= 0)
        return;

    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (r.toNearestInt());

    int majorStep = 1;
    auto label = (int) owner.viewStart;
    auto minor = owner.pixelsPerSecond / 10.0;

    if (owner.labelWidth > owner.pixelsPerSecond)
    {
        majorStep = 10;
        label = ((int) owner.viewStart / 10) * 10;
        minor *= 10.0;
    }

    g.setColour (look.textColour.withAlpha ((juce::uint8) 0xbf));
    g.setFont (look.baseFont);

    auto x = (double) r.getX() - (owner.viewStart - label) * owner.pixelsPerSecond;

    while (minor > 0.01 && x < r.getRight())
    {
        for (int i = 0; i < 10 && x < r.getRight(); ++i)
        {
            const auto tick = i == 0 ? r.getHeight() : (i == 5 ? r.getHeight() * 0.5f : r.getHeight() / 3.5f);
            g.fillRect ((float) x - 1.0f, r.getY(), 1.0f, tick);

            if (i == 0)
            {
                g.drawText (formatRulerLabel (label),
                            juce::Rectangle<float> ((float) x + 4.0f, r.getY(), (float) (10.0 * minor), r.getHeight()),
                            juce::Justification::bottomLeft, true);
                label += majorStep;
            }

            x += minor;
        }
    }
}

void VyrPlaybackTimeline::VyrTimelineComp::paintLoopMarkers (juce::Graphics& g, float barTop)
{
    const auto strip = owner.topStripHeight, t = strip + 2.0f;
    const auto reach = (double) strip * owner.pixelsPerSecond;
    const auto lineTop = std::min (barTop, strip);

    const auto drawMarker = [&] (bool isStart)
    {
        const auto dragged = isStart ? owner.draggingLoopStart : owner.draggingLoopEnd;
        const auto time = dragged ? owner.dragTime : (isStart ? owner.loopStart : owner.loopEnd);

        if (time < owner.viewStart - reach || time > owner.viewEnd + reach)
            return;

        const auto x = (float) juce::roundToInt (timeToX (time)) - 1.0f;
        g.setColour (dragged ? owner.draggedLoopColour : owner.loopColour);
        auto& handle = isStart ? owner.loopStartHandle : owner.loopEndHandle;
        handle = { isStart ? x - 4.0f : x - t - 2.0f, owner.topStrip.getY(), t + 8.0f, strip };

        juce::Path triangle;

        if (dragged)
            triangle.addTriangle (x - t / 2.0f, 0.0f, x + 1.0f, t, x + t / 2.0f + 2.0f, 0.0f);
        else if (isStart)
            triangle.addTriangle (x, 0.0f, x, t, x + 0.75f * t + 2.0f, 0.0f);
        else
            triangle.addTriangle (x - 0.75f * t, 0.0f, x + 2.0f, t, x + 2.0f, 0.0f);

        g.fillPath (triangle);
        g.drawLine (x, lineTop, x, barTop, 2.0f);
    };

    drawMarker (true);
    drawMarker (false);
}

void VyrPlaybackTimeline::VyrTimelineComp::paintPlayhead (juce::Graphics& g, float barTop)
{
    const auto f = owner.draggingPlayhead ? mouseTime() : owner.position;
    const auto pixel = juce::roundToInt (timeToX (f));

    if (! (owner.viewStart <= f && f <= owner.viewEnd) || pixel < 0)
        return;

    const auto x = (float) pixel - 1.0f;
    g.setColour (owner.draggingPlayhead ? owner.draggedPlayheadColour : owner.playheadColour);
    g.fillRect (x, 0.0f, 2.0f, barTop);

    const auto G = (float) cmn::charWidthUnits (1.25f), P = (float) cmn::textHeightUnits (0.5f);
    const auto top = std::min (barTop, owner.topStripHeight);
    const auto a = barTop - top - std::min (barTop - top, owner.ruler.getHeight());
    owner.playheadHandle = { x - G / 2.0f, top, std::max (G, 0.0f), a };

    juce::Path heads;
    heads.addTriangle (x - G / 2.0f, top, x + 1.0f, top + P, x + G / 2.0f + 2.0f, top);
    heads.addTriangle (x - G / 2.0f, top + a, x + 1.0f, top + a - P, x + G / 2.0f + 2.0f, top + a);
    g.fillPath (heads);
}

void VyrPlaybackTimeline::VyrTimelineComp::notifyTime()
{
    auto time = owner.draggingPlayhead ? mouseTime() : owner.position;
    const auto visibleSelection = juce::jlimit (owner.viewStart, owner.viewEnd, owner.selectionStart)
                                  != juce::jlimit (owner.viewStart, owner.viewEnd, owner.selectionEnd);

    if (owner.selecting && visibleSelection)
        time = owner.selectionStart == owner.selectionAnchor ? owner.selectionEnd : owner.selectionStart;
    else if (owner.looping && (owner.draggingLoopStart || owner.draggingLoopEnd))
        time = owner.dragTime;

    if (time < 0.0)
        return;

    const auto tenth = juce::roundToInt ((time - 0.05) * 10.0);

    if (tenth == owner.lastNotifiedTenth)
        return;

    owner.lastNotifiedTenth = tenth;
    juce::MessageManager::callAsync (
        [weak = juce::WeakReference<VyrPlaybackTimeline> (&owner), time]
        {
            if (weak != nullptr)
                weak->listeners.call ([time] (VyrTimelineListener& l) { l.timelineTimeChanged (time); });
        });
}

//==============================================================================
double VyrPlaybackTimeline::VyrTimelineComp::mouseTime() const
{
    const auto x = (float) getMouseXYRelative().x;
    return juce::jlimit (owner.viewStart, owner.viewEnd, xToTime (x));
}

juce::MouseCursor VyrPlaybackTimeline::VyrTimelineComp::getMouseCursor()
{
    if (owner.draggingPlayhead || owner.draggingLoopStart || owner.draggingLoopEnd)
        return juce::MouseCursor::DraggingHandCursor;

    const auto point = getMouseXYRelative().toFloat();

    if ((! owner.isPlayerPlaying() && owner.playheadHandle.contains (point))
        || (owner.looping && (owner.loopStartHandle.contains (point) || owner.loopEndHandle.contains (point))))
        return juce::MouseCursor::LeftRightResizeCursor;

    return juce::MouseCursor::NormalCursor;
}

void VyrPlaybackTimeline::VyrTimelineComp::mouseDown (const juce::MouseEvent& e)
{
    const auto point = e.position;
    const auto playing = owner.isPlayerPlaying();

    if (! playing && owner.playheadHandle.contains (point))
    {
        owner.draggingPlayhead = true;
        return;
    }

    if (owner.looping && (owner.loopStartHandle.contains (point) || owner.loopEndHandle.contains (point)))
    {
        owner.dragTime = mouseTime();
        (owner.loopStartHandle.contains (point) ? owner.draggingLoopStart : owner.draggingLoopEnd) = true;
        owner.selectionStart = owner.selectionEnd = 0.0;
        repaint();
        return;
    }

    owner.selectionStart = owner.selectionEnd = 0.0;
    owner.mouseDownPoint = e.getPosition();
    const auto t = xToTime ((float) e.x);

    if (! (playing && owner.looping && (t < owner.loopStart || t >= owner.loopEnd)))
    {
        owner.position = owner.previousPosition = t;
        owner.seekPlayer (t);
    }

    repaint();
}

void VyrPlaybackTimeline::VyrTimelineComp::mouseDrag (const juce::MouseEvent& e)
{
    if (owner.draggingPlayhead || owner.selecting || owner.draggingLoopStart || owner.draggingLoopEnd)
    {
        updateDrag();
        return;
    }

    const auto point = e.position;
    const auto overTrack = owner.waveArea.contains (point) || owner.ruler.contains (point);

    if (overTrack && std::abs (e.x - owner.mouseDownPoint.x) >= selectionThreshold && ! owner.isPlayerPlaying())
    {
        owner.selecting = true;
        owner.selectionAnchor = owner.selectionStart = owner.selectionEnd = xToTime ((float) owner.mouseDownPoint.x);
    }
}

void VyrPlaybackTimeline::VyrTimelineComp::updateDrag()
{
    if (owner.selecting)
    {
        const auto t = mouseTime();
        owner.selectionStart = std::min (owner.selectionAnchor, t);
        owner.selectionEnd = std::max (owner.selectionAnchor, t);
    }
    else if (owner.draggingLoopStart || owner.draggingLoopEnd)
    {
        owner.dragTime = mouseTime();
    }
    else if (! owner.draggingPlayhead)
    {
        return;
    }

    scrollAtEdges();
    repaint();
}

void VyrPlaybackTimeline::VyrTimelineComp::scrollAtEdges()
{
    const auto pps = owner.pixelsPerSecond;
    const auto e = xToTime ((float) getMouseXYRelative().x);
    const auto left = juce::roundToInt ((e - owner.viewStart) * pps);
    const auto right = juce::roundToInt ((owner.viewEnd - e) * pps);
    const auto zone = owner.edgeZone;
    const auto width = owner.viewEnd - owner.viewStart;
    auto moved = false;

    if (left < zone && owner.viewStart > 0.0)
    {
        const auto m = std::min ((zone - left) / pps, owner.viewStart);
        owner.setViewRange (owner.viewStart - m, owner.viewStart - m + width);
        moved = true;
    }
    else if (right < zone && owner.viewEnd < owner.length)
    {
        const auto m = std::min ((zone - right) / pps, owner.length - owner.viewEnd);
        owner.setViewRange (owner.viewStart + m, owner.viewStart + m + width);
        moved = true;
    }

    // The deeper the mouse is in the zone, the faster the view scrolls, until the drag ends.
    if (moved)
        juce::Timer::callAfterDelay (edgeScrollMilliseconds,
                                     [weak = juce::WeakReference<VyrPlaybackTimeline> (&owner)]
                                     {
                                         if (weak != nullptr)
                                             weak->view->updateDrag();
                                     });
}

void VyrPlaybackTimeline::VyrTimelineComp::mouseUp (const juce::MouseEvent&)
{
    if (owner.draggingPlayhead)
    {
        const auto t = mouseTime();
        owner.position = owner.previousPosition = t;
        owner.seekPlayer (t);
        owner.draggingPlayhead = false;
    }
    else if (owner.selecting)
    {
        const auto t = mouseTime();
        owner.selectionStart = std::min (owner.selectionAnchor, t);
        owner.selectionEnd = std::max (owner.selectionAnchor, t);
        owner.selectionAnchor = 0.0;
        owner.selecting = false;

        if (owner.looping)
            owner.takeSelectionAsLoop();
    }
    else if (owner.draggingLoopStart || owner.draggingLoopEnd)
    {
        const auto t = mouseTime();
        owner.dragTime = t;
        const auto start = owner.draggingLoopStart;
        owner.draggingLoopStart = owner.draggingLoopEnd = false;

        if (start)
            owner.setLoopStart (t);
        else
            owner.setLoopEnd (t);
    }

    repaint();
}

void VyrPlaybackTimeline::VyrTimelineComp::mouseWheelMove (const juce::MouseEvent& e,
                                                           const juce::MouseWheelDetails& wheel)
{
    const auto w = owner.viewEnd - owner.viewStart;

    if (w <= 0.0)
        return;

    const auto moveLeft = [this, w] (double seconds)
    { owner.setViewRange (owner.viewStart - seconds, owner.viewStart - seconds + w); };

    moveLeft (wheel.deltaX * w / 10.0);

    if (wheel.deltaY != 0.0f)
    {
        if (e.mods.isCtrlDown())
            zoomSlider.setValue (zoomSlider.getValue() - 20.0 * wheel.deltaY, juce::sendNotificationAsync);
        else
            moveLeft (wheel.deltaY * w);
    }

    repaint();
}

} // namespace vyr
