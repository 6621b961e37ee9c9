#include "ui/editor/PresetPageParts.h"

#include "app/AppBase.h"
#include "app/OnlineUtils.h"
#include "base/AppServices.h"
#include "base/Deliverable.h"
#include "base/ResourceImage.h"
#include "base/VyrCommands.h"
#include "res/Images.h"
#include "ui/chain/EffectTile.h"
#include "ui/editor/VyrEditorManager.h"
#include "ui/editor/VyrEffectOnOffButton.h"
#include "widgets/dialogs/ModalDialog.h"

namespace vyr
{

namespace presetpage
{
int getGap()
{
    return juce::roundToInt (cmn::currentLookAndFeel().textHeight / 3.3);
}

void paintPanel (juce::Graphics& g, juce::Rectangle<int> area)
{
    const auto& look = cmn::currentLookAndFeel();
    g.setColour (look.controlBackgroundColour);
    g.fillRoundedRectangle (area.toFloat(), 4.0f);
    g.setColour (look.outlineColour);
    g.drawRoundedRectangle (area.toFloat().reduced (0.5f), 4.0f, 1.0f);
}

std::vector<juce::Rectangle<int>> layoutEditorGrid (juce::Rectangle<int> area, int count, int gap)
{
    std::vector<juce::Rectangle<int>> cells;

    if (count <= 0)
        return cells;

    constexpr int columns = 3;
    const auto rows = (count + columns - 1) / columns;
    const auto w = area.getWidth(), h = area.getHeight();
    const auto cellWidth = (w - 4 * gap) / columns;
    // Up to three rows keep the height of three, so that few editors do not stretch over the whole area.
    const auto cellHeight = std::min ((h - 4 * gap) / 3, (h - gap * (rows + 1)) / rows);

    for (int row = 1, done = 0; done < count; ++row)
    {
        const auto inRow = std::min (columns, count - done);
        const auto spacing = (w - inRow * cellWidth) / (inRow + 1);

        for (int j = 0; j < inRow; ++j, ++done)
            cells.emplace_back (area.getX() + (j + 1) * spacing + j * cellWidth,
                                area.getY() + row * gap + (row - 1) * cellHeight, cellWidth, cellHeight);
    }

    return cells;
}
double toDb (double gain)
{
    return juce::Decibels::gainToDecibels (gain, meterMinDb);
}

float toGain (float gainDb)
{
    return gainDb <= meterMinDb ? 0.0f : std::pow (10.0f, gainDb / 20.0f);
}

bool readBoolSetting (const char* key, bool fallback)
{
    auto* services = cmn::AppServices::peekInstance();
    return services != nullptr ? services->getSettings().getBoolValue (key, fallback) : fallback;
}
} // namespace presetpage

namespace
{
void closeDialog (juce::Component& content)
{
    if (auto* dialog = content.findParentComponentOfClass<cmn::ModalDialog>())
        dialog->dismissAsync();
}

enum ParamMenuItem
{
    resetItem = 1,
    assignItem = 2
};
} // namespace

//==============================================================================
VyrPresetEffectsEditor::ParamsPanel::ParamsPanel (VyrPresetEffectsEditor& page)
    : owner (page),
      plate (cmn::loadImageResource (res::parametersPlate)),
      screw (cmn::loadImageResource (res::plateScrew))
{
}

void VyrPresetEffectsEditor::ParamsPanel::resized()
{
    owner.layoutParamsArea (getLocalBounds());
    owner.listeners.call ([this] (Listener& l) { l.paramsAreaChanged (getLocalBounds()); });
}

void VyrPresetEffectsEditor::ParamsPanel::paint (juce::Graphics& g)
{
    if (getWidth() <= 0 || getHeight() <= 0)
        return;

    if (plate.isValid())
        g.drawImage (plate, getLocalBounds().toFloat());
    else
        presetpage::paintPanel (g, getLocalBounds());

    // A screw in each corner of the plate.
    if (screw.isValid())
    {
        const auto side = (float) std::min (screw.getWidth() / 2, std::max (8, presetpage::getGap() * 3));
        const auto inset = side * 0.6f;

        for (const auto corner : { juce::Point (inset, inset), juce::Point ((float) getWidth() - inset, inset),
                                   juce::Point (inset, (float) getHeight() - inset),
                                   juce::Point ((float) getWidth() - inset, (float) getHeight() - inset) })
            g.drawImage (screw, juce::Rectangle (side, side).withCentre (corner));
    }

    if (const auto& effect = owner.selectedEffect; ! tile.isEmpty() && effect != nullptr)
    {
        const auto active = ! effect->isSwitchable() || effect->isOn();
        drawEffectTileBackground (g, tile.toFloat(), *effect, active);

        if (picture.isValid())
            drawEffectTileImage (g, tile.toFloat(), *effect, picture, active);
    }
}

void VyrPresetEffectsEditor::ParamsPanel::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isPopupMenu())
        return (void) cmn::postCommandAsync (commands::selectedEffectOptions);

    if (const auto& effect = owner.selectedEffect;
        tile.contains (e.getPosition()) && effect != nullptr && effect->isSwitchable())
        juce::MessageManager::callAsync (
            [panel = juce::Component::SafePointer (this)]
            {
                if (panel != nullptr)
                    panel->owner.onOffButton->flipByUser();
            });
}

