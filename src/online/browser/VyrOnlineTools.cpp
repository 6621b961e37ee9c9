#include "online/browser/VyrOnlineTools.h"

#include "base/AppServices.h"
#include "base/VyrCommands.h"
#include "online/ReportPostForm.h"
#include "online/SocialShareForm.h"
#include "platform/Launcher.h"
#include "ui/editor/VyrBaseEditor.h"
#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"

#include "res/Icons.h"

namespace vyr
{

namespace
{
struct ToolRow
{
    VyrOnlineTools::Tool tool;
    cmn::ResourceId icon;
    const char* tooltip;
};

constexpr ToolRow toolRows[] {
    { VyrOnlineTools::Tool::like, res::iconLike, "Like this preset" },
    { VyrOnlineTools::Tool::comments, res::iconComment, "View/post comment(s) about this preset" },
    { VyrOnlineTools::Tool::video, res::iconVideo, "Show related video" },
    { VyrOnlineTools::Tool::report, res::iconReport, "Report this preset" },
    { VyrOnlineTools::Tool::share, res::iconShare, "Share online page of this preset via social networks" },
    { VyrOnlineTools::Tool::logOut, res::iconLogOut, "Log Out" },
    { VyrOnlineTools::Tool::unlike, res::iconUnlike, "Unlike this preset" },
};

constexpr int gridRows = 3, gridColumns = 2;

int rnd (double x)
{
    return juce::roundToInt (x);
}

/** The panel's column from the top down: its left edge and width, the next y and the height still left. */
struct ToolsColumn
{
    int x, width, y, room;

    /** The next strip of the height, or of what is left. */
    juce::Rectangle<int> take (int height)
    {
        const auto used = std::min (height, room);
        const juce::Rectangle<int> strip { x, y, width, used };
        y += used;
        room -= used;
        return strip;
    }
};

struct GridSizes
{
    int side = 0, horizontalGap = 0, verticalGap = 0;
};

/** The largest side up to the wanted one at which three rows of two still leave gaps around them. */
GridSizes chooseGridSizes (int height, int width, int m, int wanted)
{
    GridSizes sizes;
    auto& [s, hg, vg] = sizes;

    for (int k = 0; k <= 2 * m; ++k)
    {
        s = std::max (0, std::min ({ (height - 8 * m + 4 * k) / 3, (width - 6 * m + 3 * k) / 2, wanted }));
        vg = std::min ((height - 3 * s) / 4, s / 2);
        hg = (width - 2 * s) / 3;

        if (s >= wanted || hg <= 0 || vg <= 0)
            break;
    }

    vg = std::max (0, vg);
    hg = std::max (0, hg);
    return sizes;
}

/** Rows of buttons down the rest of the column, each row after its gap and each button after its own. */
void layOutGrid (const std::vector<juce::Button*>& buttons, ToolsColumn& column, const GridSizes& sizes)
{
    for (int row = 0; row < gridRows; ++row)
    {
        (void) column.take (sizes.verticalGap);
        const auto strip = column.take (sizes.side);
        auto x = column.x;

        for (int index = 0; index < gridColumns; ++index)
        {
            x += sizes.horizontalGap;
            const auto width = std::clamp (column.x + column.width - x, 0, sizes.side);
            buttons[(size_t) (row * gridColumns + index)]->setBounds (x, strip.getY(), width, strip.getHeight());
            x += width;
        }
    }
}

bool hasPage (const cmn::ForumPost& post)
{
    return post.permalinkLink.isNotEmpty() && juce::URL (post.permalinkLink).toString (false).isNotEmpty();
}
} // namespace

juce::Image VyrOnlineTools::makeAvatarImage (const juce::Image& avatar)
{
    const auto width = avatar.isValid() ? avatar.getWidth() : 0;
    const auto height = avatar.isValid() ? std::clamp (avatar.getHeight(), 96, 256) : 96;
    const auto w = width > 95 ? std::min (width, 256) : 96;

    juce::Image image (juce::Image::ARGB, w, height, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::white);

    if (avatar.isValid())
        g.drawImage (avatar, 0, 0, w, height, 0, 0, avatar.getWidth(), avatar.getHeight());

    return image;
}

VyrOnlineTools::VyrOnlineTools (const juce::WeakReference<cmn::ForumManager>& forum) : forumManager (forum)
{
    setOpaque (true);
    const auto profile = juce::translate ("Your Profile Page");

    auto* manager = getForum();
    const auto avatar = manager == nullptr               ? juce::Image()
                        : manager->getAvatar().isValid() ? manager->getAvatar()
                                                         : manager->getDefaultAvatar();
    const auto image = makeAvatarImage (avatar);
    avatarButton.setImages (false, true, true, image, 0.75f, {}, image, 1.0f, {}, image, 0.65f, {});
    avatarButton.setTooltip (profile);
    avatarButton.addListener (this);
    addAndMakeVisible (avatarButton);

    nameLink.setButtonText (manager != nullptr ? manager->getUserName() : juce::String());
    nameLink.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    nameLink.setTooltip (profile);
    nameLink.addListener (this);
    addAndMakeVisible (nameLink);

    for (const auto& row : toolRows)
    {
        auto& button = *buttons.emplace_back (
            std::make_unique<cmn::SvgDrawableButton> (row.icon, 0.15f, juce::DrawableButton::ImageFitted, 0.8f, false));
        button.setWantsKeyboardFocus (false);
        button.setTooltip (juce::translate (row.tooltip));
        button.addListener (this);
        addAndMakeVisible (button);

        if (row.tool != Tool::unlike)
            toolButtons.push_back (&button);
    }

    updateFromPost();
}

VyrOnlineTools::~VyrOnlineTools()
{
    masterReference.clear();
}

void VyrOnlineTools::NameLink::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto& look = cmn::currentLookAndFeel();
    const auto colour = findColour (juce::HyperlinkButton::textColourId);
    g.setColour (down ? colour.darker() : highlighted ? colour.brighter() : colour);
    g.setFont (highlighted ? look.underlinedFont : look.baseFont);
    g.drawText (getButtonText(), getLocalBounds(), juce::Justification::centred, true);
}

