#pragma once

#include "base/LevelWatcher.h"
#include "tools/transport/OutputMixer.h"

namespace cmn
{

/** The level of the program's output, as the output mixer measures it after the master gain. Channel 0 is the left,
    1 the right, and any other the louder of the two. */
class MasterLevelWatcher : public LevelWatcher
{
public:
    /** The mixer must outlive the watcher. */
    MasterLevelWatcher (const juce::String& name, const vyr::OutputMixer&);

    double getLevel (int channel, bool& clipped) const override;

    // The audio thread that measures cannot post, so meters keep asking.
    bool announcesSound() const override { return false; }

protected:
    // The mixer measures, so the shared thread has nothing to do.
    void activate() override {}
    void deactivate() override {}

private:
    const vyr::OutputMixer& mixer;
};

} // namespace cmn