//==============================================================================
void VyrPresetEffectsEditor::layoutParamsArea (juce::Rectangle<int> area)
{
    const auto textHeight = cmn::currentLookAndFeel().textHeight;
    const auto g = presetpage::getGap();
    area.removeFromTop (std::min (g, area.getHeight()));

    if (graphicPanel != nullptr)
    {
        paramsPanel->setTile ({});
        auto picture = graphicPanel->getPictureBounds();

        if (picture.isEmpty())
            picture = { 100, 100 };

        graphicPanel->setBounds (juce::RectanglePlacement (juce::RectanglePlacement::centred)
                                     .appliedTo (picture.toFloat(), area.toFloat())
                                     .getSmallestIntegerContainer()
                                     .getIntersection (area));
        return;
    }

    const auto rowHeight = juce::roundToInt (1.7 * textHeight);
    auto band = area.removeFromTop (std::min (area.getHeight(), juce::roundToInt (1.2 * rowHeight)));
    band =
        band.withTrimmedLeft (std::min (2 * g, band.getWidth())).withTrimmedRight (std::min (2 * g, band.getWidth()));
    band.removeFromLeft (std::min (2 * g, band.getWidth()));

    const auto b = band.getHeight();
    paramsPanel->setTile (band.removeFromLeft (std::min (band.getWidth(), juce::roundToInt (1.7 * b))));
    band.removeFromLeft (std::min (2 * g, band.getWidth()));
    onOffButton->setBounds (band.removeFromLeft (std::min (band.getWidth(), juce::roundToInt (4.0 * textHeight)))
                                .withHeight (juce::roundToInt (1.5 * b)));
    band.removeFromLeft (std::min (g, band.getWidth()));

    contextMenuButton.setBounds (band.removeFromRight (std::min (rowHeight, band.getWidth())).withHeight (rowHeight));
    band.removeFromRight (std::min (g, band.getWidth()));
    midiAutoAssignButton->setBounds (
        band.removeFromRight (std::min (midiAutoAssignButton->getPreferredWidth(), band.getWidth()))
            .withHeight (rowHeight));
    band.removeFromRight (std::min (2 * g, band.getWidth()));
    effectTitle.setBounds (band.withHeight (2 * rowHeight));

    area.removeFromTop (std::min (g, area.getHeight()));
    std::vector<VyrParamEditorBase*> shown;

    for (const auto& editor : editors)
        if (editor->isVisible())
            shown.push_back (editor.get());

    const auto cells = presetpage::layoutEditorGrid (area, (int) shown.size(), g);

    if (! cells.empty())
        VyrParamEditorBase::fitParamFont (cells.front().getWidth(), cells.front().getHeight());

    for (size_t i = 0; i < cells.size(); ++i)
        shown[i]->setBounds (cells[i]);
}

//==============================================================================
void VyrPresetEffectsEditor::showParamMenu (std::shared_ptr<VyrParamInfo> param)
{
    juce::PopupMenu menu;
    const auto canAssign = param == nullptr || (param->isAssignable() && param->getData() == nullptr);

    if (midiAutoAssignButton != nullptr && canAssign)
        menu.addItem (assignItem, midiAutoAssignButton->getTooltip() + "...");

    if (param != nullptr && param->getData() == nullptr && param->getStep() != param->getDefault())
        menu.addItem (resetItem, TRANS ("Reset to default value"));

    if (menu.getNumItems() == 0)
        return;

    const auto mouse = juce::Desktop::getMousePosition();
    menu.setLookAndFeel (&juce::LookAndFeel::getDefaultLookAndFeel());
    menu.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ mouse.x, mouse.y, 1, 1 }),
                        [page = juce::Component::SafePointer (this), param] (int result)
                        {
                            if (page == nullptr)
                                return;

                            if (result == assignItem)
                                page->showControllerAssignment (param);
                            else if (result == resetItem)
                                page->resetParamToDefault (param);
                        });
}

