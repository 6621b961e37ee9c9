#include "app/OnlineUtils.h"

namespace cmn
{
bool OnlineUtils::isURLReachable (const juce::URL&, int)
{
    return false;
}
juce::String OnlineUtils::getSiteURL()
{
    return {};
}
bool OnlineUtils::isInternetAvailable()
{
    return false;
}
juce::String OnlineUtils::getConnectionErrorText (bool)
{
    return {};
}
juce::String OnlineUtils::chooseFirstAnswering (const juce::StringArray& c,
                                                const std::function<bool (const juce::String&)>&)
{
    return c[0];
}
juce::String OnlineUtils::getConfiguredSiteURL()
{
    return {};
}
bool OnlineUtils::isLoopbackAddress (const juce::URL&)
{
    return false;
}
} // namespace cmn
