#include "engine/MidiCommands.h"
#include "ui/midi/ControllerTexts.h"
#include "ui/midi/VyrEffectsTree.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{
namespace
{
constexpr float smallFontScale = 0.7f, menuRowUnits = 1.7f, twoLineMenuScale = 1.25f;
constexpr juce::uint8 frameAlpha = 242;
} // namespace

/** One item of a selector's menu, in two lines. */
class VyrEffectsTree::ControllerSelector::MidiMenuComponent final : public juce::PopupMenu::CustomComponent
{
public:
    MidiMenuComponent (ControllerSelector& owner, std::pair<juce::String, juce::String> lines, bool isTicked)
        : selector (owner),
          mainText (std::move (lines.first)),
          secondText (std::move (lines.second)),
          ticked (isTicked)
    {
    }

    void getIdealSize (int& idealWidth, int& idealHeight) override
    {
        const auto standard =
            (float) cmn::textHeightUnits (menuRowUnits) * (secondText.isEmpty() ? 1.0f : twoLineMenuScale);
        selector.getLookAndFeel().getIdealPopupMenuItemSize (mainText, false, juce::roundToInt (standard), idealWidth,
                                                             idealHeight);
    }

    void paint (juce::Graphics& g) override
    {
        auto& look = cmn::currentLookAndFeel();

        if (isItemHighlighted())
        {
            g.fillAll (look.menuColours.highlightedBackground);
            g.setColour (look.menuColours.highlightedText);
        }
        else
        {
            g.setColour (look.menuColours.text);
        }

        auto area = getLocalBounds();
        const auto k = cmn::textHeightUnits (menuRowUnits);
        const auto column = area.removeFromLeft (juce::jmin (k, area.getWidth()));

        if (ticked)
            look.drawTick (g, juce::Rectangle<float> ((float) (column.getWidth() - k) / 2.0f + (float) k / 4.0f,
                                                      (float) (getHeight() - k) / 2.0f + (float) k / 4.0f,
                                                      (float) k / 2.0f, (float) k / 2.0f));

        area.removeFromRight (juce::jmin (3, area.getWidth()));
        selector.drawTwoLineText (g, area, mainText, secondText);
    }

private:
    ControllerSelector& selector;
    const juce::String mainText, secondText;
    const bool ticked;
};

//==============================================================================
VyrEffectsTree::ControllerSelector::ControllerSelector (ParamTreeItem& row)
    : item (row),
      font (cmn::currentLookAndFeel().baseFont),
      smallFont (font.withHeight (font.getHeight() * smallFontScale).italicised())
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    setOpaque (false);
    setWantsKeyboardFocus (false);
    lookAndFeelChanged();
}

void VyrEffectsTree::ControllerSelector::setAssignmentText (const juce::String& twoLineText)
{
    std::tie (mainText, secondText) = splitTwoLineText (twoLineText.trim());
    repaint();
}

