#include "app/AssignmentEditor.h"

#include "base/AlertBoxes.h"
#include "base/AppServices.h"
#include "res/Icons.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/SvgIcons.h"

namespace cmn
{
namespace
{

constexpr int maxButtonsInRow = 3, treeIndent = 12, rootHeight = 20;
constexpr int buttonGap = 5, rowInset = 4, nameMinWidth = 40;

int getRowHeight()
{
    return textHeightUnits (1.7f);
}

/** Categories and commands draw no connecting lines; the rows are plain text. */
template <typename Base>
struct LinelessItem : Base
{
    using Base::Base;
    void paintVerticalConnectingLine (juce::Graphics&, const juce::Line<float>&) override {}
    void paintHorizontalConnectingLine (juce::Graphics&, const juce::Line<float>&) override {}
};

} // namespace

//==============================================================================
class AssignmentEditor::ItemComponent final : public juce::Component
{
public:
    ItemComponent (AssignmentEditor& editor, int command) : owner (editor), commandID (command)
    {
        setInterceptsMouseClicks (false, true);
        const auto readOnly = owner.isCommandReadOnly (commandID);
        const auto descriptions = owner.getAssignmentDescriptions (commandID);

        for (int i = 0; i < std::min (maxButtonsInRow, descriptions.size()); ++i)
            keyChangeButtons.add (new ChangeButton (owner, commandID, descriptions[i], i));

        keyChangeButtons.add (new ChangeButton (owner, commandID, {}, -1));

        for (int i = 0; i < keyChangeButtons.size(); ++i)
        {
            auto* button = keyChangeButtons[i];
            button->setEnabled (! readOnly);
            button->setVisible (i < maxButtonsInRow);
            addChildComponent (button);
        }
    }

    ChangeButton* getFirstButton() const { return keyChangeButtons.getFirst(); }

    void paint (juce::Graphics& g) override
    {
        auto& look = currentLookAndFeel();
        g.setFont (look.baseFont);
        g.setColour (look.textColour);

        const auto firstX = keyChangeButtons.isEmpty() ? getWidth() : keyChangeButtons.getFirst()->getX();
        g.drawFittedText (owner.getNameOfCommand (commandID), rowInset, 0, std::max (nameMinWidth, firstX - 5),
                          getHeight(), juce::Justification::centredLeft, 1);
    }

    void resized() override
    {
        const auto& font = currentLookAndFeel().baseFont;
        auto x = getWidth() - rowInset;

        for (int i = keyChangeButtons.size(); --i >= 0;)
        {
            auto* button = keyChangeButtons[i];
            const auto h = getHeight() - 2;
            auto w = h;

            if (button->keyNum >= 0)
                w = std::clamp (juce::roundToInt (std::ceil (font.getStringWidthFloat (button->getName()))) + 6, 4 * h,
                                8 * h);

            button->setBounds (x - w, 1, w, h);
            x = button->getX() - buttonGap;
        }
    }

private:
    AssignmentEditor& owner;
    juce::OwnedArray<ChangeButton> keyChangeButtons;
    const int commandID;
};

//==============================================================================
class AssignmentEditor::MappingItem final : public LinelessItem<juce::TreeViewItem>
{
public:
    MappingItem (AssignmentEditor& editor, int command) : owner (editor), commandID (command) {}

    juce::String getUniqueName() const override { return juce::String (commandID) + "_id"; }
    bool mightContainSubItems() override { return false; }
    int getItemHeight() const override { return getRowHeight(); }
    int getItemWidth() const override { return -1; }
    bool canBeSelected() const override { return true; }

    std::unique_ptr<juce::Component> createItemComponent() override
    {
        auto row = std::make_unique<ItemComponent> (owner, commandID);
        itemComponent = row.get();
        return row;
    }

    void itemDoubleClicked (const juce::MouseEvent&) override
    {
        if (! owner.opensFirstButtonOnDoubleClick || itemComponent == nullptr)
            return;

        if (auto* first = itemComponent->getFirstButton(); first != nullptr && first->isEnabled())
            owner.askForNewAssignment (*first);
    }

private:
    AssignmentEditor& owner;
    const int commandID;
    juce::Component::SafePointer<ItemComponent> itemComponent;
};

//==============================================================================
class AssignmentEditor::CategoryItem final : public LinelessItem<juce::TreeViewItem>
{
public:
    CategoryItem (AssignmentEditor& editor, const juce::String& name) : owner (editor), categoryName (name) {}

    const juce::String& getCategoryName() const noexcept { return categoryName; }

    juce::String getUniqueName() const override { return categoryName + "_cat"; }
    bool mightContainSubItems() override { return true; }
    int getItemHeight() const override { return getRowHeight(); }
    int getItemWidth() const override { return -1; }
    bool canBeSelected() const override { return true; }

