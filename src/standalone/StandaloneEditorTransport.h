#pragma once

#include "engine/VyrDeviceManager.h"
#include "tools/transport/VyrTransport.h"
#include "ui/editor/EditorTransport.h"

namespace vyr
{

/** The program's transport as the editor's screens see it. It holds the transport weakly, since the transport goes
    before the main window does. Message thread.
*/
class StandaloneEditorTransport final : public EditorTransport, private VyrTransport::Listener
{
public:
    /** The device manager holds the audition store, and must outlive the transport's screens. */
    StandaloneEditorTransport (std::weak_ptr<VyrTransport>, std::weak_ptr<cmn::LevelWatcher> masterLevelWatcher,
                               VyrDeviceManager&);
    ~StandaloneEditorTransport() override;

    TransportControl* getControl() override { return transport.lock().get(); }
    bool hasAudioInterface() const override;
    void addListener (EditorTransport::Listener* l) override { listeners.add (l); }
    void removeListener (EditorTransport::Listener* l) override { listeners.remove (l); }
    cmn::LevelWatcher* getMasterLevelWatcher() override { return masterLevelWatcher.lock().get(); }

    /** Null while the device manager has no audition store. */
    std::unique_ptr<juce::Button> createAuditionButton() override;

private:
    void audioDeviceStarted() override;
    void outputOffChanged (bool off) override;
    void masterGainChanged (float gainDb) override;

    std::weak_ptr<VyrTransport> transport;
    std::weak_ptr<cmn::LevelWatcher> masterLevelWatcher;
    VyrDeviceManager& deviceManager;
    juce::ListenerList<EditorTransport::Listener> listeners;
};

} // namespace vyr
