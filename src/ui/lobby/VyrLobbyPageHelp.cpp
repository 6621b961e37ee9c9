#include "ui/lobby/VyrLobbyPageHelp.h"

#include "app/AppBase.h"
#include "app/OnlineUtils.h"
#include "base/ResourceImage.h"
#include "base/VyrCommands.h"
#include "platform/Launcher.h"
#include "res/Images.h"
#include "ui/mainwindow/VyrAppAdapter.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace vyr
{

namespace
{
int rowHeight()
{
    return juce::roundToInt (1.7f * (float) cmn::currentLookAndFeel().textHeight);
}

juce::String commandName (juce::CommandID id)
{
    if (auto* app = cmn::AppBase::peekInstance())
        if (auto* info = app->getCommandManager().getCommandForID (id))
            return info->shortName;

    return {};
}

constexpr auto legalLine = "Made by Korvane Audio. All rights reserved.";
} // namespace

VyrHelpLinkButton::VyrHelpLinkButton (const juce::String& text) : juce::Button (text)
{
    setButtonText (text);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    const auto& font = cmn::currentLookAndFeel().baseFont;
    setSize ((int) std::ceil (font.getStringWidthFloat (text)) + 6, rowHeight());
}

void VyrHelpLinkButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto& look = cmn::currentLookAndFeel();
    auto font = look.baseFont;

    if (highlighted)
        font.setUnderline (true);

    g.setFont (font);
    g.setColour (down ? look.accentDarkColour : look.accentColour);
    g.drawText (getButtonText(), getLocalBounds(), juce::Justification::bottomLeft, true);
}

void VyrHelpLinkButton::clicked()
{
    if (command != 0)
    {
        juce::MessageManager::callAsync (
            [id = command]
            {
                if (auto* app = cmn::AppBase::peekInstance())
                    app->invokeCommand (id, true);
            });
    }
    else if (sitePath.isNotEmpty())
        cmn::OnlineUtils::openSitePage (sitePath, getButtonText());
    else if (address.isNotEmpty())
        platform::openAddress (address);
}

VyrCheckForUpdatesButton::VyrCheckForUpdatesButton() : VyrHelpLinkButton (commandName (commands::checkForUpdates))
{
    command = commands::checkForUpdates;
}

VyrShowQuickStartButton::VyrShowQuickStartButton() : VyrHelpLinkButton (TRANS ("Quick Start Manual"))
{
    sitePath = manualPath;
}

VyrShowForumButton::VyrShowForumButton() : VyrHelpLinkButton (commandName (commands::communityForum))
{
    command = commands::communityForum;
}

VyrFeedbackButton::VyrFeedbackButton()
    : VyrHelpLinkButton (
        TRANS ("Send us your feedback to help make _APP_ better").replace ("_APP_", cmn::AppServices::getProductName()))
{
    address = getFeedbackAddress();
}

juce::String VyrFeedbackButton::getFeedbackAddress()
{
    return "mailto:feedback@korvane.invalid?subject=" + juce::URL::addEscapeChars ("Korvane Vorda", true)
           + "%20feedback";
}

//==============================================================================
VyrLobbyPageHelp::VyrLobbyPageHelp (cmn::LobbyViewBase& view)
    : cmn::LobbyPageBase (TRANS ("Help"), 5, view),
      picture (cmn::loadImageResource (res::windowIcon))
{
    versionLabel.setText (TRANS ("Version ") + cmn::AppServices::getApplicationVersion(), juce::dontSendNotification);

    for (auto* child : std::initializer_list<juce::Component*> { &versionLabel, &updateButton, &quickStartButton,
                                                                 &forumButton, &feedbackButton })
        addAndMakeVisible (child);
}

juce::String VyrLobbyPageHelp::getFormatSuffix (int wrapperType)
{
    switch (wrapperType)
    {
        case juce::AudioProcessor::wrapperType_VST:
            return " (VST)";
        case juce::AudioProcessor::wrapperType_VST3:
            return " (VST3)";
        case juce::AudioProcessor::wrapperType_AudioUnit:
            return " (AU)";
        case juce::AudioProcessor::wrapperType_AudioUnitv3:
            return " (AU3)";
        case juce::AudioProcessor::wrapperType_AAX:
            return " (AAX)";
        case juce::AudioProcessor::wrapperType_Unity:
            return " (Unity)";
        default:
            return {};
    }
}

