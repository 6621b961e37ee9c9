#pragma once

#include "app/OnlineUtils.h"
#include "base/AppServices.h"
#include "online/FakeForum.h"
#include "online/ForumManager.h"
#include "platform/Launcher.h"

namespace test
{

inline constexpr auto forumClientKey = "0123456789abcdef0123456789abcdef";

/** Makes the forum the site of the program's forum client, with a client key of the right form, and lets it accept
    any log-in. */
inline void useForumSite (cmn::AppServices& services, FakeForum& forum)
{
    services.getSettings().setValue (cmn::OnlineUtils::siteAddressKey, forum.getAddress());
    services.getSettings().setValue (cmn::ForumManager::clientKeySetting, forumClientKey);
    forum.acceptAnyLogin();
}

/** While it lives, keeps every address that the launcher is asked to open, in place of the desktop. */
struct OpenedAddresses
{
    std::vector<juce::String> addresses;
    const platform::ScopedOpener opener { [this] (const juce::String& target)
                                          {
                                              addresses.push_back (target);
                                              return true;
                                          } };
};

} // namespace test
