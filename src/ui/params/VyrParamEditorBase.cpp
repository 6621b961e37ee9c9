#include "ui/params/VyrParamEditorBase.h"

#include "widgets/ComponentUtils.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/dialogs/HelpCalloutComp.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/VyrDrawUtils.h"

namespace vyr
{

namespace
{
constexpr float linesPerRow = 1.7f;

// In letters "W".
constexpr float nameWidth = 10.0f, valueBoxWidth = 3.33f, valueBoxHeight = 1.7f;

/** In pixels; 0 stands for the base font's. */
float paramFontHeight = 0.0f;

int measureLetters (const juce::Font& font, float count)
{
    return juce::roundToInt (count * cmn::measureLetterWidth (font));
}

bool fitsCell (const juce::Font& font, int width)
{
    const auto boxWidth = std::min (width - cmn::charWidthUnits (2.0f), measureLetters (font, valueBoxWidth));
    return measureLetters (font, nameWidth) <= juce::roundToInt (width / 2.0) && boxWidth <= width / 4;
}

juce::Rectangle<int> centreKnob (juce::Rectangle<int> area)
{
    // The value box takes a larger share beside a small knob.
    constexpr int smallest = 36, largest = 270;
    const auto height = std::clamp (area.getHeight() - cmn::textHeightUnits (linesPerRow) / 6, smallest, largest);
    const auto aspect = juce::jmap<double> (height, smallest, largest, 3.0, 2.5);

    return area.withSizeKeepingCentre (juce::roundToInt (height * aspect), height);
}
} // namespace

VyrParamEditorBase::VyrParamEditorBase (std::shared_ptr<VyrParamInfo> parameter) : param (std::move (parameter))
{
    setOpaque (true);
    nameLabel.setText (param->getName(), juce::dontSendNotification);
    nameLabel.setJustificationType (juce::Justification::left);

    if (param->getName().isNotEmpty())
        addAndMakeVisible (nameLabel);
}

void VyrParamEditorBase::setHost (ParamEditorHost* newHost)
{
    host = newHost;
    updateControllerLed();
}

void VyrParamEditorBase::setParameter (std::shared_ptr<VyrParamInfo> parameter)
{
    // The LED belongs to the old record's effect.
    if (std::exchange (param, std::move (parameter)) != param)
    {
        led.reset();
        automationLed.reset();
        updateControllerLed();
    }

    setIntValue (param->getStep());
    repaint();
}

bool VyrParamEditorBase::isEffectOn() const
{
    const auto effect = param->getOwner();
    return effect != nullptr && effect->isOn();
}

void VyrParamEditorBase::setShowTooltip (bool show, bool force)
{
    if (std::exchange (showTooltip, show) != show || force)
        updateTooltip();
}

void VyrParamEditorBase::setImageStrip (std::unique_ptr<VyrControlImageStrip> newStrip)
{
    strip = std::move (newStrip);
    setOpaque (strip == nullptr);
    resized();
}

void VyrParamEditorBase::updateControllerLed()
{
    const auto update = [this] (std::unique_ptr<ControllerLed>& lamp, AssignmentList list)
    {
        const auto effect = param->getOwner();

        if (host == nullptr || effect == nullptr || ! param->isAssigned (list))
            lamp.reset();
        else if (lamp == nullptr)
            lamp = list == AssignmentList::controller
                       ? host->createControllerLed (effect, effect->getParamPosition (*param))
                       : host->createAutomationLed (effect, effect->getParamPosition (*param));

        if (lamp != nullptr)
        {
            addAndMakeVisible (*lamp);
            lamp->updateState();
        }
    };

    update (led, AssignmentList::controller);
    update (automationLed, AssignmentList::automation);
    placeLeds();
}

//==============================================================================
void VyrParamEditorBase::commitValue()
{
    param->setValue (getIntValue());
    notifyValueChanged();
}

void VyrParamEditorBase::notifyValueChanged()
{
    sendChangeMessage();
    cmn::callListeners (*this, listeners, &Listener::paramValueChanged, std::ref (*this));
}

void VyrParamEditorBase::notifyGestureBegin()
{
    isInGesture = true;
    cmn::callListeners (*this, listeners, &Listener::paramGestureBegin, std::ref (*this));
}

void VyrParamEditorBase::endGesture()
{
    if (std::exchange (isInGesture, false))
        cmn::callListeners (*this, listeners, &Listener::paramGestureEnd, std::ref (*this));
}

juce::String VyrParamEditorBase::getStepName (int step) const
{
    const auto& names = param->getNamedValues();
    const auto found = std::ranges::find (names, step, &VyrParamInfo::NamedValue::step);
    return found != names.end() ? found->label : juce::String();
}

//==============================================================================
void VyrParamEditorBase::initNumControl (VyrParamNumControl& control, int lastStep)
{
    if (const auto effect = param->getOwner())
        control.arcColour = effect->getGroupColour();

    control.bipolar = param->getDisplayOffset() < 0.0;
    control.oneBasedDisplay = param->isNoZero();
    control.setRange (param->getDisplayedNumber (0), param->getDisplayedNumber (lastStep), param->getDisplayStep());
    control.setTextValueSuffix (" " + param->getUnitLabel());
    control.hideTextBoxSuffix();
    control.addListener (this);
    applyNumControlStyle (control);
    addAndMakeVisible (control);
}

int VyrParamEditorBase::toStep (double shownNumber) const
{
    return limitStep (juce::roundToInt ((shownNumber - param->getDisplayOffset()) / param->getDisplayStep()));
}

void VyrParamEditorBase::applyNumControlStyle (VyrParamNumControl& control)
{
    if (strip == nullptr)
    {
        control.paintHook = nullptr;
        control.setPopupDisplayEnabled (false, nullptr);
        control.setTextBoxFont (getParamFont(), valueBoxWidth, valueBoxHeight);
        return;
    }

    control.hideTextBox();
    control.paintHook = [this, &control] (juce::Graphics& g)
    {
        constexpr float opacityWhileHeld = 0.9f;

        if (! hasStripImage())
            return false;

        g.setOpacity (control.isEnabled() && control.isMouseButtonDown() ? opacityWhileHeld : 1.0f);
        strip->drawFrame (g, strip->getFrameIndex (control.getPosition()), control.getLocalBounds().toFloat());
        return true;
    };
}

//==============================================================================
juce::Font VyrParamEditorBase::getParamFont()
{
    const auto& base = cmn::currentLookAndFeel().baseFont;
    return paramFontHeight > 0.0f ? base.withHeight (paramFontHeight) : base;
}

void VyrParamEditorBase::fitParamFont (int editorWidth, int editorHeight)
{
    constexpr int rowsPerEditor = 3;
    const auto& base = cmn::currentLookAndFeel().baseFont;
    const auto width = std::max (editorWidth - 4 * getGap(), 0);
    const auto growth =
        (float) (editorHeight - 2 * getGap()) / (float) (rowsPerEditor * cmn::textHeightUnits (linesPerRow));
    auto height = base.getHeight() * growth;

    while (height > base.getHeight() && ! fitsCell (base.withHeight (height), width))
        height -= 1.0f;

    paramFontHeight = height > base.getHeight() ? height : 0.0f;
}

int VyrParamEditorBase::getGap()
{
    return cmn::textHeightUnits (1.0f / 3.3f);
}

int VyrParamEditorBase::getRowHeight()
{
    return juce::roundToInt ((getParamFont().getHeight() + 0.5f) * linesPerRow);
}

bool VyrParamEditorBase::hasOneRow (juce::Rectangle<int> area)
{
    return area.getHeight() < getGap() + 2 * getRowHeight();
}

int VyrParamEditorBase::getNameTextRight() const
{
    return nameLabel.getX() + getParamFont().boldened().getStringWidth (nameLabel.getText());
}

juce::Rectangle<int> VyrParamEditorBase::getRotaryBounds (juce::Rectangle<int> area) const
{
    const auto knob = centreKnob (area);
    const auto room = std::max (area.getRight() - knob.getRight(), 0);
    const auto boxAndGap = measureLetters (getParamFont(), valueBoxWidth + valueBoxHeight / 2.0f);
    const auto scaleLeft = knob.getX() + std::max (knob.getWidth() - boxAndGap - knob.getHeight(), 0) / 2;

    return knob.translated (std::clamp (getNameTextRight() - scaleLeft, 0, room), 0);
}

juce::Rectangle<int> VyrParamEditorBase::getComboBounds (juce::Rectangle<int> area) const
{
    constexpr int gapAfterName = 8;
    constexpr float widestInLines = 25.0f;
    auto bounds = area.withSizeKeepingCentre (area.getWidth(), getRowHeight());

    if (nameLabel.isVisible() && nameLabel.getBounds().reduced (0, getGap()).intersects (bounds))
        bounds.removeFromLeft (std::max (getNameTextRight() + gapAfterName - bounds.getX(), 0));

    const auto widest = juce::roundToInt ((getParamFont().getHeight() + 0.5f) * widestInLines);
    return bounds.withSizeKeepingCentre (std::min (bounds.getWidth(), widest), bounds.getHeight());
}

juce::Rectangle<int> VyrParamEditorBase::getNameBounds (juce::Rectangle<int> inner) const
{
    // Above the knob or level with it, ending a third of the way along it.
    const auto knob = centreKnob (inner);
    const auto width = measureLetters (getParamFont(), nameWidth);
    const auto y = hasOneRow (inner) ? inner.getCentreY() - getRowHeight() / 2
                                     : std::max (inner.getY(), knob.getY() - getRowHeight());

    return { std::max (inner.getX(), knob.getX() + knob.getWidth() / 3 - width), y, width, getRowHeight() };
}

void VyrParamEditorBase::placeLeds()
{
    constexpr float aspect = 1.25f;
    auto area = getLocalBounds();
    area.removeFromLeft (cmn::charWidthUnits (0.5f));
    area.removeFromBottom (getGap());

    auto row = area.removeFromBottom (cmn::textHeightUnits (1.0f));
    const auto width = juce::roundToInt (aspect * (float) row.getHeight());
    const auto spacing = row.getHeight() / 3;

    for (auto* lamp : { led.get(), automationLed.get() })
    {
        if (lamp == nullptr)
            continue;

        // Where the editor is too narrow for a second lamp beside the first, it stands above, not cut short.
        if (row.getWidth() < width && row.getX() > area.getX())
        {
            area.removeFromBottom (juce::jmin (spacing, area.getHeight()));
            row = area.removeFromBottom (row.getHeight());
        }

        lamp->setBounds (row.removeFromLeft (width));
        lamp->toFront (false);
        row.removeFromLeft (juce::jmin (row.getWidth(), spacing));
    }
}

void VyrParamEditorBase::resized()
{
    // The side margins clear the screws in the corners.
    auto inner = getLocalBounds().reduced (4 * getGap(), getGap());
    const auto nameBounds = strip == nullptr ? getNameBounds (inner) : juce::Rectangle<int>();

    if (nameLabel.isVisible())
    {
        nameLabel.setFont (getParamFont());
        nameLabel.setBounds (nameBounds);

        if (! hasOneRow (inner))
            inner.removeFromTop (cmn::textHeightUnits (linesPerRow) / 4);
    }

    layoutControl (inner, nameBounds);

    placeLeds();
}

//==============================================================================
void VyrParamEditorBase::paint (juce::Graphics& g)
{
    if (strip == nullptr)
        VyrDrawUtils::drawPanelBackground (g, getLocalBounds().toFloat(), true);
}

void VyrParamEditorBase::ParamNameLabel::paint (juce::Graphics& g)
{
    const auto font = getFont().withHeight (std::min (0.85f * (float) getHeight(), getFont().getHeight())).boldened();
    const juce::Rectangle area (getWidth() - 1, getHeight() - 1);

    g.setColour (cmn::currentLookAndFeel().textColour.withMultipliedAlpha (isEnabled() ? 0.75f : 0.25f));
    g.setFont (font);
    g.drawFittedText (getText(), area, getJustificationType(),
                      std::max (1, (int) ((float) area.getHeight() / font.getHeight())), getMinimumHorizontalScale());
}

//==============================================================================
bool VyrParamEditorBase::passOnRightPress (const juce::MouseEvent& event)
{
    auto* editor = event.eventComponent->findParentComponentOfClass<VyrParamEditorBase>();

    if (editor == nullptr || ! event.mods.isRightButtonDown())
        return false;

    editor->mouseDown (event.getEventRelativeTo (editor));
    return true;
}

void VyrParamEditorBase::mouseDown (const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
    {
        if (host != nullptr)
            host->showParamMenu (param);
    }
    else if (nameLabel.getBounds().contains (event.getPosition()) && param->getDescription().isNotEmpty())
    {
        const auto text = "    " + param->getDescription() + "    \r\n";
        cmn::CallOutDialog::launch ({}, std::make_unique<cmn::HelpCalloutComp> (text), getScreenBounds());
    }
}

juce::MouseCursor VyrParamEditorBase::getMouseCursor()
{
    if (nameLabel.getBounds().contains (getMouseXYRelative()))
        return juce::MouseCursor::PointingHandCursor;

    return Component::getMouseCursor();
}

} // namespace vyr
