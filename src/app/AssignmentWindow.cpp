#include "app/AppBase.h"
#include "app/AssignmentEditor.h"
#include "widgets/controls/AppLabel.h"
#include "widgets/dialogs/ModalDialogs.h"

namespace cmn
{
namespace
{
class ReassignWindow final : public AssignmentWindow
{
public:
    ReassignWindow (const juce::String& assignedTo, AssignmentEditor::ChangeButton& asking,
                    std::function<void (AssignmentEditor::ChangeButton&)> onReassign)
        : AssignmentWindow (assignedTo + "\n\n" + TRANS ("Do you want to re-assign it to this new command instead?"),
                            TRANS ("Re-assign"), 40.0f),
          button (&asking),
          reassign (std::move (onReassign))
    {
    }

    void buttonClicked (juce::Button*) override
    {
        if (auto* target = button.getComponent())
            reassign (*target);

        closeModalDialogs (this, 1);
    }

private:
    juce::Component::SafePointer<AssignmentEditor::ChangeButton> button;
    const std::function<void (AssignmentEditor::ChangeButton&)> reassign;
};
} // namespace

AssignmentWindow::AssignmentWindow (const juce::String& message, const juce::String& buttonText, float widthInChars)
    : label (std::make_unique<AppLabel> (juce::String(), message)),
      button (std::make_unique<juce::TextButton> (buttonText))
{
    label->setJustificationType (juce::Justification::centredTop);
    label->setMinimumHorizontalScale (1.0f);
    label->setWantsKeyboardFocus (false);
    button->setWantsKeyboardFocus (false);
    button->addListener (this);
    addAndMakeVisible (*label);
    addAndMakeVisible (*button);
    setWantsKeyboardFocus (true);
    setSize (charWidthUnits (widthInChars), textHeightUnits (10.0f));
}

void AssignmentWindow::show (const juce::String& title, std::unique_ptr<AssignmentWindow> window)
{
    auto* shown = window.get();

    if (auto* app = AppBase::peekInstance();
        app != nullptr && app->showFullClientDialog (title, std::move (window), true, true, 0.25f))
        shown->grabKeyboardFocus();
}

std::unique_ptr<AssignmentWindow>
AssignmentWindow::askToReassign (const juce::String& assignedTo, AssignmentEditor::ChangeButton& asking,
                                 std::function<void (AssignmentEditor::ChangeButton&)> reassign)
{
    return std::make_unique<ReassignWindow> (assignedTo, asking, std::move (reassign));
}

void AssignmentWindow::closeAndThen (juce::Component* asking, std::function<void()> action)
{
    closeModalDialogs (this, 1);
    juce::Timer::callAfterDelay (100,
                                 [safe = juce::Component::SafePointer (asking), action = std::move (action)]
                                 {
                                     if (safe != nullptr)
                                         action();
                                 });
}

void AssignmentWindow::paint (juce::Graphics& g)
{
    g.fillAll (currentLookAndFeel().windowBackgroundColour);
}

void AssignmentWindow::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto top = std::min (textHeightUnits (1.0f), h);
    const auto labelH = std::min (h - top, 3 * textHeightUnits (1.7f));
    const auto inset = charWidthUnits (0.5f);
    label->setBounds (inset, top, std::max (0, w - 2 * inset), std::max (0, labelH));

    const auto bh = textHeightUnits (1.8f);
    auto rest = h - top - labelH;
    rest -= std::min (rest, textHeightUnits (1.0f));
    const auto buttonH = std::min (rest, bh);
    const auto bx = std::min (w, (w - 3 * bh) / 2);
    button->setBounds (bx, top + labelH + rest - buttonH, std::max (0, std::min (w - bx, 3 * bh)),
                       std::max (0, buttonH));
}

} // namespace cmn
