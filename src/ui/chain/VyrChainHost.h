#pragma once

#include "model/VyrEffectInfo.h"

namespace vyr
{

/** What a VyrChainEditor needs of the view around it, which it finds among its parents. Message thread.

    Effects are counted as in VyrEffectInfoSet::getItems (true). The host makes each change an undoable edit of the
    current cell, and then hands the chain editor the new records.
*/
class VyrChainHost
{
public:
    virtual ~VyrChainHost() = default;

    /** False while something else, such as the online browser, has taken the place of the preset's page. */
    virtual bool isEditorPageShown() const = 0;

    virtual void effectStateChanged (int effect, bool on) = 0;
    /** The item menu's switch: the other way from the state that the device has. */
    virtual void toggleEffectState (int effect) = 0;
    virtual void effectParameterChanged (int effect, int param, int step) = 0;
    virtual void resetEffectParameters (int effect) = 0;

    /** The area is on the screen, and empty if there is nothing to point at. */
    virtual void showEffectProperties (const VyrEffectInfo&, juce::Rectangle<int> area) = 0;
};

} // namespace vyr
