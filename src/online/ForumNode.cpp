#include "online/ForumNode.h"

namespace cmn
{

ForumNode::ForumNode (int forum, int perPage, int start, int sort, juce::String text)
    : forumId (std::max (forum, 1)),
      threadsPerPage (std::max (perPage, 1)),
      startPage (text.isNotEmpty() ? 1 : start),
      sortCode (std::clamp (sort, minSortCode, maxSortCode)),
      queryText (std::move (text))
{
}

juce::String ForumNode::getOrderName (int sortCode)
{
    // From the first sortable column on, in pairs of the plain and the reverse order.
    constexpr const char* columns[] {
        "thread_create_date", "thread_update_date", "thread_view_count", "thread_post_count",
        "thread_likes",       "thread_title",       "author_name",
    };
    constexpr int firstColumnCode = 4;
    const auto index = sortCode - firstColumnCode;

    if (index < 0 || index >= 2 * (int) std::size (columns))
        return "natural";

    return juce::String (columns[index / 2]) + (index % 2 == 1 ? "_reverse" : "");
}

} // namespace cmn
