#include "tools/looper/VyrLayerComp.h"

#include "res/Icons.h"
#include "res/Images.h"
#include "tools/looper/VyrLooper.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/SvgIcons.h"
#include "widgets/look/VyrDrawUtils.h"

namespace vyr
{

namespace
{
constexpr cmn::FaderTaper meterTaper { 6.0, -100.0 };
constexpr int popupHoverMilliseconds = 2000;
constexpr float buttonEdge = 0.25f;
constexpr float removeOpacity = 0.5f, toggleOpacity = 0.65f;
constexpr juce::uint32 muteOnColour = 0xFFA8120B, soloOnColour = 0xFF673A9B;

std::unique_ptr<cmn::SvgDrawableButton> makeButton (VyrLayerComp& strip, int iconId, float opacity,
                                                    const juce::String& tooltip)
{
    auto button = std::make_unique<cmn::SvgDrawableButton> (iconId, buttonEdge, juce::DrawableButton::ImageFitted,
                                                            opacity, false);
    button->setWantsKeyboardFocus (false);
    button->addListener (&strip);
    button->setTooltip (tooltip);
    strip.addAndMakeVisible (*button);
    return button;
}

void makeToggle (cmn::SvgDrawableButton& button, juce::uint32 onColour, bool state)
{
    button.setToggledBackgroundColour (juce::Colour (onColour));
    button.setToggleStyle (false);
    button.setToggleState (state, juce::dontSendNotification);
}
} // namespace

VyrLayerComp::VyrLayerComp (VyrLooperEditor& panel, std::shared_ptr<VyrLooperLayer> shownLayer)
    : ownerPanel (panel),
      layer (std::move (shownLayer))
{
    setOpaque (true);

    if (auto svg = cmn::loadSvgResource (res::iconLayer))
        icon = cmn::createRecolouredDrawable (svg.get(), juce::Colour (layer->getColour()));

    levelWatcher = layer->getMeter();

    if (levelWatcher != nullptr)
    {
        if (levelWatcher->getNumChannels() > 0)
        {
            levelMeter = std::make_unique<cmn::GainLevelMeter> (levelWatcher->getNumChannels(),
                                                                juce::Colours::transparentBlack, meterTaper);
            levelMeter->setLevelWatcher (levelWatcher.get());
            levelMeter->setWantsKeyboardFocus (false);
            levelMeter->setShowSlider (true);
            levelMeter->addListener (this);
            levelMeter->setSliderPopupDisplay (true, true, nullptr, popupHoverMilliseconds);
            levelMeter->setGain ((float) layer->getLevel(), juce::dontSendNotification);
            addAndMakeVisible (*levelMeter);
        }

        panKnob = std::make_unique<cmn::PanSlider>();
        panKnob->addListener (this);
        panKnob->customPaint = [] (juce::Graphics& g, juce::Rectangle<float> bounds, const auto&, double proportion,
                                   bool, bool over, bool dragging)
        { VyrDrawUtils::drawResourceImage (res::knobBlack, g, bounds, proportion, over || dragging); };
        panKnob->valueBubble.setDisplay (true, true, nullptr, popupHoverMilliseconds);
        panKnob->setPan (juce::jlimit (-100.0f, 100.0f, (float) layer->getPan() * 100.0f));
        addAndMakeVisible (*panKnob);
    }

    // Clicks leave the toggle states alone: the strip shows what the layer then holds.
    removeButton = makeButton (*this, res::iconRemoveLayer, removeOpacity, "Remove");
    muteButton = makeButton (*this, res::iconMute, toggleOpacity, "Mute");
    soloButton = makeButton (*this, res::iconSolo, toggleOpacity, "Solo");
    makeToggle (*muteButton, muteOnColour, layer->isMuted());
    makeToggle (*soloButton, soloOnColour, layer->isSoloed());
}

VyrLayerComp::~VyrLayerComp()
{
    panKnob.reset();

    if (levelMeter != nullptr)
        levelMeter->setLevelWatcher (nullptr);

    levelMeter.reset();
    levelWatcher.reset();
    soloButton.reset();
    muteButton.reset();
    removeButton.reset();
    icon.reset();
}

//==============================================================================
void VyrLayerComp::resized()
{
    const int w = getWidth();
    const int h1 = getHeight() - std::min (getHeight(), 4);
    const int th = std::min (h1, cmn::textHeightUnits (1.4f));
    headerArea = { 0, 0, w, th };
    int r = h1 - th;

    if (icon != nullptr)
        iconArea = headerArea.removeFromLeft (std::min (headerArea.getWidth(), th));

    const int s2 = std::min (headerArea.getWidth(), th);
    headerArea.removeFromRight (s2);
    removeButton->setBounds (headerArea.getRight() + 4, 4, std::max (0, s2 - 8), std::max (0, th - 8));

    if (levelMeter == nullptr)
        return;

    int knobTop = th + r;
    if (panKnob != nullptr)
    {
        const int ph = std::min (r, panSize);
        knobTop = th + r - ph;
        panKnob->setBounds ((w - panSize) / 2, knobTop, panSize, ph);
        r = r - ph - std::min (r - ph, meterGap);
    }

    const int mw = juce::roundToInt (1.2 * panSize);
    levelMeter->setVisible (w >= 1 && r >= 1);
    levelMeter->setBounds ((w - mw) / 3, th, mw, r);

    // Mute and solo sit on the middle of the gap between the meter and the knob.
    const int s = cmn::textHeightUnits (1.2f), m = s / 2;
    const int meterBottom = th + r;
    const int y = meterBottom + (knobTop - meterBottom) / 2 - m;
    const int aw = std::max (0, w - 2 * m);
    muteButton->setBounds (m, y, std::min (aw, s), s);
    const int ws = std::min (aw - muteButton->getWidth(), s);
    soloButton->setBounds (aw + m - ws, y, ws, s);
}

void VyrLayerComp::paint (juce::Graphics& g)
{
    VyrDrawUtils::drawPanelBackground (g, getLocalBounds().toFloat(), false);

    if (icon != nullptr && ! iconArea.isEmpty())
    {
        const auto inner =
            iconArea.reduced (std::min (3, iconArea.getWidth() / 2), std::min (3, iconArea.getHeight() / 2));
        icon->drawWithin (g, inner.toFloat(),
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 0.65f);
    }

    const auto name = layer->getName();
    if (! headerArea.isEmpty() && name.isNotEmpty())
    {
        const int inset = headerArea.getHeight() / 4;
        const auto text = headerArea.withTrimmedLeft (std::min (inset, headerArea.getWidth()))
                              .withTrimmedRight (std::min (inset, std::max (0, headerArea.getWidth() - inset)));
        g.setColour (juce::Colour (layer->getColour()).withAlpha ((juce::uint8) 0xBF));
        g.setFont (cmn::currentLookAndFeel().boldFont);
        g.drawText (name, text, juce::Justification::centredLeft, true);
    }
}

//==============================================================================
void VyrLayerComp::meterGainChanged (cmn::LevelWatcher::MeterCompBase* meter, float gainDb)
{
    if (meter == levelMeter.get() && (double) gainDb != layer->getLevel())
        layer->setLevel (gainDb);
}

void VyrLayerComp::panSliderValueChanged (cmn::PanSlider* slider, float value)
{
    if (slider == panKnob.get() && slider->isVisible() && (double) value / 100.0 != layer->getPan())
        layer->setPan (value / 100.0);
}

void VyrLayerComp::buttonClicked (juce::Button* button)
{
    if (button == muteButton.get())
    {
        layer->setMute (! muteButton->getToggleState());
        showMuteAndSolo();
    }
    else if (button == soloButton.get())
    {
        layer->setSolo (! soloButton->getToggleState());
        showMuteAndSolo();
    }
    else if (button == removeButton.get())
    {
        // The strip goes with the rebuild that the removal brings, so the removal must not run inside its click.
        juce::MessageManager::callAsync (
            [weak = juce::WeakReference<VyrLayerComp> (this)]
            {
                if (auto* strip = weak.get())
                    strip->layer->getOwner().deleteLayer (strip->layer);
            });
    }
}

void VyrLayerComp::showMuteAndSolo()
{
    muteButton->setToggleState (layer->isMuted(), juce::dontSendNotification);
    soloButton->setToggleState (layer->isSoloed(), juce::dontSendNotification);
}

} // namespace vyr
