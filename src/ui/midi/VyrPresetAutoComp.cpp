#include "ui/midi/VyrPresetAutoComp.h"

#include "app/AppBase.h"
#include "base/AlertBoxes.h"
#include "base/VyrCommands.h"
#include "res/Icons.h"
#include "ui/editor/VyrEditorManager.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/dialogs/ModalDialogs.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{
namespace
{
constexpr int iconOpacityPercent = 75;
constexpr float headerUnits = 1.7f, buttonUnits = 1.8f, heightUnits = 26.0f;
constexpr float widthUnits = 38.0f, widthWithKnobsUnits = 46.0f;
constexpr float nameColumnUnits = 15.0f, headerGapUnits = 0.6f, headerDarkening = 0.7692308f;

juce::Colour darkened (juce::Colour colour)
{
    const auto scale = [] (juce::uint8 value) { return (juce::uint8) ((float) value * headerDarkening); };
    return juce::Colour (scale (colour.getRed()), scale (colour.getGreen()), scale (colour.getBlue()),
                         colour.getAlpha());
}
} // namespace

void showPresetAutoComp (VyrEditorManager& owner, std::shared_ptr<VyrPresetData> copy, int effectIndex, int paramIndex,
                         std::vector<AssignmentList> columns)
{
    auto* app = cmn::AppBase::peekInstance();
    const auto title = app != nullptr ? app->getCommandName (commands::controllerAssign) : juce::String();
    cmn::CallOutDialog::launch (
        title,
        std::make_unique<VyrPresetAutoComp> (owner, std::move (copy), effectIndex, paramIndex, std::move (columns)),
        {});
}

std::vector<VyrPresetAutoComp::SnapshotEntry> VyrPresetAutoComp::takeSnapshot (const VyrPresetData* preset)
{
    std::vector<SnapshotEntry> entries;

    if (preset == nullptr)
        return entries;

    const auto effects = preset->getEffects().getItems (true);

    for (size_t i = 0; i < effects.size(); ++i)
        for (const auto list : { AssignmentList::automation, AssignmentList::controller })
            for (const auto& entry : effects[i]->getAssignments (list).getAll())
                entries.push_back ({ (int) i, list, entry });

    return entries;
}

VyrPresetAutoComp::VyrPresetAutoComp (VyrEditorManager& ownerView, std::shared_ptr<VyrPresetData> copy, int effectIndex,
                                      int paramIndex, std::vector<AssignmentList> columns)
    : owner (ownerView),
      preset (std::move (copy)),
      openedCell (owner.getDeviceManager().getCurrentPresetIndex()),
      snapshot (takeSnapshot (preset.get()))
{
    const bool hasKnobs = std::ranges::find (columns, AssignmentList::automation) != columns.end();
    tree = std::make_unique<VyrEffectsTree> (&owner, preset, effectIndex, paramIndex, std::move (columns));
    addAndMakeVisible (*tree);

    const auto makeButton = [this] (int icon, const juce::String& tooltip)
    {
        auto button = std::make_unique<cmn::SvgDrawableButton> (icon, iconOpacityPercent);
        button->setWantsKeyboardFocus (false);
        button->setMouseCursor (juce::MouseCursor::PointingHandCursor);
        button->setTooltip (tooltip);
        addAndMakeVisible (*button);
        return button;
    };

    configureButton = makeButton (res::iconConfigureControllers, TRANS ("Configure controllers"));
    configureButton->onClick = [this]
    {
        cmn::closeModalDialogs (this, 0);
        juce::MessageManager::callAsync (
            []
            {
                if (auto* app = cmn::AppBase::peekInstance())
                    app->invokeCommand (commands::midiOptions, true);
            });
    };

    clearButton = makeButton (res::iconClear, TRANS ("Clear controller assignments"));
    clearButton->onClick = [this] { askToClearAssignments (true); };

    if (hasKnobs)
    {
        clearKnobsButton = makeButton (res::iconClear, TRANS ("Clear automation assignments"));
        clearKnobsButton->onClick = [this] { askToClearAssignments (false); };
    }

    okButton = std::make_unique<juce::TextButton> (TRANS ("OK"));
    okButton->setWantsKeyboardFocus (false);
    okButton->onClick = [this] { cmn::closeModalDialogs (this, 0); };
    addAndMakeVisible (*okButton);

    setOpaque (false);
    auto width = cmn::charWidthUnits (hasKnobs ? widthWithKnobsUnits : widthUnits),
         height = cmn::textHeightUnits (heightUnits);

    if (auto* services = cmn::AppServices::peekInstance();
        services != nullptr && services->getMainComponent() != nullptr)
    {
        width = juce::jmin (width, services->getMainComponent()->getWidth());
        height = juce::jmin (height, services->getMainComponent()->getHeight());
    }

    setSize (width, height);
}

VyrPresetAutoComp::~VyrPresetAutoComp()
{
    tree.reset();

    if (takeSnapshot (preset.get()) == snapshot)
        return;

    juce::Timer::callAfterDelay (applyDelay, [view = juce::Component::SafePointer (&owner), copy = preset,
                                              cell = openedCell] { applyPresetCopy (view, copy, cell); });
}

void VyrPresetAutoComp::applyPresetCopy (juce::Component::SafePointer<VyrEditorManager> view,
                                         std::shared_ptr<VyrPresetData> copy, int cell)
{
    // A MIDI command may have changed the cell meanwhile: the copy belongs to the one it was opened on. The online
    // browser plays its own presets through the edit slot, which the copy must not overwrite.
    if (view == nullptr || copy == nullptr || view->getDeviceManager().getCurrentPresetIndex() != cell
        || view->getEditorMode() != 0)
        return;

    view->applyPresetDataToCurrentCell (copy);
}

