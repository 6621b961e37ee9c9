#pragma once

#include "widgets/controls/SlidingPanelComponent.h"

#include <functional>

namespace cmn
{

/** A page of the quick-start wizard: a picture fitted into the page, and an optional caption of up to three lines.
    A product's page may paint itself instead. Message thread.
*/
class QuickStartWizardPage : public juce::Component
{
public:
    explicit QuickStartWizardPage (juce::Image picture);

    void setText (const juce::String&);
    const juce::String& getText() const noexcept { return text; }
    const juce::Image& getPicture() const noexcept { return picture; }
    juce::Rectangle<int> getTextArea() const noexcept { return textArea; }

    /** The lines that the caption breaks into within the text area, as drawn. */
    juce::StringArray wrapText() const;

    /** Where a picture of that size lands inside the area, keeping its proportions, centred. Empty for an empty area.
     */
    static juce::Rectangle<int> fitPicture (juce::Rectangle<int> area, int pictureWidth, int pictureHeight);

    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    juce::Image picture;
    juce::String text;
    juce::Colour backgroundColour { 0xffe8e8e8 };
    int maximumTextHeight = 52;
    juce::Rectangle<int> textArea;

private:
    int getLineHeight() const noexcept { return maximumTextHeight / 3; }
};

/** A small window of picture pages that introduces the program. The pages move on every five seconds until the user
    picks one with a dot; "Close" ends it, and a tick box turns the automatic showing off.

    A product supplies the pages and stores the tick box's answer. The wizard is shown in a call-out that owns it; the
    completion action runs afterwards on the message thread, unless another wizard took its place. Message thread.
*/
class QuickStartWizard : public juce::Component, private juce::Button::Listener, private juce::Timer
{
public:
    /** The action may be empty. */
    explicit QuickStartWizard (std::function<void()> completionAction);
    ~QuickStartWizard() override;

    /** Shows the wizard over the owner, which may be null, and takes it. A wizard that cannot be shown, as the owner is
        smaller or there are no pages, is deleted at once: its completion action still runs, posted. Without the
        fall-back the plug-in shows it as a call-out too, not in the full-client dialog.
    */
    static void showWizard (const juce::String& titleSuffix, std::unique_ptr<QuickStartWizard>, juce::Component* owner,
                            bool fallBackToFullClient = true);

    /** Closes the wizard that is shown, without its completion action. */
    static void closeCurrent();

    /** The one that is shown, or null. */
    static QuickStartWizard* getCurrent();

    /** Where the pages go. */
    SlidingPanelComponent& getSlidingPanel() noexcept { return slidingPanel; }

    juce::Button& getCloseButton() noexcept { return closeButton; }
    juce::Button& getDontShowAgainButton() noexcept { return dontShowAgainButton; }

    void paint (juce::Graphics&) override;
    void resized() override;

protected:
    /** Adds the pages in showing order. The owner may be null. */
    virtual void addPages (juce::Component* owner) = 0;

    /** The tick box's new state, each time the user clicks it. */
    virtual void setDontShowAgain (bool) = 0;

private:
    void buttonClicked (juce::Button*) override;
    void timerCallback() override;

    juce::TextButton closeButton;
    juce::ToggleButton dontShowAgainButton;
    SlidingPanelComponent slidingPanel;
    std::function<void()> completionAction;

    JUCE_DECLARE_NON_COPYABLE (QuickStartWizard)
};

} // namespace cmn
