#include "ui/editor/VyrEffectsListEditor.h"

#include "app/BaseDockingPanel.h"
#include "base/AppServices.h"
#include "base/SettingsFile.h"
#include "model/DeviceIdentity.h"
#include "res/Icons.h"
#include "ui/editor/VyrEffectsPalette.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
constexpr int favourites = VyrEffectFactory::favouritesGroupId, recentlyUsed = VyrEffectFactory::recentlyUsedGroupId;

/** The toolbar, left to right: a button of a category, or a spacer. */
struct ToolbarItem
{
    int categoryId; // 0 for a spacer
    const char* tooltip;
    int iconResourceId;
    float spacerFactor;
    bool flexible;
};

constexpr ToolbarItem button (int category, const char* tooltip, int icon)
{
    return { category, tooltip, icon, 0.0f, false };
}

constexpr ToolbarItem spacer (float factor, bool flexible = false)
{
    return { 0, nullptr, 0, factor, flexible };
}

const std::vector<ToolbarItem>& getToolbarItems()
{
    // The tooltips are the category names as they stand.
    static const std::vector<ToolbarItem> items {
        spacer (0.2f),  button (VyrEffectsListEditor::stompsCategory, "Stomps", res::iconStomps),
        spacer (0.2f),  button (VyrEffectsListEditor::ampsCategory, "Amps", res::iconAmps),
        spacer (0.2f),  button (VyrEffectsListEditor::cabinetsCategory, "Cabinets", res::iconCabinets),
        spacer (0.2f),  button (VyrEffectsListEditor::racksCategory, "Racks", res::iconRacks),
        spacer (0.15f), spacer (0.1f, true),
        spacer (0.15f), button (recentlyUsed, "Recent", res::iconRecent),
        spacer (0.2f),  button (favourites, "Favorits", res::iconFavourites),
    };
    return items;
}

bool isAmong (const std::vector<int>& ids, int id)
{
    return std::ranges::find (ids, id) != ids.end();
}
} // namespace

juce::String VyrEffectsListEditor::getCategoryKey()
{
    return juce::String (DeviceIdentity::presetExtension) + "_cat";
}

VyrEffectsListEditor::VyrEffectsListEditor (VyrSideEditorHost& host)
    : VyrBaseEditor (host.getDeviceManager()),
      view (host),
      factory (host.getDeviceManager().getEffectFactory()),
      toolbar (1.0f)
{
    categorySelector.setWantsKeyboardFocus (false);
    toolbar.setWantsKeyboardFocus (false);

    if (factory != nullptr)
        factory->addListener (this);
}

VyrEffectsListEditor::~VyrEffectsListEditor()
{
    categorySelector.removeListener (this);

    if (factory != nullptr)
        factory->removeListener (this);
}

juce::String VyrEffectsListEditor::getTitle() const
{
    return TRANS ("Effects");
}

void VyrEffectsListEditor::buildControls()
{
    constexpr float buttonInset = 0.15f;

    for (const auto& item : getToolbarItems())
    {
        if (item.categoryId == 0)
        {
            if (item.flexible)
                toolbar.addFlexibleSpacer();
            else
                toolbar.addSpacer (item.spacerFactor);

            continue;
        }

        auto* categoryButton = toolbar.addSvgButton (item.tooltip, item.iconResourceId, buttonInset);
        categoryButton->setClickingTogglesState (false);
        categoryButton->onClick = [this, id = item.categoryId]
        { categorySelector.setSelectedId (id, juce::sendNotificationAsync); };
        categoryButtons.push_back ({ item.categoryId, categoryButton });
    }

    addAndMakeVisible (toolbar);
    rebuildCategories (-1);
}

juce::Button* VyrEffectsListEditor::getCategoryButton (int categoryId) const
{
    const auto found = std::ranges::find (categoryButtons, categoryId, &CategoryButton::categoryId);
    return found != categoryButtons.end() ? found->button : nullptr;
}

bool VyrEffectsListEditor::isCategoryButtonShown (int categoryId) const
{
    const auto* categoryButton = getCategoryButton (categoryId);
    return categoryButton != nullptr && ! toolbar.isItemHidden (categoryButton);
}

