#pragma once

#include "online/browser/ThreadsTableViewer.h"

namespace vyr
{

/** The browser's right column: the forum user's avatar and name, and the actions on the preset selected in the
    table: like or unlike, its comments, its video, report, share, and leaving.

    An action is offered only while the forum counts the user as logged in and the preset's post grants it. A like or
    unlike changes the post's record only when the forum has taken it, and then sends a change message. Message
    thread only.
*/
class VyrOnlineTools final : public juce::Component,
                             public juce::ChangeListener,
                             public juce::ChangeBroadcaster,
                             private juce::Button::Listener
{
public:
    explicit VyrOnlineTools (const juce::WeakReference<cmn::ForumManager>&);
    ~VyrOnlineTools() override;

    /** Follows the table's selected row. */
    void setThreadFromTable (const cmn::ThreadsTableViewer&);
    void setThread (std::shared_ptr<cmn::ForumThread>);
    const std::shared_ptr<cmn::ForumThread>& getThread() const noexcept { return currentThread; }

    /** Disables all but log-out unless a user is logged in and a thread with a first post is selected. */
    bool updateButtonStates();
    void updateFromPost();

    enum class Tool
    {
        like,
        comments,
        video,
        report,
        share,
        logOut,
        unlike
    };

    juce::Button& getButton (Tool) const;
    juce::Button& getAvatarButton() noexcept { return avatarButton; }
    juce::Button& getNameLink() noexcept { return nameLink; }

    /** The avatar's picture at the size the button shows it: at most 256 wide, 96 to 256 high, at least 96 wide. */
    static juce::Image makeAvatarImage (const juce::Image& avatar);

    void changeListenerCallback (juce::ChangeBroadcaster*) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    /** The user's name, drawn as a link; a click opens the profile page through the launcher. */
    class NameLink final : public juce::Button
    {
    public:
        NameLink() : juce::Button ({}) {}
        void paintButton (juce::Graphics&, bool highlighted, bool down) override;
    };

    void buttonClicked (juce::Button*) override;
    void like (bool liked);
    void share (const cmn::ForumPost&);
    void report (const cmn::ForumPost&);
    cmn::ForumManager* getForum() const { return forumManager.get(); }

    juce::WeakReference<cmn::ForumManager> forumManager;
    juce::Rectangle<int> captionArea;
    juce::ImageButton avatarButton;
    NameLink nameLink;
    std::shared_ptr<cmn::ForumThread> currentThread;
    std::vector<std::unique_ptr<cmn::SvgDrawableButton>> buttons; // in the order of Tool
    std::vector<juce::Button*> toolButtons;                       // the grid, without unlike

    JUCE_DECLARE_WEAK_REFERENCEABLE (VyrOnlineTools)
};

} // namespace vyr