void VyrEffectsTree::ControllerSelector::lookAndFeelChanged()
{
    ComboBox::lookAndFeelChanged();

    for (auto* child : getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            label->setVisible (false);
}

void VyrEffectsTree::ControllerSelector::drawTwoLineText (juce::Graphics& g, juce::Rectangle<int> area,
                                                          const juce::String& main, const juce::String& second) const
{
    if (second.isEmpty())
    {
        g.setFont (font);
        g.drawFittedText (main, area, juce::Justification::centredLeft, 1);
        return;
    }

    const auto d = juce::roundToInt (((float) area.getHeight() - (smallFont.getHeight() + font.getHeight())) / 2.0f);
    area = area.withTrimmedTop (d).withHeight (juce::jmax (0, area.getHeight() - 2 * d));
    const auto secondLine =
        area.removeFromBottom (juce::jmin (area.getHeight(), juce::roundToInt (smallFont.getHeight())));
    g.setFont (smallFont);
    g.drawFittedText (second, secondLine, juce::Justification::topLeft, 1);
    g.setFont (font);
    g.drawFittedText (main, area, juce::Justification::bottomLeft, 1);
}

void VyrEffectsTree::ControllerSelector::paint (juce::Graphics& g)
{
    auto& look = cmn::currentLookAndFeel();
    const auto highlighted = popupActive || isMouseButtonDown() || isMouseOver (true);
    const auto framed = popupActive || (highlighted && isEnabled());
    const auto c = framed ? getHeight() : 0;

    if (framed)
    {
        if (isEnabled())
            g.setColour (isMouseButtonDown() ? look.pressedBackgroundColour : look.highlightedBackgroundColour);
        else
            g.setColour (look.listBackgroundColour.withMultipliedAlpha (0.5f));

        g.fillRect (getLocalBounds());

        if (highlighted && isEnabled())
        {
            g.setColour (look.outlineColour.withAlpha (frameAlpha));
            g.drawRect (getLocalBounds());
        }
    }

    const auto d = getWidth() - c;
    const auto marginX = juce::jmin (juce::jmin (d, getHeight()) / 4 + 2, juce::roundToInt (font.getHeight() * 0.6f));
    const auto marginY = juce::jmin (juce::roundToInt ((float) getHeight() * 0.3f), 4);

    g.setColour (look.textColour);

    if (2 * marginX < d && mainText.isNotEmpty())
        drawTwoLineText (g, { marginX, marginY, d - 2 * marginX, getHeight() - 2 * marginY }, mainText, secondText);

    if (c > 0)
        cmn::BaseLookAndFeel::drawDropDownArrow (g, look.textColour, isEnabled(),
                                                 { d, (getHeight() - c) / 2, mainText.isNotEmpty() ? c - 3 : c, c });
}

void VyrEffectsTree::ControllerSelector::showPopup()
{
    item.setSelected (true, true, juce::sendNotification);
    setHighlighted (false);
    popupActive = true;
    repaint();

    juce::PopupMenu menu;
    const auto selected = getSelectedId();

    for (int i = 0; i < getNumItems(); ++i)
    {
        const auto id = getItemId (i);
        const auto ticked = id != 0 && id == selected;
        menu.addCustomItem (id, std::make_unique<MidiMenuComponent> (*this, splitTwoLineText (getItemText (i)), ticked),
                            nullptr, getItemText (i));
    }

    if (menu.getNumItems() == 0)
        menu.addItem (1, getTextWhenNoChoicesAvailable(), false);

    menu.setLookAndFeel (&getLookAndFeel());
    menu.showMenuAsync (juce::PopupMenu::Options()
                            .withTargetComponent (this)
                            .withItemThatMustBeVisible (selected)
                            .withMinimumWidth (getWidth())
                            .withMaximumNumColumns (1)
                            .withStandardItemHeight (cmn::textHeightUnits (menuRowUnits)),
                        [safe = juce::Component::SafePointer (this)] (int result)
                        {
                            if (safe == nullptr)
                                return;

                            safe->popupActive = false;
                            safe->repaint();

                            if (result != 0)
                                safe->setSelectedId (result, juce::sendNotification);
                        });
}

//==============================================================================
VyrEffectsTree::AssignComponent::AssignComponent (VyrEffectsTree& owner, ParamTreeItem& row,
                                                  std::shared_ptr<VyrEffectInfo> record, int index)
    : tree (owner),
      item (row),
      effect (std::move (record)),
      paramIndex (index),
      param (effect->getParam (index))
{
    setInterceptsMouseClicks (false, true);

    for (size_t column = 0; column < tree.getColumns().size(); ++column)
    {
        auto& selector = *selectors.emplace_back (std::make_unique<ControllerSelector> (item));
        updateSelector (column);
        addAndMakeVisible (selector);
        selector.addListener (this);
    }
}

VyrEffectsTree::AssignComponent::~AssignComponent()
{
    for (auto& selector : selectors)
        selector->removeListener (this);
}

void VyrEffectsTree::AssignComponent::updateSelectors()
{
    for (size_t column = 0; column < selectors.size(); ++column)
        updateSelector (column);
}

void VyrEffectsTree::AssignComponent::updateSelector (size_t column)
{
    const auto list = tree.getColumns()[column];
    auto& selector = *selectors[column];
    const auto key = effect->getAssignment (list, paramIndex).key;
    const auto isControl = list == AssignmentList::controller;

    selector.clear (juce::dontSendNotification);
    selector.addItem (TRANS ("(none)"), noneItemId);

    for (int k = 0; k < getNumKeys (list); ++k)
    {
        auto text = getKeyName (list, k);

        if (const auto target = tree.getTargetText (list, k); target.isNotEmpty())
            text << " - " << target;

        if (isControl)
            text << "\r\n" << getCommandControllersText (MidiCommand::firstControl + k);

        selector.addItem (text, k + 1);
    }

    selector.setSelectedId (key + 1, juce::dontSendNotification);

    if (key < 0)
        selector.setAssignmentText ({});
    else
        selector.setAssignmentText (
            getKeyName (list, key)
            + (isControl ? "\r\n" + getCommandControllersText (MidiCommand::firstControl + key) : juce::String()));
}

void VyrEffectsTree::AssignComponent::comboBoxChanged (juce::ComboBox* box)
{
    for (size_t column = 0; column < selectors.size(); ++column)
    {
        if (selectors[column].get() != box)
            continue;

        const auto id = box->getSelectedId();
        tree.assignControlToParameter (*effect, paramIndex, id == noneItemId ? -1 : id - 1, tree.getColumns()[column]);
        return;
    }
}

void VyrEffectsTree::AssignComponent::paint (juce::Graphics& g)
{
    const auto& look = cmn::currentLookAndFeel();
    g.setFont (look.baseFont);
    g.setColour (look.textColour);
    const auto name = param != nullptr ? param->getName() : TRANS ("On/Off");
    g.drawFittedText (name, 4, 0, tree.nameColumnWidth < 9 ? 0 : tree.nameColumnWidth - 8, getHeight(),
                      juce::Justification::centredLeft, 1);
}

void VyrEffectsTree::AssignComponent::resized()
{
    // The columns are the tree's, and the row is indented within it.
    const auto origin = getLocalPoint (&tree, juce::Point<int>()).x;
    auto b = origin + tree.nameColumnWidth;
    auto e = b + tree.controllerColumnWidth;

    for (size_t column = 0; column < selectors.size(); ++column)
    {
        // The first selector sits in its column with a margin, the later ones take theirs to the row's end.
        const auto left = juce::jmin (getWidth(), b);
        const auto inset = column == 0 ? 4 : 1;
        const auto width = juce::jmax (0, juce::jmin (getWidth() - left, e - b) - 2 * inset);
        selectors[column]->setBounds (left + inset, 0, width, getHeight());
        b = e;
        e = getWidth();
    }
}

} // namespace vyr
