#pragma once

#include "base/VyrCommands.h"
#include "engine/VyrDeviceManager.h"
#include "widgets/lists/AppListBoxModel.h"

namespace vyr
{

/** The content of a dialog that asks for a preset cell. It lists the cells as they were when it was made. Message
    thread only.
*/
class VyrCellSelector final : public juce::Component, private cmn::AppListBoxModel
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Posted. The cell is VyrPresetData::noCell if none was chosen. */
        virtual void cellSelected (int cell, juce::CommandID) = 0;
    };

    explicit VyrCellSelector (const VyrDeviceManager&);

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    struct Row
    {
        juce::String text;
        bool used;
    };

    void readCells (const VyrDevice&);
    void choose (int cell);

    int getNumRows() override { return (int) rows.size(); }
    using AppListBoxModel::paintListBoxItem;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected, bool mouseOver) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override { choose (row); }

    std::vector<Row> rows;
    std::optional<int> currentRow;
    cmn::AppListBox list;
    juce::TextButton okButton { "OK Button" }, cancelButton { "Cancel Button" };
    juce::ListenerList<Listener> listeners;
};

} // namespace vyr
