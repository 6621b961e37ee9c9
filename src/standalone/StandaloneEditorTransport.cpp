#include "standalone/StandaloneEditorTransport.h"

#include "tools/audition/VyrAudition.h"
#include "tools/panel/VyrAuditionPopup.h"

namespace vyr
{

StandaloneEditorTransport::StandaloneEditorTransport (std::weak_ptr<VyrTransport> transportToShow,
                                                      std::weak_ptr<cmn::LevelWatcher> watcher,
                                                      VyrDeviceManager& devices)
    : transport (std::move (transportToShow)),
      masterLevelWatcher (std::move (watcher)),
      deviceManager (devices)
{
    if (const auto alive = transport.lock())
        alive->addListener (this);
}

StandaloneEditorTransport::~StandaloneEditorTransport()
{
    if (const auto alive = transport.lock())
        alive->removeListener (this);
}

bool StandaloneEditorTransport::hasAudioInterface() const
{
    const auto alive = transport.lock();
    return alive == nullptr || alive->hasAudioInterface();
}

std::unique_ptr<juce::Button> StandaloneEditorTransport::createAuditionButton()
{
    if (auto* store = dynamic_cast<VyrAudition*> (deviceManager.getAudition()))
        return std::make_unique<VyrAuditionButton> (*store);

    return nullptr;
}

void StandaloneEditorTransport::audioDeviceStarted()
{
    listeners.call ([] (EditorTransport::Listener& l) { l.audioDeviceStarted(); });
}

void StandaloneEditorTransport::outputOffChanged (bool off)
{
    listeners.call ([off] (EditorTransport::Listener& l) { l.outputOffChanged (off); });
}

void StandaloneEditorTransport::masterGainChanged (float gainDb)
{
    listeners.call ([gainDb] (EditorTransport::Listener& l) { l.masterGainChanged (gainDb); });
}

} // namespace vyr
