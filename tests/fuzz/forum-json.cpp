// A forum reply: the JSON, and every object in it read as a thread, a post and an attachment, as the client reads
// them from the lists that the server sends.
#include "fuzz/FuzzSupport.h"
#include "online/ForumHttp.h"
#include "online/ForumJson.h"
#include "online/ForumManager.h"
#include "online/ForumThread.h"

namespace
{
void readEveryObject (const juce::var& value)
{
    if (auto* object = value.getDynamicObject())
    {
        cmn::ForumThread thread (object);
        cmn::ForumPost post (object);
        cmn::ForumAttachment attachment (object, 0);

        for (const auto& property : object->getProperties())
            readEveryObject (property.value);
    }
    else if (const auto* list = value.getArray())
    {
        for (const auto& element : *list)
            readEveryObject (element);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    fuzz::prepare();

    const auto reply = cmn::forumhttp::parseJson (fuzz::toBlock (data, size));
    cmn::ForumManager::getReplyErrorText (reply);
    readEveryObject (reply);
    return 0;
}
