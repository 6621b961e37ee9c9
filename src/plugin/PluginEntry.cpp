// JUCE's message thread for plug-ins needs its X11 classes, which must be asked for before any of its headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "plugin/PluginApplication.h"
#include "plugin/VyrPluginProcessor.h"

#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>

namespace vyr
{
namespace
{

/** What must outlive a processor, in this order. */
struct Surroundings
{
    // A host may let go of the processor after JUCE's wrapper has let go of these. Locking would then wait for ever.
    juce::ScopedJuceInitialiser_GUI juceRuntime;
    juce::SharedResourcePointer<juce::MessageThread> messageThread;

    std::optional<juce::MessageManagerLock> lockForDeletion;
    juce::SharedResourcePointer<PluginApplication> application;
};

/** On Linux JUCE runs a message thread of its own until an editor opens, and the host's calls come from another. */
class HostedProcessor final : private Surroundings, public VyrPluginProcessor
{
public:
    HostedProcessor() : VyrPluginProcessor (application->getMidiCtrlManager()) {}
    ~HostedProcessor() override { lockForDeletion.emplace(); }
};

} // namespace
} // namespace vyr

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    const juce::MessageManagerLock lock;
    return new vyr::HostedProcessor();
}
