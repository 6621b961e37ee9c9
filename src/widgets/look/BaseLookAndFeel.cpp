#include "widgets/look/BaseLookAndFeel.h"

#include "platform/SystemFonts.h"

#include <juce_gui_extra/juce_gui_extra.h>

namespace cmn
{

namespace
{
constexpr float baseFontHeight = 18.0f;

// The first that is installed; the later ones stand in where the system's own face is missing.
constexpr const char* latinTypefaces[] { "Segoe UI", "Open Sans" };
constexpr const char* cjkTypefaces[] { "Microsoft YaHei", "Noto Sans CJK SC", "WenQuanYi Micro Hei" };
constexpr const char* cjkCountries[] { "cn", "tw", "jp" };

/** What JUCE's components fill or frame themselves with and the palette has no entry for: nothing. */
constexpr int clearColourIds[] {
    juce::DrawableButton::backgroundColourId, juce::KeyMappingEditorComponent::backgroundColourId,
    juce::Label::backgroundColourId,          juce::Label::outlineColourId,
    juce::ScrollBar::backgroundColourId,      juce::Slider::backgroundColourId,
    juce::TreeView::backgroundColourId,       juce::TreeView::evenItemsColourId,
    juce::TreeView::oddItemsColourId,
};

} // namespace

juce::Font BaseLookAndFeel::chooseBaseFont()
{
    const auto& system = platform::SystemFonts::get();
    auto country = system.getUserCountry().trim().toLowerCase();

    if (country.isEmpty())
        country = "us";

    const bool cjk = std::ranges::find (cjkCountries, country) != std::end (cjkCountries);
    const auto installed = system.getTypefaceNames();
    auto name = juce::Font::getDefaultSansSerifFontName();

    for (const auto* preferred : cjk ? std::span<const char* const> (cjkTypefaces) : std::span (latinTypefaces))
        if (installed.contains (preferred))
        {
            name = preferred;
            break;
        }

    if (system.getTypefaceStyles (name).contains ("Regular"))
        return { name, "Regular", baseFontHeight };

    return { name, baseFontHeight, juce::Font::plain };
}

namespace
{
juce::Font withRoundedHeight (const juce::Font& font, float height)
{
    return font.withHeight (std::round (height));
}

/** Serves the widgets that are still about when the application has taken its look away. */
struct StandInLook final : public BaseLookAndFeel, private juce::DeletedAtShutdown
{
    StandInLook() { updateMenuColours(); }
    ~StandInLook() override { clearSingletonInstance(); }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (StandInLook)
};

JUCE_IMPLEMENT_SINGLETON (StandInLook)
} // namespace

BaseLookAndFeel::BaseLookAndFeel()
    : baseFont (chooseBaseFont()),
      boldFont (baseFont.boldened()),
      plainFont (baseFont),
      underlinedFont (baseFont.withStyle (juce::Font::underlined)),
      smallFont (withRoundedHeight (baseFont, baseFontHeight * 2.0f / 3.0f + 1.0f)),
      largeFont (withRoundedHeight (baseFont, baseFontHeight * 1.5f + 2.0f)),
      mediumFont (withRoundedHeight (baseFont, baseFontHeight * 1.25f)),
      mediumBoldFont (mediumFont.boldened()),
      textHeight (juce::roundToInt (baseFont.getHeight() + 0.5f)),
      charWidth (juce::roundToInt (measureLetterWidth (baseFont)))
{
    for (const auto id : clearColourIds)
        setColour (id, juce::Colours::transparentBlack);

    // The text that JUCE sets in its default face then matches ours.
    if (baseFont.getTypefaceName() != juce::Font::getDefaultSansSerifFontName())
        setDefaultSansSerifTypefaceName (baseFont.getTypefaceName());
}

void BaseLookAndFeel::updateMenuColours()
{
    menuColours = { .background = windowBackgroundColour,
                    .highlightedBackground = highlightedBackgroundColour,
                    .outline = outlineColour,
                    .separator = outlineColour,
                    .text = textColour,
                    .highlightedText = textColour,
                    .headerText = textColour };

    registerColours();
}

juce::Colour BaseLookAndFeel::getFaceColour (bool highlighted, bool down) const
{
    if (down)
        return pressedBackgroundColour;

    return highlighted ? highlightedBackgroundColour : listBackgroundColour;
}

juce::Colour BaseLookAndFeel::getEdgeColour (bool enabled, bool focused) const
{
    return focused ? accentColour.withAlpha (0.5f) : thumbColour.withAlpha (enabled ? 0.8f : 0.2f);
}

juce::Colour BaseLookAndFeel::fadedUnless (bool enabled, juce::Colour colour)
{
    return enabled ? colour : colour.withMultipliedAlpha (0.5f);
}

BaseLookAndFeel& currentLookAndFeel()
{
    if (auto* look = dynamic_cast<BaseLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()))
        return *look;

    return *StandInLook::getInstance();
}

int textHeightUnits (float count)
{
    return juce::roundToInt (count * (float) currentLookAndFeel().textHeight);
}

int charWidthUnits (float count)
{
    return juce::roundToInt (count * (float) currentLookAndFeel().charWidth);
}

float measureLetterWidth (const juce::Font& font)
{
    return font.getStringWidthFloat ("W") + 0.5f;
}

} // namespace cmn
