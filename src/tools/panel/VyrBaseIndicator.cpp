#include "tools/panel/VyrBaseIndicator.h"

#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
constexpr juce::uint32 digitsArgb = 0xFF73C1DC;
constexpr juce::uint32 backgroundArgb = 0xFF040D0F;
constexpr float defaultSpacing = 0.3f;
constexpr float defaultSlant = -5.0f;
} // namespace

VyrBaseIndicator::VyrBaseIndicator()
{
    setOpaque (true);
    setWantsKeyboardFocus (false);
    spacingRatio = 0.2f;
    lookAndFeelChanged();
}

VyrBaseIndicator::~VyrBaseIndicator()
{
    cancelPendingUpdate();
}

void VyrBaseIndicator::lookAndFeelChanged()
{
    backgroundTopColour = backgroundBottomColour = juce::Colour (backgroundArgb);
    digitsColour = juce::Colour (digitsArgb);
    slantDegrees = defaultSlant;
    spacingRatio = defaultSpacing;
    horizontalMargin = cmn::charWidthUnits (0.5f);
    verticalMargin = cmn::textHeightUnits (0.33f);
}

void VyrBaseIndicator::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    if (w <= 0 || h <= 0)
        return;

    g.setGradientFill (
        juce::ColourGradient (backgroundTopColour, 0.0f, 0.0f, backgroundBottomColour, 0.0f, (float) h, false));
    g.fillRect (0, 0, w, h);

    if (digitsRenderer == nullptr)
        return;

    const juce::ScopedLock sl (digitsLock);
    digitsRenderer->paintDigits (g,
                                 { horizontalMargin, verticalMargin, juce::jmax (0, w - 2 * horizontalMargin),
                                   juce::jmax (0, h - 2 * verticalMargin) },
                                 digitsColour, digitValues);
}

juce::Rectangle<int> VyrBaseIndicator::getDigitsArea (juce::Rectangle<int> bounds)
{
    if (bounds.getWidth() <= 0 || bounds.getHeight() <= 0)
        return {};

    if (digitsRenderer == nullptr)
        digitsRenderer = std::make_unique<cmn::IndicatorMaskedDigits> (currentMask, spacingRatio, slantDegrees);

    const int innerWidth = juce::jmax (0, bounds.getWidth() - 2 * horizontalMargin);
    int innerHeight = juce::jmax (0, bounds.getHeight() - 2 * verticalMargin);

    if (referenceMask != currentMask)
    {
        cmn::IndicatorMaskedDigits reference (referenceMask, spacingRatio, slantDegrees);
        innerHeight = reference.getTextArea ({ 0, 0, innerWidth, innerHeight }).getHeight();
    }

    const auto text = digitsRenderer->getTextArea ({ 0, 0, innerWidth, innerHeight });
    if (text.getWidth() <= 0 || text.getHeight() <= 0)
        return {};

    const int dx = (bounds.getWidth() - 2 * horizontalMargin - text.getWidth()) / 2;
    const int dy = (bounds.getHeight() - 2 * verticalMargin - text.getHeight()) / 2;
    return { bounds.getX() + dx, bounds.getY() + dy, juce::jmax (0, bounds.getWidth() - 2 * dx),
             juce::jmax (0, bounds.getHeight() - 2 * dy) };
}

void VyrBaseIndicator::fillMinutesAndSeconds (std::vector<int>& digits, int seconds)
{
    const int minutes = (seconds % 3600) / 60;
    const int rest = seconds % 60;
    digits = { minutes / 10, minutes % 10, rest / 10, rest % 10 };
}

//==============================================================================
VyrSecondsIndicator::VyrSecondsIndicator()
{
    setTooltip ("mm : ss");
    currentMask = referenceMask = minutesMask;
    digitValues.assign (4, 0);
    updateDigits();
}

void VyrSecondsIndicator::setSeconds (int value)
{
    if (seconds.exchange (value) != value)
        updateDigits();
}

void VyrSecondsIndicator::updateDigits()
{
    {
        const juce::ScopedLock sl (digitsLock);
        fillMinutesAndSeconds (digitValues, juce::jmax (0, seconds.load()));
    }
    triggerAsyncUpdate();
}

} // namespace vyr
