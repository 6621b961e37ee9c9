#include "ui/mainwindow/VyrQuickStartWizard.h"

#include "base/ResourceImage.h"
#include "res/Images.h"
#include "ui/mainwindow/VyrMain.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
constexpr int pageMargin = 12, shadowOffset = 4;
constexpr float shadowCornerRadius = 4.0f;
} // namespace

VyrQuickStartPage::VyrQuickStartPage (juce::Image image) : QuickStartWizardPage (std::move (image))
{
    backgroundColour = juce::Colour (0xffe8e8e8);
}

juce::Rectangle<float> VyrQuickStartPage::getPictureArea (juce::Rectangle<int> page, int pictureWidth,
                                                          int pictureHeight)
{
    const auto available = page.reduced (pageMargin).withPosition (pageMargin, pageMargin).toFloat();

    if (page.getWidth() - 2 * pageMargin <= 0 || page.getHeight() - 2 * pageMargin <= 0 || pictureWidth <= 0
        || pictureHeight <= 0)
        return {};

    auto height = available.getHeight();
    auto width = (float) pictureWidth * height / (float) pictureHeight;

    if (width > available.getWidth())
    {
        width = available.getWidth();
        height = (float) pictureHeight * width / (float) pictureWidth;
    }

    return { (available.getWidth() - width) / 2 + pageMargin, (available.getHeight() - height) / 2 + pageMargin, width,
             height };
}

void VyrQuickStartPage::paint (juce::Graphics& g)
{
    const auto& look = cmn::currentLookAndFeel();
    g.fillAll (look.listBackgroundColour.brighter (0.3f));

    if (! picture.isValid())
        return;

    const auto area = getPictureArea (getLocalBounds(), picture.getWidth(), picture.getHeight());

    if (area.isEmpty())
        return;

    g.setColour (juce::Colour (0xff202020));
    g.fillRoundedRectangle (area.translated (shadowOffset, shadowOffset), shadowCornerRadius);
    g.drawImage (picture, area);
    g.setColour (look.outlineColour);
    g.drawRect (area, 1.0f);
}

//==============================================================================
VyrQuickStartWizard::VyrQuickStartWizard (Kind wizardKind, std::function<void()> onClose)
    : QuickStartWizard (std::move (onClose)),
      kind (wizardKind)
{
}

void VyrQuickStartWizard::show (Kind kind, juce::Component* parent, std::function<void()> onClose)
{
    const auto title =
        kind == Kind::quickStart
            ? juce::translate ("How to use _APP_").replace ("_APP_", cmn::AppServices::getApplicationName())
            : juce::translate ("How to use \"_APP_ Preset Sharing Service\"")
                  .replace ("_APP_", cmn::AppServices::getProductName());

    // The plug-in shows the sharing guide over the browser as a call-out, not over the whole editor.
    showWizard (title, std::make_unique<VyrQuickStartWizard> (kind, std::move (onClose)), parent,
                kind == Kind::quickStart);
}

void VyrQuickStartWizard::addPages (juce::Component*)
{
    for (int page = 0; page < res::quickStartPages.size; ++page)
        if (auto image = cmn::loadImageResource (res::quickStartPages[page]); image.isValid())
            getSlidingPanel().addPanel (juce::String (page + 1), std::make_unique<VyrQuickStartPage> (image));
}

void VyrQuickStartWizard::setDontShowAgain (bool dontShow)
{
    auto& adapter = VyrMain::getInstance()->getAppAdapter();

    if (kind == Kind::quickStart)
        adapter.setDontShowQuickStart (dontShow);
    else
        adapter.setDontShowOnlineGuide (dontShow);
}

} // namespace vyr
