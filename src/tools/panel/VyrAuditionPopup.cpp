#include "tools/panel/VyrAuditionPopup.h"

#include "base/ResourceImage.h"
#include "res/Icons.h"
#include "res/Images.h"
#include "widgets/ComponentUtils.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/SvgIcons.h"
#include "widgets/look/VyrDrawUtils.h"

namespace vyr
{

namespace
{
constexpr int popupWidth = 340, popupHeight = 200;
constexpr int edge = 10;
constexpr int progressHeight = 6;
constexpr int meterWidth = 10;
constexpr int timerMilliseconds = 100;
constexpr int iconOpacityPercent = 75;
constexpr int spaceKeyCode = 32;

VyrAuditionPopup* currentPopup = nullptr;

struct ControlText
{
    int iconId;
    const char* tooltip;
    const char* caption;
};

const std::array<ControlText, 3>& getControlTexts()
{
    static const std::array<ControlText, 3> texts { {
        { res::iconRecord, "Start audition recording", "Record" },
        { res::iconPlay, "Start audition playback", "Play" },
        { res::iconStop, "Stop audition", "Stop" },
    } };
    return texts;
}
} // namespace

VyrAuditionPopup::VyrAuditionPopup (VyrAudition& audition) : store (audition), levelWatcher (audition.getLevelWatcher())
{
    meter = std::make_unique<cmn::LevelWatcher::MeterComp> (juce::Colour (0xFF040D0F), *levelWatcher);
    meter->setWantsKeyboardFocus (false);
    addAndMakeVisible (*meter);
    addAndMakeVisible (indicator);

    const std::function<void()> actions[] { [this] { store.startRecording(); }, [this] { store.startPlayback(); },
                                            [this] { store.stop(); } };

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const auto& text = getControlTexts()[i];
        buttons[i] = std::make_unique<cmn::SvgDrawableButton> (text.iconId, iconOpacityPercent);
        buttons[i]->setWantsKeyboardFocus (false);
        buttons[i]->setTooltip (TRANS (text.tooltip));
        buttons[i]->onClick = actions[i];
        addAndMakeVisible (*buttons[i]);

        labels[i] = std::make_unique<cmn::AppLabel> (juce::String(), TRANS (text.caption));
        labels[i]->setJustificationType (juce::Justification::centred);
        addAndMakeVisible (*labels[i]);
    }

    lampOff = cmn::loadImageResource (res::effectLedOff);
    lampOn = cmn::loadImageResource (res::effectLedOn);

    store.addChangeListener (this);
    updateState();
    setOpaque (true);
    setWantsKeyboardFocus (true);
    setSize (popupWidth, popupHeight);
}

VyrAuditionPopup::~VyrAuditionPopup()
{
    store.removeChangeListener (this);

    if (store.isRecording())
        store.startPlayback();

    if (currentPopup == this)
        currentPopup = nullptr;

    sendSynchronousChangeMessage();
    meter.reset();
}

VyrAuditionPopup* VyrAuditionPopup::getCurrent() noexcept
{
    return currentPopup;
}

void VyrAuditionPopup::show (VyrAudition& audition, juce::Button* button)
{
    const auto target = button != nullptr ? button->getScreenBounds() : juce::Rectangle<int>();
    auto popup = std::make_unique<VyrAuditionPopup> (audition);
    currentPopup = popup.get();

    if (auto* listener = dynamic_cast<juce::ChangeListener*> (button))
    {
        popup->addChangeListener (listener);
        popup->sendChangeMessage();
    }

    cmn::CallOutDialog::launch (TRANS ("Audition"), std::move (popup), target);
}

juce::Button& VyrAuditionPopup::getButton (int index) const noexcept
{
    return *buttons[(size_t) index];
}

void VyrAuditionPopup::updateState()
{
    if (store.isRecording() || store.isPlaying())
    {
        startTimer (timerMilliseconds);
        statusText = store.isRecording() ? TRANS ("Recording...") : TRANS ("Playing...");
    }
    else
    {
        stopTimer();
        statusText = TRANS ("Stopped...");
        indicator.setSeconds (0);
    }

    repaint();

    const bool running = store.isRecording() || store.isPlaying();
    buttons[play]->setEnabled (store.hasLoop());
    labels[play]->setEnabled (store.hasLoop());
    buttons[stop]->setEnabled (running);
    labels[stop]->setEnabled (running);
}

void VyrAuditionPopup::timerCallback()
{
    if (! indicatorArea.isEmpty())
        repaint (getProgressBar());

    indicator.setSeconds (juce::jmax (0, (int) store.getPositionSeconds()));
}

bool VyrAuditionPopup::keyPressed (const juce::KeyPress& key)
{
    if (key.getKeyCode() != spaceKeyCode && key.getKeyCode() != juce::KeyPress::playKey)
        return false;

    cmn::postTo (*this,
                 [] (VyrAuditionPopup& popup)
                 {
                     if (popup.store.isRecording())
                         popup.store.startPlayback();
                     else
                         popup.store.startRecording();
                 });
    return true;
}

juce::Rectangle<int> VyrAuditionPopup::getProgressBar() const
{
    return { indicatorArea.getX(), indicatorArea.getBottom(), indicatorArea.getWidth(), progressHeight };
}