juce::Button& VyrOnlineTools::getButton (Tool tool) const
{
    return *buttons[(size_t) tool];
}

void VyrOnlineTools::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (auto* table = dynamic_cast<cmn::ThreadsTableViewer*> (source))
        setThreadFromTable (*table);
}

void VyrOnlineTools::setThreadFromTable (const cmn::ThreadsTableViewer& table)
{
    setThread (table.getThreadForRow (table.getSelectedRow()));
}

void VyrOnlineTools::setThread (std::shared_ptr<cmn::ForumThread> thread)
{
    currentThread = std::move (thread);
    updateFromPost();
}

bool VyrOnlineTools::updateButtonStates()
{
    auto* manager = getForum();

    if (manager != nullptr && manager->isLoggedIn() && currentThread != nullptr
        && currentThread->getFirstPost() != nullptr)
    {
        getButton (Tool::logOut).setEnabled (true);
        return true;
    }

    for (const auto& button : buttons)
        button->setEnabled (false);

    getButton (Tool::logOut).setEnabled (true);
    getButton (Tool::like).setVisible (true);
    getButton (Tool::unlike).setVisible (false);
    return false;
}

void VyrOnlineTools::updateFromPost()
{
    if (! updateButtonStates())
        return;

    const auto& post = *currentThread->getFirstPost();
    const auto page = hasPage (post);

    getButton (Tool::like).setVisible (! post.isLiked);
    getButton (Tool::like).setEnabled (post.canLike);
    getButton (Tool::unlike).setVisible (post.isLiked);
    getButton (Tool::unlike).setEnabled (post.canLike);
    getButton (Tool::report).setEnabled (post.canReport && post.reportLink.isNotEmpty());
    getButton (Tool::comments).setEnabled (post.canView && page);
    getButton (Tool::video).setEnabled (post.mediaURL.isNotEmpty());
    getButton (Tool::share).setEnabled (page);
    getButton (Tool::logOut).setEnabled (true);
}

