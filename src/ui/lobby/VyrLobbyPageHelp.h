#pragma once

#include "app/LobbyPageBase.h"
#include "widgets/controls/AppLabel.h"

namespace vyr
{

/** A link in the help page, in the normal font at the height of a row, underlined under the mouse. */
class VyrHelpLinkButton : public juce::Button
{
public:
    explicit VyrHelpLinkButton (const juce::String& text);

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;

protected:
    /** Posts the command, or opens the address that the site gives, found off the message thread. */
    void clicked() override;

    juce::CommandID command = 0;
    juce::String sitePath, address;
};

/** Checks for a newer version. */
class VyrCheckForUpdatesButton : public VyrHelpLinkButton
{
public:
    VyrCheckForUpdatesButton();
};

/** Opens the quick start manual on the maker's site. */
class VyrShowQuickStartButton : public VyrHelpLinkButton
{
public:
    VyrShowQuickStartButton();
    static constexpr auto manualPath = "/doc/korvane-vrd-manual.pdf";
};

/** Opens the community forum. */
class VyrShowForumButton : public VyrHelpLinkButton
{
public:
    VyrShowForumButton();
};

/** Writes to the maker. */
class VyrFeedbackButton : public VyrHelpLinkButton
{
public:
    VyrFeedbackButton();
    static juce::String getFeedbackAddress();
};

/** About the program: picture, name, version, links, and the trademark notice. Message thread. */
class VyrLobbyPageHelp : public cmn::LobbyPageBase, private juce::Button::Listener
{
public:
    explicit VyrLobbyPageHelp (cmn::LobbyViewBase&);

    /** " (VST3)" and the like for the format a host loaded us in; empty in the program. */
    static juce::String getFormatSuffix (int wrapperType);

    void resized() override;
    void paint (juce::Graphics&) override;

private:
    void buttonClicked (juce::Button*) override {}

    juce::Rectangle<int> logoArea, titleArea, taglineArea, legalArea, noticeArea;
    juce::Image picture;
    cmn::AppLabel versionLabel;
    VyrCheckForUpdatesButton updateButton;
    VyrShowQuickStartButton quickStartButton;
    VyrShowForumButton forumButton;
    VyrFeedbackButton feedbackButton;
};

} // namespace vyr
