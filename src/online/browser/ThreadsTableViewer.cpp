#include "online/browser/ThreadsTableViewer.h"

#include "base/AppServices.h"
#include "base/SettingsFile.h"
#include "res/Icons.h"
#include "widgets/ComponentUtils.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/SvgIcons.h"

namespace cmn
{

namespace
{
constexpr int hookSliceMs = 25;
constexpr float likeIconOpacity = 0.6f;

struct Column
{
    int id;
    const char* title;
    float preferredChars;
    bool sortable;
};

constexpr Column columns[] = {
    { ThreadsTableViewer::idColumn, "ID", 6.0f, false },
    { ThreadsTableViewer::modificationDateColumn, "Modification Date", 10.0f, true },
    { ThreadsTableViewer::lastCommentDateColumn, "Last Comment Date", 10.0f, true },
    { ThreadsTableViewer::commentsColumn, "Comments", 6.0f, true },
    { ThreadsTableViewer::likesColumn, "Likes", 6.0f, true },
    { ThreadsTableViewer::nameColumn, "Name", 25.0f, true },
    { ThreadsTableViewer::authorColumn, "Author", 16.0f, true },
};

const Column* findColumn (int id)
{
    for (const auto& column : columns)
        if (column.id == id)
            return &column;

    return nullptr;
}

juce::String formatDate (juce::int64 ms)
{
    return juce::Time (ms).toString (true, false);
}

juce::String countText (int count)
{
    return count < 1 ? juce::String() : juce::String (count);
}
} // namespace

//==============================================================================
BaseForumViewer::BaseForumViewer (const juce::WeakReference<ForumManager>& manager)
    : forumManager (manager),
      hasForumManager (manager != nullptr)
{
    setOpaque (true);
}

void BaseForumViewer::paint (juce::Graphics& g)
{
    paintConnectionFailure (g, currentLookAndFeel().windowBackgroundColour);
}

void BaseForumViewer::paintConnectionFailure (juce::Graphics& g, juce::Colour background)
{
    g.fillAll (background);

    if (isForumAlive())
        return;

    const auto& look = currentLookAndFeel();
    constexpr int maxLines = 10;
    g.setColour (look.textColour);
    g.setFont (look.baseFont.withHeight (look.baseFont.getHeight() * 1.5f));
    g.drawFittedText (OnlineUtils::getConnectionErrorText (true), getLocalBounds().reduced (getWidth() / 6, 0),
                      juce::Justification::centred, maxLines, 1.0f);
}

//==============================================================================
/** Passes the threads of the current list through the table's check, off the message thread. */
class ThreadsTableViewer::ValidateItemsThread final : public juce::Thread
{
public:
    explicit ValidateItemsThread (ThreadsTableViewer& t) : Thread ("validate_threads"), table (t) {}

    /** Ends a request under way too. Any thread. */
    void cancel()
    {
        signalThreadShouldExit();
        cancellation.cancel();
    }

    void run() override
    {
        const OnlineUtils::Cancellation::Scope scope (cancellation);
        const auto node = table.currentNode; // replaced only while this is stopped
        const juce::Component::SafePointer<ThreadsTableViewer> target (&table);

        if (! runHook (
                [target, node]
                {
                    if (auto* alive = findCurrent (target, node))
                    {
                        const juce::ScopedLock sl (alive->lock);
                        alive->itemsValidationStarted();
                    }
                }))
            return;

        if (! validateAll (target, node))
            return;

        table.checking = false;
        runHook (
            [target, node]
            {
                if (auto* alive = findCurrent (target, node))
                    alive->itemsValidationFinished();
            });
    }

private:
    using Target = juce::Component::SafePointer<ThreadsTableViewer>;

    /** The table while it still shows the list. A hook that arrives after its list has been replaced is stale: a
        worker that is stopped while waiting for one leaves it posted, and so are the rows that were on their way. */
    static ThreadsTableViewer* findCurrent (const Target& target, const std::shared_ptr<ForumNode>& node)
    {
        auto* alive = target.getComponent();
        return alive != nullptr && alive->currentNode == node ? alive : nullptr;
    }

    /** Posts a row for each thread that passes. False when asked to exit. */
    bool validateAll (const Target& target, const std::shared_ptr<ForumNode>& node)
    {
        const auto count = node != nullptr ? (int) node->threads.size() : 0;

        for (int i = 0; i < count; ++i)
        {
            const auto accepted = table.validateItem (node->threads[(size_t) i], this);

            if (threadShouldExit())
                return false;

            if (accepted)
                postRow (target, node, i);
        }

        return true;
    }

