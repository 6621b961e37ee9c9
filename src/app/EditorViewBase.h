#pragma once

#include "app/ViewBase.h"
#include "base/DocBase.h"

namespace cmn
{

/** The view that edits a document. Message thread. */
class EditorViewBase : public ViewBase, public juce::ChangeBroadcaster, public juce::ChangeListener
{
public:
    const std::shared_ptr<DocBase>& getDocument() const noexcept { return document; }

    /** Asked before the program quits. With askUser it may offer to save changes; false means the user cancelled. */
    virtual bool canClose (bool askUser) = 0;

    /** The settings view has been put over this one, or has been left. */
    virtual void lobbyShown (bool shown) = 0;

    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

protected:
    std::shared_ptr<DocBase> document = std::make_shared<DocBase>();
};

} // namespace cmn