void VyrEffectsListEditor::rebuildCategories (int selectId)
{
    if (factory == nullptr)
        return;

    categorySelector.removeListener (this);
    categorySelector.clear (juce::dontSendNotification);

    const auto groupIds = factory->getGroupIds();
    const auto hasFavourites = ! factory->getGroupItems (favourites).empty();
    const auto hasRecent = ! factory->getGroupItems (recentlyUsed).empty();

    for (const auto& [id, shown] : { std::pair { favourites, hasFavourites }, std::pair { recentlyUsed, hasRecent } })
        if (shown && factory->getGroupName (id).isNotEmpty())
            categorySelector.addItem (factory->getGroupName (id), id);

    if (hasFavourites || hasRecent)
        categorySelector.addSeparator();

    for (const auto id : groupIds)
        if (id != 0 && id != favourites && id != recentlyUsed && factory->getGroupName (id).isNotEmpty())
            categorySelector.addItem (factory->getGroupName (id), id);

    categorySelector.addListener (this);

    const auto chosen = selectId < 0 ? chooseStartCategory (groupIds) : selectId;

    if (auto* favouritesButton = getCategoryButton (favourites))
        toolbar.setItemHidden (favouritesButton, ! hasFavourites);

    if (auto* recentButton = getCategoryButton (recentlyUsed))
        toolbar.setItemHidden (recentButton, ! hasRecent);

    categorySelector.setSelectedId (chosen, juce::sendNotificationAsync);
}

int VyrEffectsListEditor::chooseStartCategory (const std::vector<int>& groupIds) const
{
    const auto stored = cmn::AppServices::get().getSettings().getIntValue (getCategoryKey(), defaultCategory);
    const auto wanted = std::max (stored, defaultCategory);

    if (isAmong (groupIds, wanted))
        return wanted;

    return groupIds.empty() ? 0 : groupIds.front();
}

void VyrEffectsListEditor::showCategory (int categoryId)
{
    if (palette != nullptr)
        removeChildComponent (palette.get());

    palette.reset();
    palette = std::make_shared<VyrEffectsPalette> (view, factory, categoryId);
    addAndMakeVisible (*palette);
    shownCategory = categoryId;
    resized();

    auto& settings = cmn::AppServices::get().getSettings();
    settings.setValue (getCategoryKey(), categoryId);
    settings.saveIfNeeded();

    if (isShowing())
        palette->grabKeyboardFocus();

    if (getCategoryButton (categoryId) != nullptr)
        for (const auto& [id, categoryButton] : categoryButtons)
            categoryButton->setToggleState (id == categoryId, juce::dontSendNotification);
}

void VyrEffectsListEditor::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &categorySelector)
        showCategory (categorySelector.getSelectedId());
}

void VyrEffectsListEditor::favouritesChanged()
{
    groupListChanged (favourites);
}

void VyrEffectsListEditor::recentlyUsedChanged()
{
    groupListChanged (recentlyUsed);
}

void VyrEffectsListEditor::groupListChanged (int groupId)
{
    const auto selected = categorySelector.getSelectedId();
    const auto isEmpty = factory->getGroupItems (groupId).empty();
    const auto hasEntry = categorySelector.indexOfItemId (groupId) >= 0;

    if (isEmpty == hasEntry)
    {
        // A personal list that has been emptied while shown gives way to the first category.
        rebuildCategories (isEmpty && selected == groupId ? defaultCategory : selected);
        return;
    }

    if (groupId == selected || groupId == favourites)
        comboBoxChanged (&categorySelector);
}

//==============================================================================
void VyrEffectsListEditor::paint (juce::Graphics& g)
{
    paintBackground (g, *this, false);
}

void VyrEffectsListEditor::resized()
{
    constexpr int toolbarMargin = 4, maxGap = 2;
    const auto strip = cmn::BaseDockingPanel::getCollapsedThickness();
    auto area = getLocalBounds();
    area.removeFromTop (std::min (area.getHeight(), getTitleHeight()));

    if (toolbar.isVisible())
        toolbar.setBounds (area.removeFromTop (std::min (area.getHeight(), strip + toolbarMargin)));

    area.removeFromTop (std::min (area.getHeight(), maxGap));

    if (palette != nullptr)
        palette->setBounds (area);
}

} // namespace vyr
