#include "tools/trackview/VyrPlayerEditor.h"

#include "base/VyrCommands.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/eq/MultiBandEQEditor.h"

namespace vyr
{

bool VyrPlayerEditor::post (VyrPlayerEditor* panel, std::function<void (VyrPlayerEditor&)> action)
{
    if (panel == nullptr)
        return false;

    return juce::MessageManager::callAsync (
        [weak = juce::Component::SafePointer<juce::Component> (panel), action = std::move (action)]
        {
            if (auto* const target = dynamic_cast<VyrPlayerEditor*> (weak.getComponent()))
                action (*target);
        });
}

namespace
{
/** Posts an action that needs the panel's timeline, whichever timeline the panel has when it runs. */
bool postToTimeline (VyrPlayerEditor* panel, std::function<void (VyrPlayerEditor&, VyrPlaybackTimeline&)> action)
{
    return VyrPlayerEditor::post (panel,
                                  [action = std::move (action)] (VyrPlayerEditor& target)
                                  {
                                      if (auto timeline = target.getTimeline())
                                          action (target, *timeline);
                                  });
}
} // namespace

bool VyrPlaybackTimeline::gotoStart (VyrPlayerEditor* panel)
{
    return postToTimeline (panel, [] (auto&, VyrPlaybackTimeline& timeline) { timeline.moveToStart(); });
}

bool VyrPlaybackTimeline::gotoEnd (VyrPlayerEditor* panel)
{
    return postToTimeline (panel, [] (auto&, VyrPlaybackTimeline& timeline) { timeline.moveToEnd(); });
}

bool VyrPlaybackTimeline::restartFromBeginning (VyrPlayerEditor* panel)
{
    return postToTimeline (panel,
                           [] (auto&, VyrPlaybackTimeline& timeline)
                           {
                               timeline.moveToStart();

                               if (! timeline.isPlayerPlaying())
                                   timeline.startPlayback();
                           });
}

bool VyrPlaybackTimeline::toggleLooping (VyrPlayerEditor* panel)
{
    if (panel == nullptr)
        return false;

    // The button flips at once, so that two quick presses post two opposite states in their order.
    const auto on = ! panel->getLoopButton().getToggleState();
    panel->getLoopButton().setToggleState (on, juce::dontSendNotification);
    return postToTimeline (panel, [on] (auto&, VyrPlaybackTimeline& timeline) { timeline.setLooping (on); });
}

//==============================================================================
bool VyrPlayerEditor::performToolCommand (juce::CommandID id)
{
    switch (id)
    {
        case commands::restartBackingTrack:
            return VyrPlaybackTimeline::restartFromBeginning (this);
        case commands::audioLoop:
            return VyrPlaybackTimeline::toggleLooping (this);
        case commands::goToStart:
            return VyrPlaybackTimeline::gotoStart (this);
        case commands::goToEnd:
            return VyrPlaybackTimeline::gotoEnd (this);
        case commands::assignLoopStart:
            assignLoopStart();
            return true;
        case commands::assignLoopEnd:
            assignLoopEnd();
            return true;
        case commands::resetLoop:
            resetLoop();
            return true;
        default:
            return false;
    }
}

void VyrPlayerEditor::openFile (const juce::File& file)
{
    backingtrack::loadAudioFileAsync (transport.get(), cmn::FileURL (file));
}

void VyrPlayerEditor::assignLoopStart()
{
    if (timeline == nullptr)
        return;

    postToTimeline (this,
                    [time = timeline->getPosition()] (VyrPlayerEditor& panel, VyrPlaybackTimeline& target)
                    {
                        target.setLoopStart (time);

                        if (! target.isLooping())
                            target.setLooping (true);

                        panel.getLoopButton().setToggleState (target.isLooping(), juce::dontSendNotification);
                    });
}

void VyrPlayerEditor::assignLoopEnd()
{
    if (timeline == nullptr)
        return;

    postToTimeline (this,
                    [time = timeline->getPosition()] (VyrPlayerEditor& panel, VyrPlaybackTimeline& target)
                    {
                        target.setLoopEnd (time);

                        if (! target.isLooping())
                            target.setLooping (true);

                        panel.getLoopButton().setToggleState (target.isLooping(), juce::dontSendNotification);
                    });
}

void VyrPlayerEditor::resetLoop()
{
    if (timeline == nullptr)
        return;

    postToTimeline (this,
                    [] (VyrPlayerEditor& panel, VyrPlaybackTimeline& target)
                    {
                        target.resetLoopRegion();

                        if (target.isLooping())
                            target.setLooping (false);

                        panel.getLoopButton().setToggleState (target.isLooping(), juce::dontSendNotification);
                    });
}

//==============================================================================
/** The player's EQ in a call-out, which keeps the panel's EQ button in step with the EQ's switch. */
class VyrPlayerEditor::BackingTrackEq : public cmn::MultiBandEQEditor
{
public:
    BackingTrackEq (std::shared_ptr<cmn::MultiBandEQ> eqToEdit, VyrPlayerEditor& owner)
        : MultiBandEQEditor (eqToEdit),
          slot (std::move (eqToEdit)),
          panel (&owner)
    {
    }

    ~BackingTrackEq() override
    {
        if (auto* const owner = dynamic_cast<VyrPlayerEditor*> (panel.getComponent()))
            owner->eqEditorClosed (slot);
    }

    void bandsReset (cmn::MultiBandEQ* changed) override
    {
        MultiBandEQEditor::bandsReset (changed);
        showState();
    }

    void buttonClicked (juce::Button* button) override
    {
        MultiBandEQEditor::buttonClicked (button);
        showState();
    }

private:
    void showState()
    {
        if (auto* const owner = dynamic_cast<VyrPlayerEditor*> (panel.getComponent()))
            owner->setEqButtonState (slot->isActive());
    }

    std::shared_ptr<cmn::MultiBandEQ> slot;
    juce::Component::SafePointer<juce::Component> panel;
};

void VyrPlayerEditor::showAudioEqEditor()
{
    auto eq = backingtrack::getPlayerEq (transport.get(), true);

    if (eq == nullptr)
        return;

    auto editor = std::make_unique<BackingTrackEq> (eq, *this);
    setEqButtonState (eq->isActive());
    editor->setSize (cmn::charWidthUnits (70.0f), cmn::textHeightUnits (20.0f));
    eqDialog = cmn::CallOutDialog::launch (eqButton->getTooltip(), std::move (editor), {});
}

void VyrPlayerEditor::eqEditorClosed (std::shared_ptr<cmn::MultiBandEQ> eq)
{
    auto* const player = getPlayer();

    // Closed after a new track replaced or removed the EQ it edited: that one is gone with the old track.
    if (player == nullptr || player->getEq (false) != eq)
    {
        setEqButtonState (player != nullptr && player->isPlayerEqEnabled());
        return;
    }

    if (eq == nullptr || ! eq->isActive())
    {
        setEqButtonState (false);
        return;
    }

    // The output gain counts too: an EQ that only lifts the level is not flat.
    auto flat = eq->getOutputGainDb() == 0.0f;

    for (int i = 0; i < eq->getNumBands() && flat; ++i)
        flat = std::max (eq->getBandGainDb (i), -100.0) == 0.0;

    if (! flat)
    {
        setEqButtonState (true);
        return;
    }

    // A flat EQ only costs time on the audio thread, and is not kept with the track.
    player->setEq (nullptr);

    setEqButtonState (false);
}

void VyrPlayerEditor::setEqButtonState (bool on)
{
    if (eqButton != nullptr)
        eqButton->setToggleState (on, juce::dontSendNotification);
}

} // namespace vyr