    static void postRow (const Target& target, const std::shared_ptr<ForumNode>& node, int index)
    {
        juce::MessageManager::callAsync (
            [target, node, index]
            {
                if (auto* alive = findCurrent (target, node))
                {
                    {
                        const juce::ScopedLock sl (alive->lock);
                        alive->rows.push_back (index);
                    }
                    alive->table.updateContent();
                }
            });
    }

    /** Posts the work and waits for it, or for the request to exit. False when asked to exit. */
    template <typename Work>
    bool runHook (Work work)
    {
        auto done = std::make_shared<juce::WaitableEvent>();
        juce::MessageManager::callAsync (
            [work, done]
            {
                work();
                done->signal();
            });

        while (! done->wait (hookSliceMs))
            if (threadShouldExit())
                return false;

        return ! threadShouldExit();
    }

    ThreadsTableViewer& table;
    OnlineUtils::Cancellation cancellation;
};

//==============================================================================
ThreadsTableViewer::ThreadsTableViewer (const juce::WeakReference<ForumManager>& manager, const juce::String& prefix,
                                        std::vector<int> ids)
    : BaseForumViewer (manager),
      settingsKeyPrefix (prefix),
      columnIds (std::move (ids)),
      validator (std::make_unique<ValidateItemsThread> (*this)),
      table ({}, this),
      refreshButton (res::iconRefresh, 75),
      backButton (res::iconChevronLeft, 75),
      forwardButton (res::iconChevronRight, 75)
{
    restoreHeaderState (columnIds);
    table.getHeader().setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // The columns share out the table's width, down to their minimums, rather than run on behind a scroll bar.
    table.getHeader().setStretchToFitActive (true);
    table.getHeader().addListener (this);
    addAndMakeVisible (table);

    pagesLabel.setText (TRANS ("Pages:"), juce::dontSendNotification);
    pagesLabel.setJustificationType (juce::Justification::centredLeft);
    addChildComponent (pagesLabel);
    refreshButton.setTooltip (TRANS ("Refresh"));
    refreshButton.addListener (this);
    addAndMakeVisible (refreshButton);
    backButton.onClick = [this] { scrollPageBar (-1); };
    forwardButton.onClick = [this] { scrollPageBar (1); };

    for (auto* button : { &refreshButton, &backButton, &forwardButton })
    {
        button->setWantsKeyboardFocus (false);

        if (button != &refreshButton)
            addChildComponent (*button);
    }

    table.setRowHeight (std::max (1, textHeightUnits (1.7f)));
    table.setModel (this);
    lookAndFeelChanged();
    setSortOrder (initialSortCode);
}

ThreadsTableViewer::~ThreadsTableViewer()
{
    stopValidation();
    table.getHeader().removeListener (this);

    if (settingsKeyPrefix.isNotEmpty() && headerStateChanged)
    {
        auto& settings = AppServices::get().getSettings();
        settings.setValue (getStateKey(), headerState);
        settings.saveIfNeeded();
    }
}

void ThreadsTableViewer::stopValidation()
{
    // Joined rather than killed: the worker may be inside a request, which the cancellation ends at once.
    validator->cancel();
    validator->waitForThreadToExit (-1);
}

//==============================================================================
void ThreadsTableViewer::createColumns (const std::vector<int>& ids)
{
    const auto& look = currentLookAndFeel();

    for (const auto id : ids)
        if (const auto* column = findColumn (id))
        {
            const auto title = TRANS (column->title);
            const auto minimum = (int) std::ceil (look.boldFont.getStringWidthFloat (title)) + charWidthUnits (4.0f);
            const auto width = std::max (minimum, charWidthUnits (column->preferredChars));
            const int flags = column->sortable
                                  ? juce::TableHeaderComponent::defaultFlags
                                  : juce::TableHeaderComponent::visible | juce::TableHeaderComponent::resizable
                                        | juce::TableHeaderComponent::draggable
                                        | juce::TableHeaderComponent::appearsOnColumnMenu;
            table.getHeader().addColumn (title, id, width, minimum, 2 * width, flags);
        }
}

int ThreadsTableViewer::countStoredColumns (const juce::String& state)
{
    const auto layout = juce::parseXMLIfTagMatches (state, "TABLELAYOUT");
    return layout != nullptr ? layout->getNumChildElements() : -1;
}

void ThreadsTableViewer::restoreHeaderState (const std::vector<int>& ids)
{
    auto& header = table.getHeader();
    header.removeAllColumns();
    createColumns (ids);
    headerState = AppServices::get().getSettings().getValue (getStateKey());

    // The header takes from a stored layout only the columns that it has, so the count is the stored one's: a layout
    // of another list of columns is dropped whole rather than laid over this one.
    if (headerState.isNotEmpty() && countStoredColumns (headerState) == header.getNumColumns (false))
    {
        header.restoreFromString (headerState);

        if (! header.isColumnVisible (nameColumn))
            header.setColumnVisible (nameColumn, true);
    }

    table.updateContent();
}

void ThreadsTableViewer::rememberHeaderState()
{
    if (settingsKeyPrefix.isEmpty())
        return;

    if (const auto state = table.getHeader().toString(); state != headerState)
    {
        headerState = state;
        headerStateChanged = true;
    }
}

void ThreadsTableViewer::headerChanged (juce::TableHeaderComponent* header)
{
    if (header == &table.getHeader())
        postTo (*this, [] (ThreadsTableViewer& self) { self.rememberHeaderState(); });
}

void ThreadsTableViewer::tableColumnsChanged (juce::TableHeaderComponent* header)
{
    headerChanged (header);
}

void ThreadsTableViewer::tableColumnsResized (juce::TableHeaderComponent* header)
{
    headerChanged (header);
}

void ThreadsTableViewer::tableSortOrderChanged (juce::TableHeaderComponent* header)
{
    headerChanged (header);
}

void ThreadsTableViewer::tableColumnDraggingChanged (juce::TableHeaderComponent* header, int columnId)
{
    if (columnId == 0)
        headerChanged (header);
}

//==============================================================================
void ThreadsTableViewer::sortOrderChanged (int columnId, bool forwards)
{
    sendMouseExit (&table.getHeader());
    const auto code = std::min (forwards ? columnId + 1 : columnId, ForumNode::maxSortCode);
    postTo (*this, [code] (ThreadsTableViewer& self) { self.setSortOrder (code); });
}

void ThreadsTableViewer::setSortOrder (int code)
{
    if (code == sortCode)
        return;

    sortCode = code;
    const auto column = code - code % 2;
    const auto forwards = code % 2 != 0;
    auto& header = table.getHeader();

    if (header.getIndexOfColumnId (column, false) >= 0 && ! header.isColumnVisible (column))
        header.setColumnVisible (column, true);

    header.setSortColumnId (column, forwards);
    showPage (1);
}

void ThreadsTableViewer::showPage (int page)
{
    currentPage = std::max (page, 1);
    postTo (*this, [page] (ThreadsTableViewer& self) { self.requestPage (page); });
}

void ThreadsTableViewer::requestPage (int page)
{
    table.deselectAllRows();
    std::shared_ptr<ForumNode> node;
    std::shared_ptr<const ForumManager::AttachmentSource> source;
    juce::String failure;

    if (isForumAlive())
    {
        node = std::make_shared<ForumNode> (forumId, threadsPerPage, page, sortCode, juce::String());
        const juce::Component::SafePointer<ThreadsTableViewer> self (this);
        const juce::WeakReference<ForumManager> manager (forumManager);
        const auto result = manager->getForumThreads (node); // shows whatever the request left in the query

        if (self == nullptr)
            return;

        failure = result.getErrorMessage();

        // The worker gets what it needs of the manager now: it never touches the manager or its weak reference.
        if (manager != nullptr)
            source = manager->getAttachmentSource();
    }

    requestFailure = failure;
    setThreadList (std::move (node), std::move (source));
}

void ThreadsTableViewer::setThreadList (std::shared_ptr<ForumNode> node,
                                        std::shared_ptr<const ForumManager::AttachmentSource> source)
{
    if (node != nullptr && node == currentNode)
        return;

    // The old worker reads the list it is replacing, so it has ended before the list goes.
    stopValidation();

    {
        const juce::ScopedLock sl (lock);
        rows.clear();
        currentNode = std::move (node);
        attachmentSource = std::move (source);
    }

    table.updateContent();
    checking = true;
    validator = std::make_unique<ValidateItemsThread> (*this);
    validator->startThread();
    updatePageButtons();
    resized();
}

bool ThreadsTableViewer::validateItem (const std::shared_ptr<ForumThread>&, juce::Thread* worker)
{
    return worker == nullptr || ! worker->threadShouldExit();
}

const std::shared_ptr<ForumThread>& ThreadsTableViewer::getThreadForRow (int row) const
{
    static const std::shared_ptr<ForumThread> none;

    if (currentNode == nullptr || row < 0 || row >= (int) rows.size())
        return none;

    const auto index = rows[(size_t) row];
    return index >= 0 && index < (int) currentNode->threads.size() ? currentNode->threads[(size_t) index] : none;
}

int ThreadsTableViewer::getCurrentPage() const
{
    return currentNode != nullptr ? currentNode->page : 0;
}

int ThreadsTableViewer::getNumPages() const
{
    return currentNode != nullptr ? currentNode->pages : 0;
}

//==============================================================================
juce::String ThreadsTableViewer::getCellText (const ForumThread& thread, int columnId)
{
    const auto& post = thread.getFirstPost();

    if (post == nullptr)
        return {};

    switch (columnId)
    {
        case idColumn:
            return juce::String (post->postId);
        case modificationDateColumn:
            return formatDate (post->updateDate);
        case lastCommentDateColumn:
            return formatDate (post->threadUpdateDate);
        case commentsColumn:
            return countText (thread.postCount);
        case likesColumn:
            return countText (post->likeCount);
        case nameColumn:
            return post->threadTitle;
        case authorColumn:
            return post->posterUserName;
        default:
            return {};
    }
}

int ThreadsTableViewer::getNumRows()
{
    return (int) rows.size();
}

void ThreadsTableViewer::paintRowBackground (juce::Graphics& g, int row, int, int, bool selected)
{
    const auto& look = currentLookAndFeel();

    if (selected)
        g.fillAll (look.pressedBackgroundColour);
    else if (row % 2 != 0)
        g.fillAll (look.listBackgroundColour.interpolatedWith (look.textColour, 0.03f));
}

void ThreadsTableViewer::paintCell (juce::Graphics& g, int row, int columnId, int width, int height, bool selected)
{
    if (row >= getNumRows())
        return;

    if (const auto& thread = getThreadForRow (row); thread != nullptr && thread->getFirstPost() != nullptr)
        paintThreadCell (g, thread, columnId, width, height, selected);
}

void ThreadsTableViewer::paintThreadCell (juce::Graphics& g, const std::shared_ptr<ForumThread>& thread, int columnId,
                                          int width, int height, bool)
{
    auto text = getCellText (*thread, columnId);

    if (text.isEmpty())
        return;

    const auto& look = currentLookAndFeel();
    g.setColour (look.textColour);
    g.setFont (look.baseFont);

    if (columnId == likesColumn && likeIcon != nullptr)
    {
        text += "  ";
        const auto u = juce::roundToInt (look.baseFont.getHeight());
        const auto tw = (int) std::ceil (look.baseFont.getStringWidthFloat (text));
        auto a = width - 8;
        const auto lead = std::min (a, (a - u - tw) / 2);
        a -= lead;
        g.drawText (text, lead + 4, 2, a, height - 4, juce::Justification::centredLeft, true);
        const auto used = std::min (a, tw);
        const juce::Rectangle<float> box ((float) (lead + 4 + used), 2.0f + (float) (height - 4 - u) / 2.0f,
                                          (float) std::max (std::min (a - used, u), 0), (float) u);
        likeIcon->drawWithin (g, box, juce::RectanglePlacement::centred, likeIconOpacity);
        return;
    }

    const auto centred = columnId == idColumn || columnId == modificationDateColumn || columnId == lastCommentDateColumn
                         || columnId == commentsColumn || columnId == likesColumn;
    g.drawText (text, 2, 0, width - 4, height,
                centred ? juce::Justification::centred : juce::Justification::centredLeft, true);
}

void ThreadsTableViewer::selectedRowsChanged (int)
{
    triggerAsyncUpdate();
}

void ThreadsTableViewer::handleAsyncUpdate()
{
    sendChangeMessage();
}

//==============================================================================
void ThreadsTableViewer::lookAndFeelChanged()
{
    const auto svg = loadSvgResource (res::iconLike);
    likeIcon = createRecolouredDrawable (svg.get(), currentLookAndFeel().textColour);
}

void ThreadsTableViewer::paint (juce::Graphics& g)
{
    const auto& look = currentLookAndFeel();
    paintConnectionFailure (g, look.listBackgroundColour);
    g.setColour (look.outlineColour);
    const auto bounds = table.getBounds();
    g.fillRect (bounds.getX(), bounds.getY() - 1, bounds.getWidth(), 1);
    g.fillRect (bounds.getX(), bounds.getBottom(), bounds.getWidth(), 1);
}

} // namespace cmn
