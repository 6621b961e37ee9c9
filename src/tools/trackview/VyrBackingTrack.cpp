#include "tools/trackview/VyrBackingTrack.h"

#include "base/AppServices.h"

namespace vyr::backingtrack
{

VyrAudioPlayer* findPlayer (VyrTransport* transport)
{
    return transport != nullptr
               ? dynamic_cast<VyrAudioPlayer*> (transport->getPlayer (VyrTransport::Tool::backingTrack))
               : nullptr;
}

double getPlayerGainDb (VyrTransport* transport)
{
    if (auto* const player = findPlayer (transport))
        return juce::Decibels::gainToDecibels (player->getGain(), -100.0f);

    return 0.0;
}

void setPlayerGainDb (VyrTransport* transport, double decibels)
{
    if (auto* const player = findPlayer (transport))
        player->setGain (decibels > -100.0 ? (float) std::pow (10.0, decibels * 0.05) : 0.0f, player->isPlaying());
}

float getPlayerPan (VyrTransport* transport)
{
    auto* const player = findPlayer (transport);
    return player != nullptr ? player->getPan() : 0.0f;
}

void setPlayerPan (VyrTransport* transport, float leftToRight)
{
    if (auto* const player = findPlayer (transport))
    {
        leftToRight = juce::jlimit (-1.0f, 1.0f, leftToRight);

        if (leftToRight != player->getPan())
            player->setPan (leftToRight, player->isPlaying());
    }
}

int getPlaybackRatePercent (VyrTransport* transport)
{
    auto* const player = findPlayer (transport);
    return player != nullptr ? player->getPlaybackRatePercent() : 100;
}

void setPlaybackRatePercent (VyrTransport* transport, int percent)
{
    if (auto* const player = findPlayer (transport))
        player->setPlaybackRatePercent (percent);
}

double getPlayerPositionSeconds (VyrTransport* transport)
{
    auto* const player = findPlayer (transport);
    return player != nullptr ? player->getPositionSeconds() : 0.0;
}

std::shared_ptr<cmn::MultiBandEQ> getPlayerEq (VyrTransport* transport, bool create)
{
    auto* const player = findPlayer (transport);
    return player != nullptr ? player->getEq (create) : nullptr;
}

bool isPlayerEqEnabled (VyrTransport* transport)
{
    auto* const player = findPlayer (transport);
    return player != nullptr && player->isPlayerEqEnabled();
}

void browseForAudioFile (VyrTransport* transport, const juce::File& folder)
{
    auto* const player = findPlayer (transport);

    if (player == nullptr)
        return;

    auto start = folder;

    if (start == juce::File() || ! start.isDirectory())
    {
        auto* const services = cmn::AppServices::peekInstance();
        const auto recent = services != nullptr ? services->getRecentFolder (recentKind) : juce::String();
        start = juce::File::isAbsolutePath (recent) ? juce::File (recent) : cmn::AppServices::getDocumentsFolder();
    }

    VyrAudioFile::browseForFileAsync (*player, start);
}

void loadAudioFileAsync (VyrTransport* transport, const cmn::FileURL& address)
{
    if (auto* const player = findPlayer (transport))
        VyrAudioFile::loadAsync (*player, address);
}

} // namespace vyr::backingtrack
