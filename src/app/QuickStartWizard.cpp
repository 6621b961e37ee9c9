#include "app/QuickStartWizard.h"

#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/dialogs/ModalDialogs.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace cmn
{

namespace
{
constexpr int pageIntervalMs = 5000;

juce::Component::SafePointer<QuickStartWizard>& currentWizard()
{
    static juce::Component::SafePointer<QuickStartWizard> current;
    return current;
}

int toNearest (double value)
{
    return (int) std::nearbyint (value); // ties to even, in the default rounding mode
}
} // namespace

//==============================================================================
QuickStartWizardPage::QuickStartWizardPage (juce::Image pictureToShow) : picture (std::move (pictureToShow))
{
    setOpaque (true);
}

void QuickStartWizardPage::setText (const juce::String& newText)
{
    text = newText;
    resized();
    repaint();
}

juce::Rectangle<int> QuickStartWizardPage::fitPicture (juce::Rectangle<int> area, int pictureWidth, int pictureHeight)
{
    if (area.getWidth() <= 0 || area.getHeight() <= 0 || pictureWidth <= 0 || pictureHeight <= 0)
        return {};

    const auto w = (double) area.getWidth(), h = (double) area.getHeight();
    const auto pw = (double) pictureWidth, ph = (double) pictureHeight;
    const auto widthLimited = w < pw * h / ph;
    const auto drawnWidth = widthLimited ? w : pw * h / ph;
    const auto drawnHeight = widthLimited ? ph * w / pw : h;

    return { toNearest (area.getX() + (w - drawnWidth) / 2), toNearest (area.getY() + (h - drawnHeight) / 2),
             toNearest (drawnWidth), toNearest (drawnHeight) };
}

juce::StringArray QuickStartWizardPage::wrapText() const
{
    const auto font = currentLookAndFeel().boldFont.withHeight ((float) getLineHeight());
    juce::StringArray words, lines;
    words.addTokens (text, " ", {});
    words.removeEmptyStrings();

    juce::String line;

    for (const auto& word : words)
    {
        const auto candidate = line + word + " ";

        if ((int) std::ceil (font.getStringWidthFloat (candidate)) > textArea.getWidth())
        {
            lines.add (line);
            line = word + " ";
        }
        else
        {
            line = candidate;
        }
    }

    if (line.isNotEmpty())
        lines.add (line);

    return lines;
}

void QuickStartWizardPage::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    if (picture.isValid())
        g.drawImage (picture, fitPicture (getLocalBounds(), picture.getWidth(), picture.getHeight()).toFloat());

    if (text.isEmpty())
        return;

    const auto& look = currentLookAndFeel();
    const auto lineHeight = getLineHeight();
    const auto accent = look.accentColour;
    const auto shade = [] (juce::uint8 component) { return (juce::uint8) (component * 0.625); };

    g.setFont (look.boldFont.withHeight ((float) lineHeight));
    g.setColour (
        juce::Colour (shade (accent.getRed()), shade (accent.getGreen()), shade (accent.getBlue()), accent.getAlpha()));

    auto remaining = textArea;

    for (const auto& line : wrapText())
        g.drawText (line, remaining.removeFromTop (std::min (remaining.getHeight(), lineHeight)),
                    juce::Justification::centred, false);
}

void QuickStartWizardPage::resized()
{
    const auto margin = textHeightUnits (0.6f);

    textArea = text.isEmpty()
                   ? juce::Rectangle<int>()
                   : juce::Rectangle<int> (margin, margin, std::max (0, getWidth() - 2 * margin),
                                           std::min (std::max (0, getHeight() - 2 * margin), maximumTextHeight));
}

//==============================================================================
QuickStartWizard::QuickStartWizard (std::function<void()> action) : completionAction (std::move (action))
{
    setOpaque (true);

    const auto buttonHeight = textHeightUnits (1.8f);

    closeButton.setButtonText (juce::translate ("Close"));
    closeButton.setSize (3 * buttonHeight, buttonHeight);
    closeButton.addListener (this);
    addAndMakeVisible (closeButton);

    dontShowAgainButton.setButtonText (juce::translate ("Don't show this window again"));
    dontShowAgainButton.setSize (1, buttonHeight);
    dontShowAgainButton.changeWidthToFitText();
    dontShowAgainButton.addListener (this);
    addAndMakeVisible (dontShowAgainButton);

    addAndMakeVisible (slidingPanel);

    setSize (charWidthUnits (54), textHeightUnits (28));
    startTimer (pageIntervalMs);
}

QuickStartWizard::~QuickStartWizard()
{
    stopTimer();

    if (completionAction != nullptr)
        juce::MessageManager::callAsync (completionAction);
}

void QuickStartWizard::showWizard (const juce::String& titleSuffix, std::unique_ptr<QuickStartWizard> wizard,
                                   juce::Component* owner, bool fallBackToFullClient)
{
    if (wizard == nullptr)
        return;

    if (owner != nullptr && (owner->getWidth() < wizard->getWidth() || owner->getHeight() < wizard->getHeight()))
        return;

    if (wizard->slidingPanel.getNumPanels() == 0)
        wizard->addPages (owner);

    if (wizard->slidingPanel.getNumPanels() == 0)
        return;

    closeCurrent();

    const auto title = juce::translate ("Quick Start") + ": " + titleSuffix;
    auto* shown = wizard.get();

    if (CallOutDialog::launch (title, std::move (wizard), {}, owner, fallBackToFullClient) != nullptr)
        currentWizard() = shown;
}

void QuickStartWizard::closeCurrent()
{
    if (auto* shown = currentWizard().getComponent())
    {
        shown->completionAction = nullptr;
        closeModalDialogs (shown, 0);
    }
}

QuickStartWizard* QuickStartWizard::getCurrent()
{
    return currentWizard().getComponent();
}

void QuickStartWizard::paint (juce::Graphics& g)
{
    g.fillAll (currentLookAndFeel().controlBackgroundColour);
}

void QuickStartWizard::resized()
{
    const auto a = textHeightUnits (0.6f);
    const auto innerWidth = std::max (0, getWidth() - 2 * a);
    const auto outerHeight = std::max (0, getHeight() - 2 * a);
    const auto innerHeight = outerHeight - std::min (a, outerHeight);

    const auto closeWidth = std::min (closeButton.getWidth(), innerWidth);
    const auto closeHeight = std::min (closeButton.getHeight(), innerHeight);
    const auto rowY = a + innerHeight - closeHeight;

    closeButton.setBounds (a + innerWidth - closeWidth, rowY, closeWidth, closeHeight);
    dontShowAgainButton.setBounds (a, rowY, std::min (dontShowAgainButton.getWidth(), innerWidth - closeWidth),
                                   closeHeight);
    slidingPanel.setBounds (0, 0, std::max (0, 2 * a + innerWidth), std::max (innerHeight - closeHeight, 2 * a));
}

void QuickStartWizard::buttonClicked (juce::Button* button)
{
    if (button == &closeButton)
        closeModalDialogs (this, 0);
    else if (button == &dontShowAgainButton)
        setDontShowAgain (dontShowAgainButton.getToggleState());
}

void QuickStartWizard::timerCallback()
{
    if (slidingPanel.hasUserNavigated())
        return stopTimer();

    const auto count = slidingPanel.getNumPanels();

    if (count > 0)
        slidingPanel.setCurrentPanel ((slidingPanel.getCurrentPanelIndex() + 1) % count, true);
}

} // namespace cmn
