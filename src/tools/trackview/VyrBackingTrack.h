#pragma once

#include "tools/backingtrack/VyrAudioPlayer.h"
#include "tools/transport/VyrTransport.h"

namespace vyr::backingtrack
{

/** The transport's backing-track player, reached from the screens. The transport itself does not know the player's
    type, so these stand where it would forward; each does nothing, or gives the neutral value, without a player.
    Message thread.
*/
VyrAudioPlayer* findPlayer (VyrTransport*);

/** 20 log10 of the linear gain, -100 at or below silence. */
double getPlayerGainDb (VyrTransport*);
void setPlayerGainDb (VyrTransport*, double decibels);

float getPlayerPan (VyrTransport*);
void setPlayerPan (VyrTransport*, float leftToRight);

int getPlaybackRatePercent (VyrTransport*);
void setPlaybackRatePercent (VyrTransport*, int percent);

double getPlayerPositionSeconds (VyrTransport*);

std::shared_ptr<cmn::MultiBandEQ> getPlayerEq (VyrTransport*, bool create);
bool isPlayerEqEnabled (VyrTransport*);

/** Opens the file dialog in the folder, or in the latest folder a track came from. */
void browseForAudioFile (VyrTransport*, const juce::File& folder = {});
void loadAudioFileAsync (VyrTransport*, const cmn::FileURL&);

/** The recent lists' kind of backing tracks. */
inline constexpr const char* recentKind = "vyr.audio";

} // namespace vyr::backingtrack
