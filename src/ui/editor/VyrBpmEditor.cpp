#include "ui/editor/VyrBpmEditor.h"

#include "res/Icons.h"
#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
constexpr float lineScale = 1.7f, descriptionScale = 1.6f, iconOpacity = 0.75f;

int getLineHeight()
{
    return juce::roundToInt (lineScale * (float) cmn::currentLookAndFeel().textHeight);
}

/** The icon and the text of each tempo mode, in the order of their values. */
struct ModeLook
{
    int iconResourceId;
    const char* text;
};

const std::array<ModeLook, 2>& getModeLooks()
{
    static const std::array<ModeLook, 2> looks { { { res::iconSyncWithHost, "Sync with host" },
                                                   { res::iconFixedTempo, "Fixed value" } } };
    return looks;
}
} // namespace

//==============================================================================
juce::MouseCursor VyrBpmEditor::EditableLabel::getMouseCursor()
{
    const auto* parent = getParentComponent();

    if (! isEnabled() || (parent != nullptr && ! parent->isEnabled()))
        return juce::MouseCursor::NormalCursor;

    return VyrPresetInfoEditor::EditableLabel::getMouseCursor();
}

//==============================================================================
VyrBpmEditor::BpmSyncButton::BpmSyncButton()
{
    setWantsKeyboardFocus (false);
    buildButtons();
    resized();
}

void VyrBpmEditor::BpmSyncButton::buildButtons()
{
    constexpr float inset = 0.22f;
    buttons.clear();

    for (const auto& look : getModeLooks())
    {
        auto button = std::make_unique<cmn::SvgDrawableButton> (look.iconResourceId, inset,
                                                                juce::DrawableButton::ImageFitted, iconOpacity, false);
        button->setWantsKeyboardFocus (false);
        button->setTooltip (TRANS (look.text));
        button->addListener (this);
        addChildComponent (*button);
        buttons.push_back (std::move (button));
    }

    setState (state);
}

void VyrBpmEditor::BpmSyncButton::setState (int index)
{
    if (juce::isPositiveAndBelow (state, buttons.size()))
        buttons[(size_t) state]->setVisible (false);

    if (juce::isPositiveAndBelow (index, buttons.size()))
    {
        state = index;
        buttons[(size_t) state]->setVisible (true);
    }
}

void VyrBpmEditor::BpmSyncButton::chooseState (int index)
{
    setState (index);
    repaint();
    sendChangeMessage();
}

void VyrBpmEditor::BpmSyncButton::buttonClicked (juce::Button*)
{
    showStateMenu();
}

void VyrBpmEditor::BpmSyncButton::showStateMenu()
{
    juce::PopupMenu menu;

    for (size_t i = 0; i < buttons.size(); ++i)
        menu.addItem ((int) i + 1, buttons[i]->getTooltip(), true, (int) i == state);

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                        [button = juce::WeakReference<BpmSyncButton> (this)] (int result)
                        {
                            if (button != nullptr && result > 0)
                                button->chooseState (result - 1);
                        });
}

void VyrBpmEditor::BpmSyncButton::resized()
{
    for (auto& button : buttons)
        button->setBounds (getLocalBounds());
}

void VyrBpmEditor::BpmSyncButton::lookAndFeelChanged()
{
    buildButtons();
    resized();
}

//==============================================================================
VyrBpmEditor::VyrBpmEditor (VyrDeviceManager& manager, cmn::TapCounter::Clock clock)
    : VyrBaseEditor (manager),
      tapButton (res::iconTapTempo, 0.15f, juce::DrawableButton::ImageFitted, iconOpacity, false),
      tapCounter (0.0, std::move (clock))
{
    addChildComponent (titleLabel);
    addChildComponent (syncButton);
    addChildComponent (tempoLabel);
    addChildComponent (tapButton);
    setMode (syncWithHost, false);
}

VyrBpmEditor::~VyrBpmEditor()
{
    syncButton.removeChangeListener (this);
}

juce::String VyrBpmEditor::getTitle() const
{
    return TRANS ("Bpm");
}

void VyrBpmEditor::buildControls()
{
    titleLabel.setOpaque (false);
    titleLabel.setText (getTitle() + ":", juce::dontSendNotification);
    titleLabel.setVisible (true);

    syncButton.setVisible (true);
    syncButton.addChangeListener (this);

    tempoLabel.setOpaque (false);
    tempoLabel.setFont (cmn::currentLookAndFeel().baseFont);
    tempoLabel.maximumLength = 3;
    tempoLabel.allowedCharacters = "0123456789";
    tempoLabel.setJustificationType (juce::Justification::centred);
    tempoLabel.setEditable (true, false, false);
    tempoLabel.setVisible (true);
    tempoLabel.addListener (this);

    tapButton.setTooltip (TRANS ("Tap tempo"));
    tapButton.addListener (this);
    tapButton.setVisible (mode != syncWithHost);
    resized();
}