void VyrLobbyPageHelp::resized()
{
    const auto r = rowHeight(), g = cmn::textHeightUnits (0.4f), c = cmn::charWidthUnits (53.3f);
    const auto x = r;
    auto left = juce::jmax (0, getHeight() - 2 * g);

    const auto take = [&left] (int wanted)
    {
        const auto given = juce::jmin (wanted, left);
        left -= given;
        return given;
    };

    const auto h = take (80);
    logoArea = { x, g, juce::jmin (c, h), h };

    const auto textX = logoArea.getRight() + juce::jmin (cmn::charWidthUnits (0.8f), c - logoArea.getWidth());
    const auto textWidth = juce::jmax (0, x + c - textX);
    const auto versionHeight = juce::jmin (h, r);
    versionLabel.setBounds (textX, g + h - versionHeight, textWidth, versionHeight);
    const auto titleHeight = h - versionHeight;
    titleArea = { textX, g, textWidth, titleHeight - juce::jmin (g, titleHeight) };

    auto y = g + h + take (g);
    taglineArea = { x, y, c, take (juce::roundToInt (1.5f * (float) r)) };
    y = taglineArea.getBottom();
    legalArea = { x, y, c, take (r) };
    y = legalArea.getBottom() + take (r / 2);

    const auto& bold = cmn::currentLookAndFeel().boldFont;

    for (auto* button :
         std::initializer_list<VyrHelpLinkButton*> { &updateButton, &quickStartButton, &forumButton, &feedbackButton })
    {
        if (button == &updateButton && ! button->isVisible())
            continue;

        const auto width =
            (int) std::ceil (bold.getStringWidthFloat (button->getButtonText())) + cmn::charWidthUnits (4.0f);
        const auto height = take (rowHeight());
        button->setBounds (x, y, width, height);
        y += height + take (g);
    }

    noticeArea = { x, y, juce::jmax (0, getWidth() - 2 * x), left };
}

void VyrLobbyPageHelp::paint (juce::Graphics& g)
{
    cmn::LobbyPageBase::paint (g);
    const auto& look = cmn::currentLookAndFeel();

    if (picture.isValid())
        g.drawImage (picture, logoArea.toFloat(), juce::RectanglePlacement::fillDestination);

    const auto& normal = look.baseFont;
    g.setColour (look.textColour.withAlpha ((juce::uint8) 0xcc));
    g.setFont (look.boldFont.withHeight (juce::jmin (2.33f * normal.getHeight(), (float) titleArea.getHeight())));
    g.drawFittedText (cmn::AppServices::getApplicationName()
                          + getFormatSuffix (juce::PluginHostType::getPluginLoadedAs()),
                      titleArea, juce::Justification::centredLeft, 1);

    g.setFont (normal);
    g.drawFittedText (TRANS ("The amp and effects modeling software for electric guitar and bass."), taglineArea,
                      juce::Justification::centredLeft, 2);
    g.drawFittedText (TRANS (legalLine), legalArea, juce::Justification::centredLeft, 1);

    g.setColour (look.textColour.withAlpha ((juce::uint8) 0x80));
    const auto lineHeight = (float) juce::roundToInt (0.8f * normal.getHeight());
    auto body = VyrAppAdapter::getTrademarkNoticeBody();
    auto lines = 2;
    const auto small = normal.withHeight (lineHeight);

    if (small.getStringWidthFloat (body) > (float) juce::roundToInt (1.8f * (float) noticeArea.getWidth()))
    {
        body = body.removeCharacters ("\r\n");
        lines = 3;
    }

    auto area = noticeArea;
    g.setFont (small);
    g.drawFittedText (body, area.removeFromBottom (juce::jmin (area.getHeight(), lines * (int) lineHeight)),
                      juce::Justification::centred, lines, 1.0f);
    g.setFont (look.boldFont.withHeight (lineHeight));
    g.drawText (VyrAppAdapter::getTrademarkNotice(),
                area.removeFromBottom (juce::jmin (area.getHeight(), (int) lineHeight)), juce::Justification::centred,
                false);
}

} // namespace vyr
