#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
constexpr int textMargin = 4;

struct EdgeShadow
{
    float depth, atEdge, atTwoFifths, atThreeFifths;

    int getDepth (float scale) const { return juce::roundToInt (depth * scale); }

    juce::ColourGradient createGradient (juce::Point<int> edge, juce::Point<int> end) const
    {
        const auto black = juce::Colours::black;

        juce::ColourGradient gradient (black.withAlpha (atEdge), edge.toFloat(), juce::Colours::transparentBlack,
                                       end.toFloat(), false);
        gradient.addColour (0.4, black.withAlpha (atTwoFifths));
        gradient.addColour (0.6, black.withAlpha (atThreeFifths));
        return gradient;
    }
};

constexpr EdgeShadow lightShadow { 15.0f, 0.25f, 0.07f, 0.02f }, darkShadow { 20.0f, 0.82f, 0.2f, 0.05f };

/** Where the caption of a group interrupts the top of its frame. */
juce::Range<float> getCaptionSpan (juce::Rectangle<float> frame, float corner, float textWidth,
                                   juce::Justification position)
{
    const auto room = frame.reduced (corner + (float) textMargin, 0.0f);
    const auto width = textWidth > 0.0f ? std::min (room.getWidth(), textWidth + 2.0f * textMargin) : 0.0f;
    const auto caption = position.appliedToRectangle (room.withWidth (width), room);

    return { caption.getX(), caption.getRight() };
}
} // namespace

void BaseLookAndFeel::fillToolbarBackground (juce::Graphics& g, juce::Rectangle<int> area, bool vertical, bool gradient,
                                             ToolbarBackground background) const
{
    const auto base =
        std::array { controlBackgroundColour, windowBackgroundColour, altBackgroundColour }[(size_t) background];

    if (gradient)
    {
        const auto from = isDarkStyle() ? listBackgroundColour.brighter (0.05f) : base;
        const auto to = isDarkStyle() ? controlBackgroundColour.darker (0.4f) : base.darker (0.2f);

        g.setGradientFill (vertical ? juce::ColourGradient::horizontal (from, 0.0f, to, (float) area.getWidth() - 1.0f)
                                    : juce::ColourGradient::vertical (from, 0.0f, to, (float) area.getHeight() - 1.0f));
    }
    else
    {
        g.setColour (base);
    }

    g.fillRect (area);
}

void BaseLookAndFeel::drawBorderLines (juce::Graphics& g, int width, int height, juce::BorderSize<int> thickness)
{
    juce::Rectangle<int> area (width, height);

    g.fillRect (area.removeFromRight (thickness.getRight()));
    g.fillRect (area.removeFromLeft (thickness.getLeft()));
    g.fillRect (area.removeFromBottom (thickness.getBottom()));
    g.fillRect (area.removeFromTop (thickness.getTop()));
}

void BaseLookAndFeel::drawHorizontalShadow (juce::Graphics& g, int x, int y, int width, bool below, float scale) const
{
    const auto& shadow = isDarkStyle() ? darkShadow : lightShadow;
    const juce::Point<int> edge (x, y), end (x, y + shadow.getDepth (scale) * (below ? 1 : -1));

    g.setGradientFill (shadow.createGradient (edge, end));
    g.fillRect (juce::Rectangle<int> (edge, end).withWidth (width));
}

void BaseLookAndFeel::drawVerticalShadow (juce::Graphics& g, int x, int y, int height, bool toTheRight,
                                          float scale) const
{
    const auto& shadow = isDarkStyle() ? darkShadow : lightShadow;
    const juce::Point<int> edge (x, y), end (x + shadow.getDepth (scale) * (toTheRight ? 1 : -1), y);

    g.setGradientFill (shadow.createGradient (edge, end));
    g.fillRect (juce::Rectangle<int> (edge, end).withHeight (height));
}

void BaseLookAndFeel::paintToolbarBackground (juce::Graphics& g, int, int, juce::Toolbar&)
{
    g.fillAll (controlBackgroundColour);
}

