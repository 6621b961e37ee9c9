#pragma once

#include "app/QuickStartWizard.h"

namespace vyr
{

/** A quick-start page that paints its picture itself: fitted with a margin, over a shadow, inside a frame. Message
    thread.
*/
class VyrQuickStartPage : public cmn::QuickStartWizardPage
{
public:
    explicit VyrQuickStartPage (juce::Image);

    void paint (juce::Graphics&) override;

    /** Where a picture of that size lands on a page of that size: fitted into the page less a margin of 12 pixels all
        round, centred. Empty when the page leaves no room.
    */
    static juce::Rectangle<float> getPictureArea (juce::Rectangle<int> page, int pictureWidth, int pictureHeight);
};

/** The product's quick-start wizard, in its two uses: the program's quick start and the guide to the preset-sharing
    service. Both show the same pages; each keeps its own "don't show again" setting. Message thread.
*/
class VyrQuickStartWizard : public cmn::QuickStartWizard
{
public:
    enum class Kind
    {
        quickStart,
        onlineGuide
    };

    VyrQuickStartWizard (Kind, std::function<void()> onClose);

    /** Shows the wizard of that kind over the parent, which may be null; onClose runs once it has gone. */
    static void show (Kind, juce::Component* parent, std::function<void()> onClose);

    static void showQuickStart (juce::Component* parent, std::function<void()> onClose)
    {
        show (Kind::quickStart, parent, std::move (onClose));
    }

    static void showOnlineGuide (juce::Component* parent) { show (Kind::onlineGuide, parent, nullptr); }

private:
    void addPages (juce::Component* owner) override;
    void setDontShowAgain (bool) override;

    const Kind kind;
};

} // namespace vyr