void VyrPresetEffectsEditor::resetParamToDefault (const std::shared_ptr<VyrParamInfo>& param)
{
    for (const auto& editor : editors)
    {
        if (editor->getParameter() == param)
        {
            editor->setIntValue (param->getDefault());
            paramValueChanged (*editor);
            return;
        }
    }
}

void VyrPresetEffectsEditor::showControllerAssignment (std::shared_ptr<VyrParamInfo> param)
{
    const auto preset = makePresetFromChain();

    if (preset == nullptr)
        return;

    const auto effect = preset->getSelection();
    auto position = -1;

    if (param != nullptr)
    {
        // Rows are named by the parameter's place in its effect, which a graphic panel's editors need not follow.
        const auto shown = std::ranges::find (editors, param, &VyrParamEditorBase::getParameter) != editors.end();
        const auto inPreset = effect >= 0 && effect < (int) preset->getEffects().getItems (true).size();
        const auto place = selectedEffect != nullptr ? selectedEffect->getParamPosition (*param) : -1;
        position = shown && inPreset && place >= 0 ? place : -2;
    }

    if (auto* view = findParentComponentOfClass<VyrEditorManager>())
        view->showControllerAssignment (preset, effect, position);
}

//==============================================================================
VyrPresetEffectsEditor::MidiAutoAssignButton::MidiAutoAssignButton (VyrPresetEffectsEditor&)
{
    setWantsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // The plug-in's panel also binds host automation knobs.
    setButtonText (cmn::linkedDeliverable.isPlugIn ? TRANS ("MIDI") + "/" + TRANS ("Auto") : TRANS ("MIDI"));
    setTooltip (TRANS ("Controller") + " " + TRANS ("assign"));

    if (auto* app = cmn::AppBase::peekInstance())
        setTooltip (app->getCommandManager().getNameOfCommand (commands::controllerAssign));

    onClick = [this]
    {
        setState (juce::Button::buttonNormal);
        cmn::postCommandAsync (commands::controllerAssign);
    };
}

int VyrPresetEffectsEditor::MidiAutoAssignButton::getPreferredWidth() const
{
    const auto& look = cmn::currentLookAndFeel();
    return (int) std::ceil (look.baseFont.getStringWidthFloat (getButtonText())) + cmn::charWidthUnits (2);
}

void VyrPresetEffectsEditor::MidiAutoAssignButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    auto& look = cmn::currentLookAndFeel();
    look.drawToggleButton (g, *this, false, highlighted, down, juce::Colours::transparentBlack);
    g.setColour (look.outlineColour);
    g.drawRect (getLocalBounds());
    g.setColour (look.textColour);
    g.setFont (look.baseFont);
    g.drawFittedText (getButtonText(), getLocalBounds().reduced (1), juce::Justification::centred, 1);
}

