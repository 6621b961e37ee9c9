#include "tools/looper/VyrLooper.h"
#include "tools/looper/VyrLooperEditor.h"
#include "tools/rhythm/VyrBeatIndicator.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/VyrDrawUtils.h"

namespace vyr
{

namespace
{
/** Takes a row of at most the given height off the top of the area. */
juce::Rectangle<int> takeRow (juce::Rectangle<int>& area, int height)
{
    return area.removeFromTop (std::clamp (height, 0, area.getHeight()));
}

juce::Rectangle<int> insetArea (juce::Rectangle<int> area, int dx, int dy)
{
    return { area.getX() + dx, area.getY() + dy, std::max (0, area.getWidth() - 2 * dx),
             std::max (0, area.getHeight() - 2 * dy) };
}

constexpr int stripGap = 8, stripTop = 2;
constexpr int viewportCorner = 10, viewportGap = 12;
constexpr int statusLineUnits = 17; // tenths of the base text height
} // namespace

void VyrLooperEditor::resized()
{
    if (buttonSize < 1)
        computeMetrics();

    auto inner = insetArea (getLocalBounds(), cmn::charWidthUnits (0.75f), cmn::textHeightUnits (0.1f));

    transportArea = inner.removeFromLeft (std::min (inner.getWidth(), leftColumnWidth + 2 * buttonSize));
    auto transportInner = insetArea (transportArea, padX, padY);
    const int w = transportInner.getWidth();
    const auto captionRow = takeRow (transportInner, labelHeight);
    startLabel->setBounds (captionRow.withWidth (w / 2));
    stopLabel->setBounds (captionRow.withTrimmedLeft (w / 2));

    // Gap q, record or play, gap 2q, stop, gap q.
    const auto buttonRow = takeRow (transportInner, buttonSize);
    const int q = (w - 2 * buttonSize) / 4;
    const int startX = buttonRow.getX() + std::min (w, q);
    const juce::Rectangle<int> startBounds (startX, buttonRow.getY(), std::min (w - std::min (w, q), buttonSize),
                                            buttonRow.getHeight());
    startButton->setBounds (startBounds);
    playButton->setBounds (startBounds);
    const int rest = buttonRow.getRight() - startBounds.getRight();
    const int gap = std::clamp (2 * q, 0, std::max (0, rest));
    stopButton->setBounds (startBounds.getRight() + gap, buttonRow.getY(), std::clamp (rest - gap, 0, buttonSize),
                           buttonRow.getHeight());

    levelArea = inner.removeFromLeft (std::min (inner.getWidth(), cmn::charWidthUnits (10.0f)));
    auto levelInner = insetArea (levelArea, padX, padY);
    levelLabel->setBounds (takeRow (levelInner, labelHeight));

    layoutControls (transportInner, levelInner, inner);
}

void VyrLooperEditor::layoutControls (juce::Rectangle<int> belowButtons, juce::Rectangle<int> belowLevel,
                                      juce::Rectangle<int> rest)
{
    auto t = belowButtons;
    takeRow (t, padY);
    const int side = std::max (0, std::min (t.getWidth(), t.getHeight()));
    indicatorBounds = indicator.getDigitsArea ({ t.getX(), t.getY(), side, side });
    indicator.setBounds (indicatorBounds);

    // The lamp sits just above the status line.
    const int led = cmn::textHeightUnits (0.75f);
    recordLed.setBounds (indicatorBounds.getCentreX() - led / 2,
                         indicatorBounds.getY() - cmn::textHeightUnits (1.8f) - led, led, led);

    t.setTop (std::max (t.getY(), indicatorBounds.getBottom()));
    takeRow (t, padY);
    rhythmLabel.setBounds (takeRow (t, cmn::textHeightUnits (1.2f)));
    if (beatIndicator != nullptr)
        beatIndicator->setBounds (beatIndicator->getDigitsArea (t));

    if (inputMeter != nullptr)
    {
        const auto& level = belowLevel;
        const int k = wideButtonSize, ph = std::min (level.getHeight(), k);
        panKnob.setBounds (level.getX() + (level.getWidth() - k) / 2, level.getBottom() - ph, k, ph);
        const int mh = level.getHeight() - ph - std::min (level.getHeight() - ph, padY);
        const int mw = juce::roundToInt (1.2 * k);
        inputMeter->setVisible (level.getWidth() >= 1 && mh >= 1);
        inputMeter->setBounds (level.getX() + (level.getWidth() - mw) / 3, level.getY(), mw, std::max (0, mh));
    }

    auto x = rest;
    autostartArea = x.removeFromLeft (std::min (x.getWidth(), cmn::charWidthUnits (8.0f)));
    {
        auto column = insetArea (autostartArea, padX, padY);
        takeRow (column, cmn::textHeightUnits (0.5f));
        autostartLabel.setBounds (takeRow (column, cmn::textHeightUnits (2.4f)));
        autostartSwitch.setBounds (takeRow (column, cmn::textHeightUnits (1.5f)));
        takeRow (column, padY);
        thresholdLabel.setBounds (takeRow (column, cmn::textHeightUnits (2.4f)));
        thresholdKnob.setBounds (column.getX() + (column.getWidth() - wideButtonSize) / 2, column.getY(),
                                 wideButtonSize, wideButtonSize);
    }

    layersArea = x;
    layoutLayers (layersArea);
}

void VyrLooperEditor::layoutLayers (juce::Rectangle<int> area)
{
    const auto& font = cmn::currentLookAndFeel().baseFont;
    int widest = 80;
    for (const auto* label : { &layersLabel, &exportLabel, &deleteAllLabel })
        widest = std::max (widest, (int) std::ceil (font.getStringWidthFloat (label->getText())));

    const int inside = std::max (0, area.getWidth() - 2 * padX);
    const int cw = std::min ({ 160, widest, inside });
    auto column = insetArea (area, padX, padY).withWidth (cw);
    const int height = column.getHeight();
    const auto centred = [&column, this]
    {
        const auto row = takeRow (column, buttonSize);
        return juce::Rectangle<int> (column.getX() + (column.getWidth() - buttonSize) / 2, row.getY(), buttonSize,
                                     row.getHeight());
    };

    layersLabel.setBounds (takeRow (column, labelHeight));
    takeRow (column, buttonSize);
    exportButton->setBounds (centred());
    takeRow (column, padY);
    exportLabel.setBounds (takeRow (column, labelHeight));
    takeRow (column, padY);
    deleteAllButton->setBounds (centred());
    takeRow (column, padY);
    deleteAllLabel.setBounds (takeRow (column, labelHeight));

    const int viewportWidth = inside - cw - std::min (std::max (0, inside - cw), viewportGap);
    layersViewport.setBounds (area.getX() + padX + cw, area.getY() + padY, std::max (0, viewportWidth), height);
    placeStrips (height);
}

void VyrLooperEditor::placeStrips (int height)
{
    const int sw = VyrLayerComp::getStripWidth();
    const int n = (int) layerStrips.size();
    const int total = n > 0 ? stripGap + n * (sw + stripGap) : 0;

    // Strips that do not fit make room for the scroll bar below them.
    if (n > 0 && total >= layersViewport.getWidth())
        height -= layersViewport.getScrollBarThickness();

    for (int i = 0; i < n; ++i)
        layerStrips[(size_t) i]->setBounds (stripGap + i * (sw + stripGap), stripTop, sw,
                                            std::max (0, height - 2 * stripTop));

    layersViewport.getViewedComponent()->setSize (total, std::max (0, height));
}

void VyrLooperEditor::paint (juce::Graphics& g)
{
    VyrToolsEditor::paint (g);

    if (! indicatorBounds.isEmpty())
    {
        const int lineHeight = cmn::textHeightUnits ((float) statusLineUnits / 10.0f);
        const juce::Rectangle<int> statusLine (indicatorBounds.getX(), indicatorBounds.getY() - lineHeight,
                                               indicatorBounds.getWidth(), lineHeight);
        g.setColour (indicator.getBackgroundColour());
        g.fillRect (statusLine);
        g.setColour (indicator.getDigitsColour());
        g.setFont (cmn::currentLookAndFeel().baseFont);
        g.drawFittedText (statusText, statusLine, juce::Justification::centred, 1);

        const auto bar = juce::Rectangle<int> (indicatorBounds.getX(), indicatorBounds.getBottom(),
                                               indicatorBounds.getWidth(), progressBarHeight)
                             .toFloat();
        g.setColour (indicator.getBackgroundColour());
        g.fillRect (bar);

        if (auto* looper = getLooper(); looper != nullptr && looper->getLoopLength() > 0)
        {
            const auto done =
                juce::jlimit (0.0, 1.0, (double) looper->getPlayPosition() / (double) looper->getLoopLength());
            g.setColour (indicator.getDigitsColour());
            g.fillRect (bar.withWidth (bar.getWidth() * (float) done));
        }
    }

    if (! autostartArea.isEmpty())
        VyrDrawUtils::drawPanelBackground (g, autostartArea.toFloat(), true);

    if (! layersArea.isEmpty())
    {
        VyrDrawUtils::drawPanelBackground (g, layersArea.toFloat(), true);
        g.setColour (cmn::currentLookAndFeel().listBackgroundColour);
        g.fillRoundedRectangle (layersViewport.getBounds().toFloat(), viewportCorner);
    }
}

} // namespace vyr
