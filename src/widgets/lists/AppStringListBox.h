#pragma once

#include "widgets/lists/AppListBoxModel.h"

namespace cmn
{

/** A list of texts, each with an id. After changing the items, call updateContent(). */
class AppStringListBox : public AppListBox, private AppListBoxModel
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        virtual void selectionChanged (AppStringListBox*) = 0;
        virtual void itemDoubleClicked (AppStringListBox*, int /*row*/, const juce::MouseEvent&) {}
    };

    static constexpr int noId = -1;

    AppStringListBox();

    /** Ids need not be unique; a look-up takes the first. */
    void addItem (const juce::String& text, int id) { items.push_back ({ text, id }); }
    void clear() { items.clear(); }

    /** noId when nothing is selected. */
    int getSelectedId() const;
    juce::String getTextForId (int id) const;

    /** Selects the item whose id is noId, or nothing, and tells the listeners even while notifications are off. */
    void selectDefaultItem();

    void setNotificationsEnabled (bool enabled) noexcept { notificationsEnabled = enabled; }
    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    int getNumRows() override { return (int) items.size(); }

private:
    struct Item
    {
        juce::String text;
        int id;
    };

    const Item* getItem (int row) const;

    using AppListBoxModel::paintListBoxItem;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected, bool mouseOver) override;
    void selectedRowsChanged (int) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;

    std::vector<Item> items;
    juce::ListenerList<Listener> listeners;
    bool notificationsEnabled = true;
};

} // namespace cmn
