#pragma once

#include "widgets/lists/AppListBox.h"

namespace cmn
{

/** A list model that is told which row the mouse is over. It serves one list, which it joins with attachTo(). */
class AppListBoxModel : public juce::ListBoxModel
{
public:
    ~AppListBoxModel() override;

    /** Becomes the list's model, until either is destroyed. */
    void attachTo (AppListBox&);

    virtual void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected, bool mouseOver) = 0;

    /** What a drag of these rows carries; void for no drag. Only asked when the list allows the drag. */
    virtual juce::var getDragDescription (const juce::SparseSet<int>& /*rows*/) { return {}; }

    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) final;
    juce::var getDragSourceDescription (const juce::SparseSet<int>& rows) final;

private:
    // A member, so that a component can be its own model.
    struct PointerTracker final : public juce::MouseListener
    {
        void mouseEnter (const juce::MouseEvent& event) override { mouseMove (event); }
        void mouseExit (const juce::MouseEvent&) override { setHoveredRow (-1); }
        void mouseDown (const juce::MouseEvent& event) override { pressedByMouse = event.source.isMouse(); }
        void mouseMove (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
        void setHoveredRow (int);

        juce::Component::SafePointer<AppListBox> list;
        int hoveredRow = -1;
        bool pressedByMouse = true;
    };

    void detach();

    PointerTracker tracker;
};

} // namespace cmn