void BaseLookAndFeel::paintToolbarButtonLabel (juce::Graphics& g, int x, int y, int width, int height,
                                               const juce::String& text, juce::ToolbarItemComponent& item)
{
    const auto fontHeight = std::min ((float) height * 0.85f, baseFont.getHeight());

    g.setColour (textColour.withAlpha (item.isEnabled() ? 1.0f : 0.25f));
    g.setFont (baseFont.withHeight (fontHeight));
    g.drawFittedText (text, x, y, width, height, juce::Justification::centred,
                      std::max (1, height / std::max (1, (int) fontHeight)));
}

void BaseLookAndFeel::drawGroupComponentOutline (juce::Graphics& g, int width, int height, const juce::String& text,
                                                 const juce::Justification& position, juce::GroupComponent& group)
{
    constexpr float indent = 3.0f, widestCorner = 5.0f;

    // Half a pixel in, so that the line falls on whole pixels.
    const auto frame = juce::Rectangle<float> ((float) width, (float) height)
                           .reduced (indent)
                           .withTop (std::round (baseFont.getAscent() - indent))
                           .reduced (0.5f);
    const auto corner = juce::jmin (widestCorner, frame.getWidth() * 0.5f, frame.getHeight() * 0.5f);
    const auto span = getCaptionSpan (frame, corner, (float) baseFont.getStringWidth (text), position);
    const auto caption =
        juce::Rectangle<float> (span.getStart(), 0.0f, span.getLength(), baseFont.getHeight()).toNearestInt();

    g.setColour (fadedUnless (group.isEnabled(), textColour));
    g.setFont (baseFont);
    g.drawText (text, caption, juce::Justification::centred, true);

    const juce::Graphics::ScopedSaveState state (g);
    g.excludeClipRegion (caption);
    g.setColour (fadedUnless (group.isEnabled(), outlineColour.withMultipliedAlpha (0.8f)));
    g.drawRoundedRectangle (frame, corner, 1.0f);
}

void BaseLookAndFeel::drawPropertyPanelSectionHeader (juce::Graphics& g, const juce::String& name, bool isOpen,
                                                      int width, int height)
{
    juce::Rectangle<int> area (width, height);
    const auto arrowArea = area.removeFromLeft (height).toFloat().reduced ((float) height * 0.125f);

    drawTreeviewPlusMinusBox (g, arrowArea, editorBackgroundColour, isOpen, false);

    g.setColour (textColour);
    g.setFont (boldFont);
    g.drawText (name, area.withTrimmedLeft (2).withTrimmedRight (textMargin), juce::Justification::centredLeft, true);
}

void BaseLookAndFeel::drawPropertyComponentLabel (juce::Graphics& g, int, int, juce::PropertyComponent& property)
{
    const auto content = getPropertyComponentContentPosition (property);

    g.setColour (textColour.withMultipliedAlpha (property.isEnabled() ? 1.0f : 0.6f));
    g.setFont (baseFont);
    g.drawFittedText (property.getName(), content.withX (3).withRight (content.getX() - 2),
                      juce::Justification::centredLeft, 2);
}

void BaseLookAndFeel::drawConcertinaPanelHeader (juce::Graphics& g, const juce::Rectangle<int>& area, bool mouseOver,
                                                 bool mouseDown, juce::ConcertinaPanel&, juce::Component& panel)
{
    g.fillAll (getFaceColour (mouseOver, mouseDown));
    g.setColour (outlineColour);
    drawBorderLines (g, area.getWidth(), area.getHeight(), { 1, 0, 1, 0 });

    g.setColour (textColour);
    g.setFont (boldFont.withHeight ((float) area.getHeight() * 0.6f));
    g.drawFittedText (panel.getName(), area.reduced (textMargin, 0), juce::Justification::centredLeft, 1);
}