void VyrOnlineTools::buttonClicked (juce::Button* button)
{
    if (button == &getButton (Tool::logOut))
    {
        if (auto* manager = getForum(); manager != nullptr && manager->isLoggedIn())
            manager->signOut();

        cmn::postCommandAsync (commands::editor);
        cmn::sendMouseExit (this);
        return;
    }

    if (button == &nameLink)
    {
        if (auto* manager = getForum())
            manager->openUserProfilePage();

        return;
    }

    if (! updateButtonStates())
        return;

    const auto thread = currentThread; // kept while a request runs
    const auto& post = *thread->getFirstPost();

    if (button == &avatarButton)
        getForum()->openUserProfilePage();
    else if (button == &getButton (Tool::comments))
    {
        if (post.canView && post.permalinkLink.isNotEmpty())
            platform::openAddress (post.permalinkLink);
    }
    else if (button == &getButton (Tool::video))
    {
        if (post.mediaURL.isNotEmpty())
            platform::openAddress (post.mediaURL);
    }
    else if (button == &getButton (Tool::report))
        report (post);
    else if (button == &getButton (Tool::share))
        share (post);
    else if (button == &getButton (Tool::like))
        like (true);
    else if (button == &getButton (Tool::unlike))
        like (false);
}

void VyrOnlineTools::like (bool liked)
{
    const auto thread = currentThread;
    const auto post = thread->getFirstPost();

    if (! post->canLike)
        return;

    const juce::WeakReference<VyrOnlineTools> self (this);
    auto* manager = getForum();
    const auto result = liked ? manager->likePost (post->postId) : manager->dislikePost (post->postId);

    // The message loop has run meanwhile: the panel may have gone, and the forum's refusal is the user's to read.
    if (result.failed())
    {
        cmn::AppServices::showErrorMessageAsync (result.getErrorMessage());
        return;
    }

    if (post->isLiked != liked)
        post->markLiked (liked);

    if (self == nullptr)
        return;

    updateFromPost();
    sendChangeMessage();
}

void VyrOnlineTools::report (const cmn::ForumPost& post)
{
    if (post.canReport)
        getForum()->showForm (juce::translate ("Report preset"), new cmn::ReportPostForm (getForum(), post.postId));
}

void VyrOnlineTools::share (const cmn::ForumPost& post)
{
    const auto text = juce::translate ("I thought you might like this: '_PR_NAME_' Korvane-VYR preset")
                          .replace ("_PR_NAME_", post.threadTitle);
    const auto title = juce::translate ("Share the '_PR_NAME_' preset page via social networks")
                           .replace ("_PR_NAME_", post.threadTitle);
    getForum()->showForm (title, new cmn::SocialShareForm (getForum(), text, post.permalinkLink));
}

void VyrOnlineTools::paint (juce::Graphics& g)
{
    const auto& look = cmn::currentLookAndFeel();
    g.fillAll (look.windowBackgroundColour);
    VyrBaseEditor::paintPanel (g, getLocalBounds());

    if (! captionArea.isEmpty())
    {
        g.setColour (look.textColour);
        g.setFont (look.baseFont);
        g.drawText (juce::translate ("Online tools:"), captionArea, juce::Justification::centredLeft, true);
    }
}

void VyrOnlineTools::resized()
{
    const auto m = VyrBaseEditor::getTitleHeight();
    const auto u = (double) cmn::currentLookAndFeel().textHeight;
    ToolsColumn column { 2 * m, std::max (0, getWidth() - 4 * m), m, std::max (0, getHeight() - 2 * m) };

    captionArea = column.take (rnd (1.7 * u));

    // The avatar is a third of the width, centred.
    const auto a = column.width / 3, g = (column.width - a) / 2;
    const auto avatarStrip = column.take (a);
    avatarButton.setBounds (avatarStrip.getX() + g, avatarStrip.getY(), std::max (0, column.width - 2 * g),
                            avatarStrip.getHeight());

    nameLink.setBounds (column.take (rnd (1.7 * u)));

    layOutGrid (toolButtons, column, chooseGridSizes (column.room, column.width, m, rnd (1.8 * u)));
    getButton (Tool::unlike).setBounds (getButton (Tool::like).getBounds());
}

} // namespace vyr