    /** Once: the tree may open an item that has been filled already. */
    void fill()
    {
        if (getNumSubItems() > 0)
            return;

        for (const auto command : owner.getCommandsInCategory (categoryName))
            if (owner.shouldCommandBeIncluded (command))
                addSubItem (new MappingItem (owner, command));
    }

    void itemOpennessChanged (bool isNowOpen) override
    {
        if (isNowOpen)
            fill();
        else if (! isNowOpen)
            clearSubItems();

        owner.resized();
    }

    void paintItem (juce::Graphics& g, int width, int height) override
    {
        auto& look = currentLookAndFeel();
        g.setFont (look.boldFont);
        g.setColour (look.textColour);
        g.drawText (categoryName, 2, 0, width - 2, height, juce::Justification::centredLeft, true);
    }

private:
    AssignmentEditor& owner;
    const juce::String categoryName;
};

//==============================================================================
class AssignmentEditor::TopLevelItem final : public juce::TreeViewItem,
                                             public juce::Button::Listener,
                                             public juce::ChangeListener
{
public:
    explicit TopLevelItem (AssignmentEditor& editor) : owner (editor)
    {
        setLinesDrawnForSubItems (false);
        owner.mappings.addChangeListener (this);
    }

    ~TopLevelItem() override
    {
        owner.mappings.removeChangeListener (this);
        storeOpenness (false);
    }

    /** True for a category that is explicitly open, or open by default (when asked, only if the tree opens items by
        default). */
    void storeOpenness (bool askTree)
    {
        auto& settings = AppServices::get().getSettings();

        for (int i = 0; i < getNumSubItems(); ++i)
        {
            if (auto* category = dynamic_cast<CategoryItem*> (getSubItem (i)))
            {
                const auto openness = category->getOpenness();
                const auto isDefaultOpen = ! askTree || owner.tree.areItemsOpenByDefault();
                const auto open =
                    openness == Openness::opennessOpen || (openness == Openness::opennessDefault && isDefaultOpen);
                settings.setValue (owner.getOpennessKey (category->getCategoryName()), open);
            }
        }
    }

    juce::String getUniqueName() const override { return owner.texts.rootName; }
    bool mightContainSubItems() override { return true; }
    int getItemHeight() const override { return rootHeight; }
    int getItemWidth() const override { return -1; }
    bool canBeSelected() const override { return true; }

    void buttonClicked (juce::Button*) override { owner.askToReset(); }
    void changeListenerCallback (juce::ChangeBroadcaster*) override { owner.rebuildTree(); }

private:
    AssignmentEditor& owner;
};

//==============================================================================
AssignmentEditor::ChangeButton::ChangeButton (AssignmentEditor& editor, int command, const juce::String& description,
                                              int index)
    : juce::Button (description),
      commandID (command),
      keyNum (index),
      owner (editor)
{
    setWantsKeyboardFocus (false);
    setTriggeredOnMouseDown (keyNum >= 0);
    setTooltip (TRANS (keyNum < 0 ? owner.texts.addTooltip : owner.texts.changeTooltip));
}

void AssignmentEditor::ChangeButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    auto& look = currentLookAndFeel();
    const auto c = look.textColour;
    const auto area = getLocalBounds().toFloat();

    if (isEnabled())
    {
        const auto alpha = down ? 0.2f : highlighted ? 0.1f : 0.05f;
        g.setColour (c.withAlpha (static_cast<juce::uint8> (juce::roundToInt (255 * alpha))));
        g.fillRoundedRectangle (area, 4.0f);
        g.drawRoundedRectangle (area, 4.0f, 1.0f);
    }

    if (keyNum >= 0 && getName().isNotEmpty())
    {
        g.setColour (c);
        g.setFont (look.baseFont);
        g.drawFittedText (getName(), 4, 0, getWidth() - 8, getHeight(), juce::Justification::centred, 1);
    }
    else if (auto* icon = owner.getAddIcon())
    {
        const auto iconArea = juce::Rectangle<float> (8.0f, 8.0f, std::max (0.0f, area.getWidth() - 16.0f),
                                                      std::max (0.0f, area.getHeight() - 16.0f));
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize,
                          1.0f);
    }

    if (hasKeyboardFocus (false))
    {
        g.setColour (c.withAlpha (static_cast<juce::uint8> (0x66)));
        g.drawRect (getLocalBounds(), 1);
    }
}

void AssignmentEditor::ChangeButton::clicked()
{
    if (keyNum < 0)
        owner.askForNewAssignment (*this);
    else
        owner.showMenuFor (*this);
}

