#pragma once

#include "base/LevelWatcher.h"
#include "ui/mainwindow/TransportControl.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

/** What the editor's screens show of the standalone program's transport: its output switch and master gain, whether
    an audio interface is connected, and the audition button. The plug-in has no transport, and its editor is built
    without one. Message thread.
*/
class EditorTransport
{
public:
    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** After the transport has looked at the names of the device that started. */
        virtual void audioDeviceStarted() {}
        virtual void outputOffChanged (bool /*off*/) {}
        virtual void masterGainChanged (float /*dB*/) {}
    };

    virtual ~EditorTransport() = default;

    /** Null once the transport has gone, which it may do before the screens. */
    virtual TransportControl* getControl() = 0;

    /** False when the input is named like a microphone. */
    virtual bool hasAudioInterface() const = 0;

    virtual void addListener (Listener*) = 0;
    virtual void removeListener (Listener*) = 0;

    /** The master output's watcher, or null. */
    virtual cmn::LevelWatcher* getMasterLevelWatcher() = 0;

    /** The button that opens the audition, or null. */
    virtual std::unique_ptr<juce::Button> createAuditionButton() = 0;
};

} // namespace vyr
