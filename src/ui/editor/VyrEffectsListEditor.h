#pragma once

#include "model/VyrEffectFactory.h"
#include "ui/editor/VyrBaseEditor.h"
#include "ui/editor/VyrSideEditorHost.h"
#include "widgets/controls/AppComboBox.h"
#include "widgets/controls/AppToolbar.h"

namespace vyr
{

class VyrEffectsPalette;

/** The catalogue by category, to drag effects into the chain: a row of category buttons over a palette of the chosen
    category's effects. The favourites and the recently used effects have buttons only while they hold effects. The
    category chosen last is shown again at the next start. Message thread only.
*/
class VyrEffectsListEditor : public VyrBaseEditor, private juce::ComboBox::Listener, private VyrEffectFactory::Listener
{
public:
    static constexpr int stompsCategory = 1, ampsCategory = 2, cabinetsCategory = 3, racksCategory = 4;
    static constexpr int defaultCategory = stompsCategory;

    /** Where the chosen category is kept. */
    static juce::String getCategoryKey();

    explicit VyrEffectsListEditor (VyrSideEditorHost&);
    ~VyrEffectsListEditor() override;

    juce::String getTitle() const override;
    void buildControls() override;

    /** Fills the categories and selects the given one, or below 0 the stored one. The palette follows a moment later.
     */
    void rebuildCategories (int selectId);

    /** Replaces the palette with one of the category, and stores it. */
    void showCategory (int categoryId);

    /** 0 before a category has been shown. */
    int getShownCategory() const noexcept { return shownCategory; }
    VyrEffectsPalette* getPalette() const noexcept { return palette.get(); }

    /** The category's button, or null for a category without one. */
    juce::Button* getCategoryButton (int categoryId) const;
    bool isCategoryButtonShown (int categoryId) const;

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    struct CategoryButton
    {
        int categoryId;
        juce::Button* button;
    };

    void comboBoxChanged (juce::ComboBox*) override;
    void favouritesChanged() override;
    void recentlyUsedChanged() override;
    void groupListChanged (int groupId);
    int chooseStartCategory (const std::vector<int>& groupIds) const;

    VyrSideEditorHost& view;
    const std::shared_ptr<VyrEffectFactory> factory;
    cmn::AppComboBox categorySelector;
    cmn::AppToolbar toolbar;
    std::vector<CategoryButton> categoryButtons;
    std::shared_ptr<VyrEffectsPalette> palette;
    int shownCategory = 0;
};

} // namespace vyr