void VyrAuditionPopup::resized()
{
    const int width = juce::jmax (0, getWidth() - 2 * edge);
    int height = juce::jmax (0, getHeight() - 2 * edge);

    const int top = juce::jmin (height, cmn::textHeightUnits (1.0f));
    const int y0 = edge + top;
    height -= top;

    const int captionHeight = juce::jmin (height, cmn::textHeightUnits (1.7f));
    const int buttonSize = cmn::textHeightUnits (1.8f);
    const int buttonHeight = juce::jmin (height - captionHeight, buttonSize);
    const int displayHeight = height - captionHeight - buttonHeight;
    const int buttonY = y0 + displayHeight, captionY = buttonY + buttonHeight;

    const int gap = (width - 3 * buttonSize) / 4;
    const auto& font = cmn::currentLookAndFeel().baseFont;

    for (size_t i = 0; i < buttons.size(); ++i)
    {
        const int x = edge + gap + (int) i * (buttonSize + gap);
        buttons[i]->setBounds (x, buttonY, juce::jmax (0, juce::jmin (buttonSize, edge + width - x)), buttonHeight);

        const int captionWidth =
            (int) std::ceil (font.getStringWidthFloat (labels[i]->getText())) + cmn::currentLookAndFeel().charWidth;
        labels[i]->setBounds (buttons[i]->getBounds().getCentreX() - captionWidth / 2, captionY, captionWidth,
                              captionHeight);
    }

    const int margin = (cmn::textHeightUnits (1.7f) + edge) / 2;
    const juce::Rectangle<int> offered (edge, y0 + margin, width, juce::jmax (0, displayHeight - 2 * margin));
    const auto area = indicator.getDigitsArea (offered);
    indicatorArea = area.isEmpty() ? area : area.withCentre (offered.getCentre());
    indicator.setBounds (indicatorArea);

    if (! indicatorArea.isEmpty())
    {
        const int statusTop = indicatorArea.getY() - cmn::textHeightUnits (1.25f);
        meter->setBounds (indicatorArea.getRight() + 2, statusTop, meterWidth,
                          indicatorArea.getBottom() + progressHeight - statusTop);
    }
}

void VyrAuditionPopup::paint (juce::Graphics& g)
{
    g.fillAll (cmn::currentLookAndFeel().windowBackgroundColour);
    VyrDrawUtils::drawPanelBackground (g, getLocalBounds().toFloat(), true);

    if (indicatorArea.isEmpty())
        return;

    const auto statusHeight = cmn::textHeightUnits (1.25f);
    if (statusHeight > 0)
    {
        const juce::Rectangle<int> band (indicatorArea.getX(), indicatorArea.getY() - statusHeight,
                                         indicatorArea.getWidth(), statusHeight);
        g.setColour (indicator.getBackgroundColour());
        g.fillRect (band);
        g.setColour (indicator.getDigitsColour());
        g.setFont (cmn::currentLookAndFeel().baseFont);
        g.drawText (statusText, band, juce::Justification::centred, false);
    }

    const auto bar = getProgressBar();
    g.setColour (indicator.getBackgroundColour());
    g.fillRect (bar);

    if (const auto length = store.getLengthSeconds(); length > 0.0 && store.isPlaying())
    {
        g.setColour (indicator.getDigitsColour());
        g.fillRect (bar.withWidth ((int) (bar.getWidth() * store.getPositionSeconds() / length)));
    }

    const int lampSize = cmn::textHeightUnits (0.8f);
    const juce::Rectangle<int> lamp (bar.getCentreX() - lampSize / 2, bar.getBottom(), lampSize, lampSize);
    g.drawImage (store.isRecording() ? lampOn : lampOff, lamp.toFloat());
}

//==============================================================================
VyrAuditionButton::VyrAuditionButton (VyrAudition& audition)
    : juce::DrawableButton ("audition", juce::DrawableButton::ImageFitted),
      store (audition)
{
    setTooltip (TRANS ("Use the Audition function to tune an effect chain without having to play your guitar"));
    setOpaque (false);
    setImage (res::iconAudition);
    store.addChangeListener (this);
}

VyrAuditionButton::~VyrAuditionButton()
{
    store.removeChangeListener (this);
}

void VyrAuditionButton::setImage (int resourceId)
{
    imageId = resourceId;
    const auto alpha = imageOpacity <= 0.0f ? 0.0f : juce::jmin (1.0f, imageOpacity);
    const auto svg = cmn::loadSvgResource (resourceId);

    if (svg == nullptr)
    {
        setImages (nullptr);
        return;
    }

    const auto& look = cmn::currentLookAndFeel();
    const auto normal = cmn::createRecolouredDrawable (svg.get(), look.textColour.withMultipliedAlpha (alpha));
    const auto on = cmn::createRecolouredDrawable (svg.get(), look.accentColour.withMultipliedAlpha (alpha));
    setImages (normal.get(), nullptr, nullptr, nullptr, on.get());
}

void VyrAuditionButton::lookAndFeelChanged()
{
    setImage (imageId);
    juce::DrawableButton::lookAndFeelChanged();
}

juce::Rectangle<float> VyrAuditionButton::getImageBounds() const
{
    return getLocalBounds().toFloat().reduced ((float) getWidth() * 0.1f, (float) getHeight() * 0.1f);
}

void VyrAuditionButton::changeListenerCallback (juce::ChangeBroadcaster*)
{
    setToggleState (VyrAuditionPopup::getCurrent() != nullptr || store.isPlaying(), juce::dontSendNotification);
}

void VyrAuditionButton::clicked()
{
    setState (juce::Button::buttonNormal);
    repaint();

    cmn::postTo (*this,
                 [] (VyrAuditionButton& button)
                 {
                     if (button.store.isPlaying())
                         button.store.stop();
                     else
                         VyrAuditionPopup::show (button.store, &button);
                 });
}

} // namespace vyr