//==============================================================================
AssignmentEditor::AssignmentEditor (juce::ChangeBroadcaster& watched, Texts editorTexts)
    : texts (std::move (editorTexts)),
      mappings (watched),
      resetButton (TRANS (texts.resetButton))
{
    treeItem = std::make_unique<TopLevelItem> (*this);
    resetButton.addListener (treeItem.get());
    addAndMakeVisible (resetButton);
    addAndMakeVisible (tree);
    tree.setRootItemVisible (false);
    tree.setDefaultOpenness (true);
    tree.setRootItem (treeItem.get());
    tree.setIndentSize (treeIndent);
    lookAndFeelChanged();
}

AssignmentEditor::~AssignmentEditor()
{
    tree.setRootItem (nullptr);
    treeItem = nullptr;
}

juce::String AssignmentEditor::getOpennessKey (const juce::String& category) const
{
    return texts.opennessKeyPrefix + category.toLowerCase().replaceCharacter (' ', '_');
}

void AssignmentEditor::rebuildTree()
{
    auto* viewport = tree.getViewport();
    const auto viewY = viewport != nullptr ? viewport->getViewPositionY() : 0;

    const juce::ScopeGuard keepView { [this, viewY, safe = juce::Component::SafePointer<juce::Viewport> (viewport)]
                                      {
                                          if (keepsViewPosition)
                                              juce::MessageManager::callAsync (
                                                  [safe, viewY]
                                                  {
                                                      if (safe != nullptr)
                                                          safe->setViewPosition (safe->getViewPositionX(), viewY);
                                                  });
                                      } };

    auto& top = *treeItem;
    std::unique_ptr<juce::XmlElement> openness;

    if (top.getNumSubItems() > 0)
    {
        openness = top.getOpennessState();
        top.storeOpenness (true);
    }

    top.clearSubItems();
    auto& settings = AppServices::get().getSettings();

    for (const auto& category : getCommandCategories())
    {
        const auto commands = getCommandsInCategory (category);

        if (std::none_of (commands.begin(), commands.end(), [this] (int id) { return shouldCommandBeIncluded (id); }))
            continue;

        auto* item = new CategoryItem (*this, category);
        top.addSubItem (item);

        if (item->isOpen())
            item->fill();

        if (openness == nullptr)
            item->setOpen (settings.getBoolValue (getOpennessKey (category), true));
    }

    if (openness != nullptr)
        top.restoreOpennessState (*openness);

    resized();
}

int AssignmentEditor::getRowsHeight() const
{
    int height = 0;

    for (int i = 0; i < treeItem->getNumSubItems(); ++i)
    {
        auto* category = treeItem->getSubItem (i);
        height += category->getItemHeight();

        if (category->isOpen())
            for (int j = 0; j < category->getNumSubItems(); ++j)
                height += category->getSubItem (j)->getItemHeight();
    }

    return height;
}

void AssignmentEditor::resized()
{
    auto treeHeight = getHeight();

    if (resetButton.isVisible())
    {
        const auto bh = textHeightUnits (1.8f);
        treeHeight = std::max (0, std::min (getHeight() - bh - 8, getRowsHeight() + 8));
        resetButton.changeWidthToFitText (bh);
        resetButton.setTopLeftPosition (0, treeHeight + 6);
    }

    tree.setBounds (0, 0, getWidth(), treeHeight);
}

void AssignmentEditor::lookAndFeelChanged()
{
    const auto svg = loadSvgResource (res::iconAddAssignment);
    addIcon = createRecolouredDrawable (svg.get(), currentLookAndFeel().textColour);
    repaint();
}

void AssignmentEditor::showMenuFor (ChangeButton& button)
{
    juce::PopupMenu menu;
    menu.addItem (1, TRANS (texts.changeItem));
    menu.addSeparator();
    menu.addItem (2, TRANS (texts.removeItem));

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&button),
                        [safe = juce::Component::SafePointer<ChangeButton> (&button)] (int result)
                        {
                            if (safe == nullptr)
                                return;

                            if (result == 1)
                                safe->getEditor().askForNewAssignment (*safe);
                            else if (result == 2)
                                safe->getEditor().removeAssignment (safe->commandID, safe->keyNum);
                        });
}

void AssignmentEditor::askToReset()
{
    cmn::showAlertAsync (juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::QuestionIcon)
                             .withTitle (TRANS (texts.resetTitle))
                             .withMessage (TRANS (texts.resetQuestion))
                             .withButton (TRANS (texts.resetAnswer))
                             .withButton (TRANS ("Cancel"))
                             .withAssociatedComponent (this),
                         [safe = juce::Component::SafePointer (this)] (int result)
                         {
                             if (result != 0 && safe != nullptr)
                                 safe->resetAllAssignments();
                         });
}

} // namespace cmn