void VyrBpmEditor::setMode (int newMode, bool notify)
{
    if (newMode == mode)
        return;

    mode = newMode;
    syncButton.setState (mode);
    showModeControls();

    if (notify)
        tellListeners();
}

void VyrBpmEditor::showModeControls()
{
    const auto fixed = syncButton.getState() != syncWithHost;
    tapButton.setVisible (fixed);
    tempoLabel.setEnabled (fixed);
    resized();
}

void VyrBpmEditor::setTempo (int newTempo)
{
    if (newTempo == tempo)
        return;

    tempo = std::clamp (newTempo, minTempo, maxTempo);
    tempoLabel.setText (juce::String (tempo), juce::dontSendNotification);
}

void VyrBpmEditor::tellListeners()
{
    notifyChanged();

    if (! isUpdating())
        listeners.call ([this] (Listener& listener) { listener.bpmValuesChanged (mode, tempo); });
}

void VyrBpmEditor::labelTextChanged (juce::Label* label)
{
    if (label == &tempoLabel)
        commitTypedTempo();
}

void VyrBpmEditor::commitTypedTempo()
{
    // Leading digits count, as the field takes nothing else; none reads as 0.
    auto typed = tempoLabel.getText().initialSectionContainingOnly ("0123456789").getIntValue();

    if (typed <= 0)
    {
        typed = tempo;
        tempoLabel.setText (juce::String (tempo), juce::dontSendNotification);
    }
    else if (typed < minTempo || typed > maxTempo)
    {
        typed = std::clamp (typed, minTempo, maxTempo);
        tempoLabel.setText (juce::String (typed), juce::dontSendNotification);
    }

    if (typed == tempo)
        return;

    tempo = typed;
    tellListeners();
}

void VyrBpmEditor::tap()
{
    if (tapCounter.isTimedOut())
        tapCounter.reset (tempo);

    const auto tapped = juce::roundToInt (tapCounter.tap());

    if (tapped < minTempo || tapped == tempo)
        return;

    tempoLabel.setText (juce::String (tapped), juce::dontSendNotification);
    commitTypedTempo();
}

void VyrBpmEditor::buttonClicked (juce::Button* button)
{
    if (button == &tapButton)
        tap();
}

void VyrBpmEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source != &syncButton || syncButton.getState() == mode)
        return;

    mode = syncButton.getState();
    syncButton.setState (mode);
    showModeControls();
    tellListeners();
}

//==============================================================================
int VyrBpmEditor::getPreferredHeight()
{
    const auto line = getLineHeight();
    return line + juce::roundToInt (descriptionScale * (float) line) + 2 * getTitleHeight();
}

int VyrBpmEditor::getPreferredWidth() const
{
    const auto titleWidth =
        (int) std::ceil (cmn::currentLookAndFeel().baseFont.getStringWidthFloat (getTitle() + "WW"));
    return titleWidth + (getLineHeight() * 3) / 2;
}

void VyrBpmEditor::paint (juce::Graphics& g)
{
    paintBackground (g, *this, true);
}

void VyrBpmEditor::lookAndFeelChanged()
{
    for (auto* child : getChildren())
        child->sendLookAndFeelChange();

    resized();
}

void VyrBpmEditor::resized()
{
    const auto g = getTitleHeight();
    const auto line = getLineHeight();
    auto area = juce::Rectangle (2 * g, g, std::max (0, getWidth() - 4 * g), std::max (0, getHeight() - 2 * g));

    auto firstRow = area.removeFromTop (line);
    syncButton.setBounds (firstRow.removeFromRight (line));
    titleLabel.setBounds (firstRow);

    area.removeFromTop (line / 2);
    auto secondRow = area.removeFromTop (line);

    const auto labelWidth = (line * 3) / 2;
    const auto gap = tapButton.isVisible() ? 1 : 0;
    const auto tapWidth = tapButton.isVisible() ? line : 0;
    secondRow.removeFromLeft (std::max (0, (secondRow.getWidth() - labelWidth - gap - tapWidth) / 2));

    tempoLabel.setBounds (secondRow.removeFromLeft (labelWidth));
    secondRow.removeFromLeft (gap);
    tapButton.setBounds (secondRow.removeFromLeft (tapWidth));
}

} // namespace vyr
