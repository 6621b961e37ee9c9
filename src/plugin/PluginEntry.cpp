// JUCE's message thread for plug-ins needs its X11 classes, which must be asked for before any of its headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "plugin/PluginApplication.h"
#include "plugin/VyrPluginProcessor.h"

#include <juce_audio_plugin_client/utility/juce_LinuxMessageThread.h>
#include <pluginterfaces/vst/ivstunits.h>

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

/** On Linux JUCE runs a message thread of its own until an editor opens, and the host's calls come from another.

    JUCE's wrapper passes a changed program on to the host only as the value of a program parameter, which it makes
    for two programs or more. For the one program here the host's unit handler is told itself that the program list
    changed, so that it reads the name again.
*/
class HostedProcessor final : private Surroundings,
                              public VyrPluginProcessor,
                              public juce::VST3ClientExtensions,
                              private juce::AudioProcessorListener
{
public:
    HostedProcessor() : VyrPluginProcessor (application->getMidiCtrlManager()) { AudioProcessor::addListener (this); }

    ~HostedProcessor() override
    {
        AudioProcessor::removeListener (this);
        lockForDeletion.emplace();
    }

    /** The wrapper's one program list takes the id of the program parameter that it would make for several. */
    static constexpr Steinberg::Vst::ProgramListID programListId = 0x70727374; // 'prst'

private:
    void setIComponentHandler (Steinberg::FUnknown* handler) override { unitHandler = handler; }

    // Message thread.
    void audioProcessorChanged (juce::AudioProcessor*,
                                const juce::AudioProcessorListener::ChangeDetails& details) override
    {
        if (details.programChanged && unitHandler)
            unitHandler->notifyProgramListChange (programListId, 0);
    }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

    Steinberg::FUnknownPtr<Steinberg::Vst::IUnitHandler> unitHandler { nullptr };
};

} // namespace
} // namespace vyr

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    const juce::MessageManagerLock lock;
    return new vyr::HostedProcessor();
}
