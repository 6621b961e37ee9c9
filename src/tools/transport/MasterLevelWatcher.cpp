#include "tools/transport/MasterLevelWatcher.h"

namespace cmn
{

MasterLevelWatcher::MasterLevelWatcher (const juce::String& watcherName, const vyr::OutputMixer& outputMixer)
    : LevelWatcher (watcherName, 2),
      mixer (outputMixer)
{
}

double MasterLevelWatcher::getLevel (int channel, bool& clipped) const
{
    if (channel == 0 || channel == 1)
        return mixer.getLevel (channel, clipped);

    bool leftClipped = false, rightClipped = false;
    const auto level = std::max (mixer.getLevel (0, leftClipped), mixer.getLevel (1, rightClipped));
    clipped = leftClipped || rightClipped;
    return level;
}

} // namespace cmn
