#pragma once

#include "widgets/controls/AppToolbar.h"

#include <functional>

namespace cmn
{

/** The recording history's toolbar: it takes recordings dragged onto its buttons from the one kind of source it is
    made for, outlines the button under the drag, and clicks that button when they are dropped. Message thread.
*/
class RecHistoryToolbar : public AppToolbar, public juce::DragAndDropTarget
{
public:
    explicit RecHistoryToolbar (std::function<bool (juce::Component* source)> acceptsSource);

    bool isInterestedInDragSource (const SourceDetails&) override;
    void itemDragEnter (const SourceDetails&) override;
    void itemDragMove (const SourceDetails&) override;
    void itemDragExit (const SourceDetails&) override;
    void itemDropped (const SourceDetails&) override;
    void paintOverChildren (juce::Graphics&) override;

private:
    void track (juce::Point<int> position);

    const std::function<bool (juce::Component*)> acceptsSource;
    juce::Button* dropTargetButton = nullptr;
};

} // namespace cmn