void VyrPresetAutoComp::askToClearAssignments (bool controllers)
{
    auto* pressed = controllers || clearKnobsButton == nullptr ? clearButton.get() : clearKnobsButton.get();
    cmn::showAlertAsync (juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::QuestionIcon)
                             .withTitle (pressed->getTooltip())
                             .withMessage (TRANS ("Are you sure you want to clear all assignemets?"))
                             .withButton (TRANS ("Clear"))
                             .withButton (TRANS ("Cancel"))
                             .withAssociatedComponent (this),
                         [safe = juce::Component::SafePointer (this), controllers] (int result)
                         {
                             if (result != 0 && safe != nullptr && safe->tree != nullptr
                                 && safe->tree->getPreset() != nullptr)
                                 safe->tree->clearAssignments (controllers);
                         });
}

void VyrPresetAutoComp::resized()
{
    auto& look = cmn::currentLookAndFeel();
    const auto w = getWidth(), fullHeight = getHeight();
    headerHeight = cmn::textHeightUnits (headerUnits);
    const auto m = cmn::textHeightUnits (buttonUnits) / 4;
    auto h = fullHeight;

    h -= juce::jmin (h, m);
    const auto b = cmn::textHeightUnits (buttonUnits);
    const auto okWidth =
        cmn::charWidthUnits (4.0f) + (int) std::ceil (look.baseFont.getStringWidthFloat (okButton->getButtonText()));
    const auto f = juce::jmin (h, b);
    h -= f;
    okButton->setBounds ((w - okWidth) / 2, h + (f - b) / 2, okWidth, b);
    h -= juce::jmin (h, m);

    tree->nameColumnWidth = cmn::charWidthUnits (nameColumnUnits);
    const auto rest = w - cmn::charWidthUnits (nameColumnUnits) - look.getDefaultScrollbarWidth();
    tree->controllerColumnWidth = clearKnobsButton != nullptr ? rest / 2 : rest;
    const auto x0 = juce::jmin (w, m), y0 = juce::jmin (h, headerHeight);
    tree->setBounds (x0, y0, w - x0, h - y0);
    tree->scrollToShowSelection();

    // The tree sizes its rows' area only once it is on the screen.
    juce::MessageManager::callAsync (
        [safe = juce::Component::SafePointer (this)]
        {
            if (safe != nullptr && safe->tree != nullptr)
                safe->tree->scrollToShowSelection();
        });

    const auto s = juce::jmax (0, juce::jmin (fullHeight, headerHeight) - 4);
    const auto o = juce::jmin (w, tree->nameColumnWidth);
    auto u = juce::jmin (w - o, tree->controllerColumnWidth);
    u -= juce::jmin (u, 2);
    const auto w1 = juce::jmin (u, s);
    clearButton->setBounds (o + u - w1, 2, w1, s);
    u -= w1;
    u -= juce::jmin (u, clearKnobsButton != nullptr ? s / 4 : s / 2);
    const auto w2 = juce::jmin (u, s);
    configureButton->setBounds (o + u - w2, 2, w2, s);

    if (clearKnobsButton != nullptr)
    {
        const auto w3 = w - o - juce::jmin (w - o, tree->controllerColumnWidth);
        const auto k = juce::jmin (w3 - juce::jmin (w3, 2), s);
        clearKnobsButton->setBounds (w - 2 - k, 2, k, s);
    }
}

void VyrPresetAutoComp::paint (juce::Graphics& g)
{
    if (tree == nullptr)
        return;

    auto& look = cmn::currentLookAndFeel();
    const auto background = look.findColour (juce::ListBox::backgroundColourId);
    const auto headerArea = juce::Rectangle<int> (0, 0, getWidth(), juce::jmin (getHeight(), headerHeight));

    g.setColour (background);
    g.fillRect (0, headerHeight, tree->getX(), tree->getHeight());
    g.setColour (darkened (background));
    g.fillRect (headerArea);

    const auto gap = cmn::charWidthUnits (headerGapUnits);
    const auto n = juce::jmin (getWidth(), tree->nameColumnWidth);
    g.setFont (look.baseFont);
    g.setColour (look.textColour);
    g.drawFittedText (TRANS ("Effects"), gap, 0, juce::jmax (0, n - 2 * gap), headerArea.getHeight(),
                      juce::Justification::centredLeft, 1);
    const auto c = juce::jmin (getWidth() - n, tree->controllerColumnWidth);
    g.drawFittedText (TRANS ("Controller"), n + gap, 0, juce::jmax (0, c - 2 * gap), headerArea.getHeight(),
                      juce::Justification::centredLeft, 1);

    if (const auto k = getWidth() - n - c; clearKnobsButton != nullptr && k > 0)
        g.drawFittedText (TRANS ("Automation"), n + c + gap, 0, juce::jmax (0, k - 2 * gap), headerArea.getHeight(),
                          juce::Justification::centredLeft, 1);
}

void VyrPresetAutoComp::paintOverChildren (juce::Graphics& g)
{
    if (tree == nullptr)
        return;

    g.setColour (cmn::currentLookAndFeel().outlineColour);
    g.fillRect (0, headerHeight - 1, getWidth(), 1);
    const auto c = tree->getHeight() + headerHeight;
    g.fillRect (0, c - 1, getWidth(), juce::jmin (c, 1));

    const auto n = juce::jmin (getWidth(), tree->nameColumnWidth);

    if (tree->nameColumnWidth >= 1)
        g.fillRect (n - 1, 0, 1, c - 1);

    if (clearKnobsButton != nullptr && tree->controllerColumnWidth >= 1)
        g.fillRect (n + juce::jmin (getWidth() - n, tree->controllerColumnWidth) - 1, 0, 1, c - 1);
}

} // namespace vyr