//==============================================================================
VyrPresetEffectsEditor::ConnectAudioInterfaceWarning::ConnectAudioInterfaceWarning()
    : body (24, 6, 200, 4 * cmn::currentLookAndFeel().textHeight)
{
    setSize (body.getRight() + 12, body.getBottom() + 12);
    setOpaque (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void VyrPresetEffectsEditor::ConnectAudioInterfaceWarning::resized()
{
    repaint();
    shadow = {};
    bubble.clear();
    bubble.addBubble (body.toFloat().expanded (4.5f), getLocalBounds().toFloat(), { 0.0f, 21.15f }, 9.0f, 9.0f);
}

bool VyrPresetEffectsEditor::ConnectAudioInterfaceWarning::hitTest (int x, int y)
{
    return bubble.contains ((float) x, (float) y, 1.0f);
}

void VyrPresetEffectsEditor::ConnectAudioInterfaceWarning::paint (juce::Graphics& g)
{
    if (! shadow.isValid() && getWidth() > 0 && getHeight() > 0)
    {
        shadow = juce::Image (juce::Image::ARGB, getWidth(), getHeight(), true);
        juce::Graphics into (shadow);
        juce::DropShadow (juce::Colours::black, 8, { 5, 5 }).drawForPath (into, bubble);
    }

    if (shadow.isValid())
        g.drawImageAt (shadow, 0, 0);

    const auto& look = cmn::currentLookAndFeel();
    const juce::Colour warningColour (0xffcd853f);
    g.setColour (look.windowBackgroundColour);
    g.fillPath (bubble);
    g.setColour (warningColour);
    g.setFont (look.baseFont.withHeight (look.baseFont.getHeight() * 1.2f));
    g.drawFittedText (text, body, juce::Justification::centred, 2, 1.0f);
    g.strokePath (bubble, juce::PathStrokeType (3.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void VyrPresetEffectsEditor::ConnectAudioInterfaceWarning::mouseDown (const juce::MouseEvent&)
{
    if (auto* app = cmn::AppBase::peekInstance())
        app->showFullClientDialog ("About Audio Interface", std::make_unique<AboutAudioInterfaceMessage>(), true, true,
                                   0.25f);
}

//==============================================================================
VyrPresetEffectsEditor::AboutAudioInterfaceMessage::AboutAudioInterfaceMessage()
    : learnMoreButton ("Learn more..."),
      setupButton (TRANS ("Audio I/O setup..."))
{
    const auto& font = cmn::currentLookAndFeel().baseFont;
    buttonWidth = juce::roundToInt (1.5
                                    * std::max (std::ceil (font.getStringWidthFloat (setupButton.getButtonText())),
                                                std::ceil (font.getStringWidthFloat ("Learn more..."))));

    for (auto* button : { &learnMoreButton, &setupButton })
    {
        button->setTooltip ({});
        button->setWantsKeyboardFocus (false);
        addAndMakeVisible (*button);
    }

    learnMoreButton.onClick = [this]
    {
        closeDialog (*this);
        cmn::OnlineUtils::openSitePage (learnMorePath, TRANS ("The page about audio interfaces"));
    };

    setupButton.onClick = [this]
    {
        closeDialog (*this);
        cmn::postCommandAsync (commands::audioDevices);
    };

    auto width = juce::roundToInt (2.7 * buttonWidth);
    auto height = juce::roundToInt (0.4 * width);

    if (auto* app = cmn::AppBase::peekInstance())
        if (auto* main = app->getMainWindow())
        {
            width = std::min (width, main->getWidth());
            height = std::min (height, main->getHeight() - cmn::textHeightUnits (3));
        }

    setSize (width, height);
}

juce::String VyrPresetEffectsEditor::AboutAudioInterfaceMessage::getExplanation()
{
    return TRANS ("Audio interface is the hardware that connects your guitar to your _TBL_computer.")
        .replace ("_TBL_", {});
}

void VyrPresetEffectsEditor::AboutAudioInterfaceMessage::resized()
{
    auto inner = getLocalBounds().reduced (cmn::charWidthUnits (0.5f), cmn::textHeightUnits (0.5f));
    const auto rowHeight = juce::roundToInt (1.8 * cmn::currentLookAndFeel().textHeight);
    auto row = inner.removeFromBottom (std::min (rowHeight, inner.getHeight()));
    inner.removeFromBottom (std::min (rowHeight, inner.getHeight()));
    textArea = inner;

    const auto gap = (row.getWidth() - 2 * buttonWidth) / 3;
    row.removeFromLeft (std::max (0, gap));
    learnMoreButton.setBounds (row.removeFromLeft (std::min (buttonWidth, row.getWidth())));
    row.removeFromLeft (std::max (0, std::min (gap, row.getWidth())));
    setupButton.setBounds (row.removeFromLeft (std::min (buttonWidth, row.getWidth())));
}

void VyrPresetEffectsEditor::AboutAudioInterfaceMessage::paint (juce::Graphics& g)
{
    const auto& look = cmn::currentLookAndFeel();
    g.setColour (look.textColour);
    g.setFont (look.baseFont);
    g.drawFittedText (getExplanation(), textArea, juce::Justification::centred, 3, 1.0f);
}

//==============================================================================
bool VyrPresetEffectsEditor::isAudioInterfaceNoticeShown() const
{
    return audioInterfaceWarning != nullptr && audioInterfaceWarning->isVisible();
}

void VyrPresetEffectsEditor::checkAudioInterface()
{
    if (transport == nullptr || audioInterfaceWarning == nullptr)
        return;

    const auto show = checkAudioInterfaceSetting && ! transport->hasAudioInterface();
    audioInterfaceWarning->setVisible (show);
    audioInterfaceWarning->toFront (show);
    if (auto* control = transport->getControl())
        control->setOutputOff (show, true);
}

} // namespace vyr
