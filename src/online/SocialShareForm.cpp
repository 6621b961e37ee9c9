#include "online/SocialShareForm.h"

#include "base/ResourceImage.h"
#include "platform/Launcher.h"
#include "widgets/look/BaseLookAndFeel.h"

#include "res/Images.h"

#include <algorithm>
#include <array>

namespace cmn
{

namespace
{
struct ServiceRow
{
    const char* name;
    const char* address;
};

// Each service's own share page. The icons are the services in alphabetical order, whatever the case.
constexpr ServiceRow services[] {
    { "GMail", "https://mail.google.com/mail/?view=cm&su={title}&body={url}" },
    { "Yahoo", "http://compose.mail.yahoo.com/?subject={title}&body={url}" },
    { "GoogleBookmarks", "https://www.google.com/bookmarks/mark?op=edit&bkmk={url}&title={title}" },
    { "Facebook", "https://www.facebook.com/sharer.php?u={url}" },
    { "Reddit", "https://www.reddit.com/submit?url={url}&title={title}" },
    { "Twitter", "https://twitter.com/intent/tweet?url={url}&text={title}" },
    { "LinkedIn", "https://www.linkedin.com/shareArticle?mini=true&url={url}&title={title}" },
    { "Tumblr", "https://www.tumblr.com/widgets/share/tool?canonicalUrl={url}&title={title}" },
    { "Pinterest", "http://pinterest.com/pin/create/link/?url={url}" },
    { "Blogger", "https://www.blogger.com/blog-this.g?u={url}&n={title}" },
    { "LiveJournal", "http://www.livejournal.com/update.bml?subject={title}&event={url}" },
    { "EverNote", "http://www.evernote.com/clip.action?url={url}&title={title}" },
    { "AddThis", "http://www.addthis.com/bookmark.php?url={url}" },
    { "VK", "http://vk.com/share.php?url={url}&title={title}" },
    { "OKru", "https://connect.ok.ru/dk?st.cmd=WidgetSharePreview&st.shareUrl={url}" },
    { "XING", "https://www.xing.com/spi/shares/new?url={url}" },
    { "Skype", "https://web.skype.com/share?url={url}&text={title}" },
    { "Telegram", "https://t.me/share/url?url={url}&text={title}" },
    { "GetPocket", "https://getpocket.com/edit?url={url}" },
    { "HackerNews", "https://news.ycombinator.com/submitlink?u={url}&t={title}" },
    { "Digg", "http://digg.com/submit?url={url}" },
    { "Buffer", "https://buffer.com/add?text={title}&url={url}" },
    { "FlipBoard", "https://share.flipboard.com/bookmarklet/popout?v=2&title={title}&url={url}" },
    { "InstaPaper", "http://www.instapaper.com/edit?url={url}&title={title}" },
    { "SurfingBird", "http://surfingbird.ru/share?url={url}&description={title}&title={title}" },
    { "Flattr", "https://flattr.com/submit/auto?url={url}&title={title}" },
    { "Diaspora", "https://share.diasporafoundation.org/?title={title}&url={url}" },
    { "QZone", "http://sns.qzone.qq.com/cgi-bin/qzshare/cgi_qzshare_onekey?url={url}" },
    { "Weibo", "http://service.weibo.com/share/share.php?url={url}&appkey=&title={title}&pic=&ralateUid=" },
    { "Douban", "http://www.douban.com/recommend/?url={url}&title={title}" },
};

static_assert (std::size (services) == res::shareIcons.size);

std::vector<SocialNetworkInfo> buildTable()
{
    std::vector<juce::String> alphabetical;

    for (const auto& row : services)
        alphabetical.emplace_back (row.name);

    std::ranges::sort (alphabetical, [] (const auto& a, const auto& b) { return a.compareIgnoreCase (b) < 0; });

    std::vector<SocialNetworkInfo> table;

    for (const auto& row : services)
    {
        const auto rank = (int) std::distance (alphabetical.begin(), std::ranges::find (alphabetical, row.name));
        auto& entry = table.emplace_back (SocialNetworkInfo { row.name, res::shareIcons[rank], row.address, {} });
        entry.shareLink = [address = entry.addressTemplate] (const juce::String& title, const juce::String& url) {
            platform::openAddress (SocialNetworkInfo { {}, {}, address, {} }.makeShareAddress (title, url));
        };
    }

    return table;
}

const std::vector<SocialNetworkInfo> socialNetworks = buildTable();
} // namespace

std::span<const SocialNetworkInfo> getSocialNetworks()
{
    return socialNetworks;
}

juce::String percentEncode (const juce::String& text)
{
    constexpr auto hex = "0123456789ABCDEF";
    juce::String encoded;

    for (const auto* p = text.toRawUTF8(); *p != 0; ++p)
    {
        const auto c = (unsigned char) *p;

        if (juce::CharacterFunctions::isLetterOrDigit ((char) c) && c < 0x80)
            encoded << (char) c;
        else if (c == '-' || c == '.' || c == '_' || c == '~')
            encoded << (char) c;
        else
            encoded << '%' << hex[c >> 4] << hex[c & 15];
    }

    return encoded;
}

juce::String SocialNetworkInfo::makeShareAddress (const juce::String& title, const juce::String& url) const
{
    const std::array<std::pair<juce::String, juce::String>, 2> values { { { "{title}", percentEncode (title) },
                                                                          { "{url}", percentEncode (url) } } };
    juce::String address;
    auto rest = addressTemplate;

    while (rest.isNotEmpty())
    {
        const auto brace = rest.indexOfChar ('{');

        if (brace < 0)
        {
            address << rest;
            break;
        }

        address << rest.substring (0, brace);
        rest = rest.substring (brace);
        const auto* value = std::ranges::find_if (values, [&] (const auto& v) { return rest.startsWith (v.first); });

        if (value != values.end())
        {
            address << value->second;
            rest = rest.substring (value->first.length());
        }
        else
        {
            address << '{';
            rest = rest.substring (1);
        }
    }

    return address;
}

//==============================================================================
SocialShareForm::SocialShareForm (ForumManager* manager, const juce::String& title, const juce::String& url)
    : BaseForumForm (manager),
      shareTitle (title),
      shareURL (url)
{
}

juce::Result SocialShareForm::createContent()
{
    if (getForumManager() == nullptr)
        return juce::Result::fail ("Unexpected error");

    for (const auto& entry : getSocialNetworks())
    {
        const auto icon = loadImageResource (entry.iconId);

        if (! icon.isValid())
            continue;

        auto* button = networkButtons.add (new SocialNetworksButton (entry));
        button->setImages (false, true, true, icon, 0.75f, {}, {}, 1.0f, {}, {}, 0.65f, {}, 0.0f);
        button->setTooltip (entry.name);
        button->addListener (this);
        addAndMakeVisible (button);
    }

    addFormButton (cancelButton, juce::translate ("Cancel"), 2);

    const auto width = 2 * Metrics().margin + gridWidth;
    setSize (width, layoutForWidth (width));
    return juce::Result::ok();
}

int SocialShareForm::layoutForWidth (int width)
{
    const Metrics m;
    const auto inner = m.innerArea (width);
    const auto x = inner.getX(), wi = inner.getWidth();
    const auto side = std::max (0, (wi - (buttonsPerRow + 1) * gridGap) / buttonsPerRow);
    const auto count = networkButtons.size();
    auto bottom = m.margin;

    for (int first = 0; first < count; first += buttonsPerRow)
    {
        const auto inRow = std::min (buttonsPerRow, count - first);
        const auto shift = inRow < buttonsPerRow ? std::max (0, (wi - inRow * (side + gridGap) - gridGap) / 2) : 0;
        const auto top = bottom + gridGap;

        for (int k = 0; k < inRow; ++k)
        {
            const auto left = x + shift + gridGap + k * (side + gridGap);
            networkButtons[first + k]->setBounds (left, top, std::clamp (inner.getRight() - left, 0, side), side);
        }

        bottom = top + side;
    }

    const auto cancelTop = bottom + m.halfRow + 2 * m.margin;
    cancelButton.setTopLeftPosition (x + std::max (0, wi - cancelButton.getWidth()) / 2, cancelTop);
    return cancelTop + cancelButton.getHeight() + 2 * m.margin;
}

void SocialShareForm::paint (juce::Graphics& g)
{
    g.fillAll (currentLookAndFeel().controlBackgroundColour);
}

void SocialShareForm::resized()
{
    layoutForWidth (getWidth());
}

void SocialShareForm::buttonClicked (juce::Button* button)
{
    if (button == &cancelButton)
    {
        if (getForumManager() != nullptr)
            closeForm (0);

        return;
    }

    if (auto* service = dynamic_cast<SocialNetworksButton*> (button); service != nullptr && service->network->shareLink)
        service->network->shareLink (shareTitle, shareURL);
}

} // namespace cmn
