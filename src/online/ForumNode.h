#pragma once

#include "online/ForumThread.h"

namespace cmn
{

/** One page of a forum's thread list: the query, and the reply that the forum manager fills in on its worker.

    A sort code is a table column id for the plain order and the id plus 1 for the reverse one; 0 to 3 and 18 are the
    forum's natural order.
*/
class ForumNode
{
public:
    ForumNode() = default;

    /** Forum and page size at least 1; a query text starts at page 1; the sort code clamped to 0..18. */
    ForumNode (int forumId, int threadsPerPage, int startPage, int sortCode, juce::String queryText);
    virtual ~ForumNode() = default;

    static constexpr int minSortCode = 0, maxSortCode = 18;

    /** The "order" sent for a sort code, as the forum names it. */
    static juce::String getOrderName (int sortCode);

    int forumId = 0;
    int threadsPerPage = 0;
    int startPage = 1; // counted from 1
    int sortCode = maxSortCode;
    juce::String queryText;

    /** Only the threads that read without error, in reply order. */
    std::vector<std::shared_ptr<ForumThread>> threads;
    juce::String forumTitle, forumDescription;
    juce::int64 serverTime = 0; // seconds, as sent
    int threadsTotal = 0;
    int pages = 0;
    int page = 0; // counted from 1
    juce::String nextLink, prevLink;
};

} // namespace cmn
