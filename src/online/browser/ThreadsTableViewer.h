#pragma once

#include "app/OnlineUtils.h"
#include "online/ForumManager.h"
#include "widgets/controls/AppLabel.h"
#include "widgets/controls/AppTextButton.h"
#include "widgets/controls/SvgDrawableButton.h"

#include <atomic>

namespace cmn
{

/** A component of the forum's screens that paints the connection-failure text once its manager has gone. */
class BaseForumViewer : public juce::Component
{
public:
    explicit BaseForumViewer (const juce::WeakReference<ForumManager>&);

    bool isForumAlive() const { return hasForumManager && forumManager != nullptr; }

    void paint (juce::Graphics&) override;
    void resized() override {}

protected:
    /** The failure text over the background, unless the manager is alive. */
    void paintConnectionFailure (juce::Graphics&, juce::Colour background);

    juce::WeakReference<ForumManager> forumManager;
    const bool hasForumManager;
};

/** The paged, sortable table of one forum's threads, each a shared preset.

    One page at a time is asked of the forum manager; a worker named "validate_threads" then passes each thread of it
    through validateItem(), and a row appears for each one accepted, in list order. Below the table a bar holds the
    refresh button and a button per page, with a window over them when they do not fit. The column layout is kept in
    the settings under the prefix followed by ".online.state". The table sends a change message when its selection
    changes. Message thread, but for the worker.
*/
class ThreadsTableViewer : public BaseForumViewer,
                           public juce::TableListBoxModel,
                           public juce::TableHeaderComponent::Listener,
                           public juce::Button::Listener,
                           private juce::AsyncUpdater,
                           public juce::ChangeBroadcaster
{
public:
    enum ColumnId
    {
        idColumn = 2,
        modificationDateColumn = 4,
        lastCommentDateColumn = 6,
        commentsColumn = 10,
        likesColumn = 12,
        nameColumn = 14,
        authorColumn = 16
    };

    static constexpr int forumId = 27, threadsPerPage = 20, initialSortCode = 7;
    /** The most page buttons that a reply gets, whatever page count it claims. */
    static constexpr int maxPageButtons = 500;

    ThreadsTableViewer (const juce::WeakReference<ForumManager>&, const juce::String& settingsKeyPrefix,
                        std::vector<int> columnIds);
    ~ThreadsTableViewer() override;

    /** Asks for the page, at least 1, on the next turn of the message loop. */
    void showPage (int page);
    /** Fetches the page behind the manager's progress window, and shows whatever came back. */
    void requestPage (int page);
    /** Shows the list, whose threads the worker checks with files from the source, if any. */
    void setThreadList (std::shared_ptr<ForumNode>, std::shared_ptr<const ForumManager::AttachmentSource> = {});
    /** Sorts by the code and reloads page 1; the current code does nothing. */
    void setSortOrder (int sortCode);
    int getSortCode() const noexcept { return sortCode; }

    const std::shared_ptr<ForumThread>& getThreadForRow (int row) const;
    int getCurrentPage() const;
    int getNumPages() const;
    int getRequestedPage() const noexcept { return currentPage; }
    int getSelectedRow() const { return table.getSelectedRow (0); }
    /** Any thread. True from a new list until the worker has been through all of its threads: the rows that it
        accepted may still be on their way to the table. */
    bool isCheckingThreads() const noexcept { return checking; }

    juce::TableListBox& getTable() noexcept { return table; }
    const juce::OwnedArray<AppTextButton>& getPageButtons() const noexcept { return pageButtons; }
    juce::Button& getRefreshButton() noexcept { return refreshButton; }
    juce::Button& getBackButton() noexcept { return backButton; }
    juce::Button& getForwardButton() noexcept { return forwardButton; }
    juce::Label& getPagesLabel() noexcept { return pagesLabel; }

    void updatePageButtons();
    void layoutPageButtons (juce::Rectangle<int>);

    /** The cell text of a column of the thread's first post; empty for a column not in the table. */
    static juce::String getCellText (const ForumThread&, int columnId);

    //==============================================================================
    void lookAndFeelChanged() override;
    void paint (juce::Graphics&) override;
    void resized() override;

    int getNumRows() override;
    void paintRowBackground (juce::Graphics&, int row, int width, int height, bool selected) override;
    void paintCell (juce::Graphics&, int row, int columnId, int width, int height, bool selected) override;
    void sortOrderChanged (int columnId, bool forwards) override;
    void selectedRowsChanged (int lastRowSelected) override;

    void tableColumnsChanged (juce::TableHeaderComponent*) override;
    void tableColumnsResized (juce::TableHeaderComponent*) override;
    void tableSortOrderChanged (juce::TableHeaderComponent*) override;
    void tableColumnDraggingChanged (juce::TableHeaderComponent*, int columnId) override;

    void buttonClicked (juce::Button*) override;

protected:
    /** Draws a cell of a thread that has a first post; the base draws the column's text. */
    virtual void paintThreadCell (juce::Graphics&, const std::shared_ptr<ForumThread>&, int columnId, int width,
                                  int height, bool selected);
    /** Message thread, under the lock, before a new list is validated. */
    virtual void itemsValidationStarted() {}
    /** Message thread, after every thread of the list has been through validateItem. */
    virtual void itemsValidationFinished() {}
    /** The worker, for each thread in list order: true shows it. */
    virtual bool validateItem (const std::shared_ptr<ForumThread>&, juce::Thread* worker);

    /** The current list's way to its files, taken from the manager on the message thread; empty without a manager.
        Replaced only while the worker is stopped, so the worker may read it. */
    const std::shared_ptr<const ForumManager::AttachmentSource>& getAttachmentSource() const noexcept
    {
        return attachmentSource;
    }

    /** Why the last page asked for did not come, as the forum client put it; empty when it came. */
    const juce::String& getRequestFailure() const noexcept { return requestFailure; }

    /** Ends the worker and its request, and joins it. A subclass calls it first in its destructor, as the worker
        calls the subclass's validateItem. */
    void stopValidation();

    juce::CriticalSection lock; // rows, and the subclass's row data
    std::unique_ptr<juce::Drawable> likeIcon;

private:
    class ValidateItemsThread;

    void createColumns (const std::vector<int>&);
    void rememberHeaderState();
    void restoreHeaderState (const std::vector<int>&);
    /** The number of columns in a stored header layout; -1 when it is none. */
    static int countStoredColumns (const juce::String&);
    void headerChanged (juce::TableHeaderComponent*);
    void scrollPageBar (int step);
    struct PageBarCursor;
    void unscrollPageBar();
    void layoutAllPageButtons (PageBarCursor&);
    /** The first and last page buttons with a window of the others, and the buttons that move the window. */
    void layoutScrolledPageButtons (PageBarCursor&);
    /** Moves the window to the selected page on its first layout, keeps it within the buttons, and returns how many
        buttons it shows. */
    int choosePageWindow (const PageBarCursor&);
    int findSelectedPageButton() const;
    void placePageScrollButtons (PageBarCursor&, int lastVisiblePageButton);
    void handleAsyncUpdate() override;
    juce::String getStateKey() const { return settingsKeyPrefix + ".online.state"; }

    int sortCode = -1;
    const juce::String settingsKeyPrefix;
    const std::vector<int> columnIds;
    juce::String headerState;
    bool headerStateChanged = false;
    std::shared_ptr<ForumNode> currentNode;
    juce::String requestFailure;
    std::shared_ptr<const ForumManager::AttachmentSource> attachmentSource;
    std::unique_ptr<ValidateItemsThread> validator;
    std::atomic<bool> checking { false };
    std::vector<int> rows;
    juce::TableListBox table;

    AppLabel pagesLabel;
    SvgDrawableButton refreshButton;
    juce::OwnedArray<AppTextButton> pageButtons;
    juce::Rectangle<int> pageBarArea;
    int firstVisiblePageButton = -1;
    SvgDrawableButton backButton, forwardButton;

    int currentPage = 1;

    JUCE_DECLARE_WEAK_REFERENCEABLE (ThreadsTableViewer)
};

} // namespace cmn
