#pragma once

#include "base/ResourceId.h"
#include "online/BaseForumForm.h"

#include <functional>
#include <span>

namespace cmn
{

/** A service on which a page can be shared: its share address, with the title and the page's address filled in,
    opens in the user's browser, which does the rest. */
struct SocialNetworkInfo
{
    juce::String name;
    ResourceId iconId;
    /** The share address with "{title}" and "{url}" standing for the values. */
    juce::String addressTemplate;
    std::function<void (const juce::String& title, const juce::String& url)> shareLink;

    /** The template with both values percent-encoded and put in, in one pass over it, so that a value is never read
        for placeholders and a character of it never splits the query. */
    juce::String makeShareAddress (const juce::String& title, const juce::String& url) const;
};

/** Every service, in display order. Built before main, never changed. */
std::span<const SocialNetworkInfo> getSocialNetworks();

/** Each octet of the text's UTF-8 that is not a letter, digit or one of "-._~" as "%XX". */
juce::String percentEncode (const juce::String&);

/** A grid of the share services' icons: a click opens that service's share page for the title and the page's
    address, and the form stays open for another. Message thread only.
*/
class SocialShareForm final : public BaseForumForm
{
public:
    class SocialNetworksButton : public juce::ImageButton
    {
    public:
        explicit SocialNetworksButton (const SocialNetworkInfo& entry) : network (&entry) {}

        const SocialNetworkInfo* const network;
    };

    static constexpr int buttonsPerRow = 8, gridGap = 16, gridWidth = 656;

    SocialShareForm (ForumManager*, const juce::String& title, const juce::String& url);

    juce::Result createContent() override;

    /** Places the buttons and Cancel for the width and returns the height that they need. */
    int layoutForWidth (int width);

    const juce::OwnedArray<SocialNetworksButton>& getNetworkButtons() const noexcept { return networkButtons; }
    juce::Button& getCancelButton() noexcept { return cancelButton; }

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

private:
    juce::OwnedArray<SocialNetworksButton> networkButtons;
    const juce::String shareTitle, shareURL;
    juce::TextButton cancelButton;
};

} // namespace cmn