void BaseLookAndFeel::drawStretchableLayoutResizerBar (juce::Graphics& g, int width, int height, bool vertical,
                                                       bool mouseOver, bool dragging)
{
    if (dragging || mouseOver)
    {
        g.fillAll ((dragging ? accentColour.darker (0.25f) : accentColour).withAlpha (0.4f));
        return;
    }

    g.fillAll (windowBackgroundColour);
    g.setColour (outlineColour);
    drawBorderLines (g, width, height,
                     vertical ? juce::BorderSize<int> (0, 1, 0, 1) : juce::BorderSize<int> (1, 0, 1, 0));

    constexpr int dotsEachSide = 2;
    const auto diameter = (float) std::max (0, (vertical ? width : height) - 2);
    const auto dot = juce::Rectangle<float> ((float) width, (float) height).withSizeKeepingCentre (diameter, diameter);

    for (int i = -dotsEachSide; i <= dotsEachSide; ++i)
    {
        const auto offset = (float) i * diameter * 2.5f;
        g.fillEllipse (vertical ? dot.translated (0.0f, offset) : dot.translated (offset, 0.0f));
    }
}

//==============================================================================
// Toolbar buttons, property rows, file-name boxes, side panels and the lasso

void BaseLookAndFeel::paintToolbarButtonBackground (juce::Graphics& g, int, int, bool mouseOver, bool mouseDown,
                                                    juce::ToolbarItemComponent&)
{
    if (mouseDown || mouseOver)
        g.fillAll (getFaceColour (mouseOver, mouseDown));
}

void BaseLookAndFeel::drawPropertyComponentBackground (juce::Graphics& g, int width, int height,
                                                       juce::PropertyComponent&)
{
    g.setColour (editorBackgroundColour);
    g.fillRect (0, 0, width, height - 1);
}

juce::Rectangle<int> BaseLookAndFeel::getPropertyComponentContentPosition (juce::PropertyComponent& property)
{
    constexpr int widestName = 200;

    const auto nameWidth = std::min (widestName, property.getWidth() / 3);
    return { nameWidth, 1, property.getWidth() - nameWidth - 1, property.getHeight() - 3 };
}

int BaseLookAndFeel::getPropertyPanelSectionHeaderHeight (const juce::String& sectionTitle)
{
    constexpr int headerHeight = 22;
    return sectionTitle.isEmpty() ? 0 : headerHeight;
}

juce::Button* BaseLookAndFeel::createFilenameComponentBrowseButton (const juce::String& text)
{
    return new juce::TextButton (text, TRANS ("click to browse for a different file"));
}

void BaseLookAndFeel::layoutFilenameComponent (juce::FilenameComponent& box, juce::ComboBox* filenameBox,
                                               juce::Button* browseButton)
{
    constexpr int browseButtonWidth = 80;

    if (filenameBox == nullptr || browseButton == nullptr)
        return;

    browseButton->setSize (browseButtonWidth, box.getHeight());

    if (auto* textButton = dynamic_cast<juce::TextButton*> (browseButton))
        textButton->changeWidthToFitText();

    browseButton->setTopRightPosition (box.getWidth(), 0);
    filenameBox->setBounds (0, 0, browseButton->getX(), box.getHeight());
}

juce::Justification BaseLookAndFeel::getSidePanelTitleJustification (juce::SidePanel& panel)
{
    // The title keeps to the edge where the panel comes in.
    return panel.isPanelOnLeft() ? juce::Justification::centredRight : juce::Justification::centredLeft;
}

juce::Path BaseLookAndFeel::getSidePanelDismissButtonShape (juce::SidePanel& panel)
{
    return getCrossShape ((float) panel.getTitleBarHeight());
}

void BaseLookAndFeel::drawLasso (juce::Graphics& g, juce::Component& lasso)
{
    g.fillAll (accentColour.withAlpha ((juce::uint8) 0x40));
    g.setColour (accentColour.withAlpha ((juce::uint8) 0xbf));
    g.drawRect (lasso.getLocalBounds());
}

} // namespace cmn
