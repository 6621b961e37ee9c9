#include "tools/panel/VyrToolsManager.h"

#include "base/ResourceImage.h"
#include "base/VyrCommands.h"
#include "res/Images.h"
#include "ui/mainwindow/VyrCommandTable.h"
#include "widgets/look/BaseLookAndFeel.h"

namespace vyr
{

namespace
{
/** The one controller value at which a switch acts. */
constexpr int midiSwitchValue = 127;
constexpr float silenceDb = -100.0f;
constexpr float levelRangeDb = 106.0f;

float baseTextHeight()
{
    return (float) cmn::currentLookAndFeel().textHeight;
}

/** The size of a tool button, in single precision as the tab strip has it. */
int toolButtonSize()
{
    const float t = baseTextHeight();
    return juce::roundToInt (0.03333f * t + (float) juce::roundToInt (1.7f * t));
}
} // namespace

//==============================================================================
/** A tool's tab, which shows whether the tool runs. */
class VyrToolsManager::ToolsPagesButton : public cmn::TabbedPagesButton, private VyrToolsEditor::Listener
{
public:
    ToolsPagesButton (VyrToolsManager& manager, VyrToolsEditor& toolPage, const juce::String& title,
                      cmn::TabbedPagesBar& bar)
        : cmn::TabbedPagesButton (title, bar),
          toolsManager (manager),
          page (&toolPage)
    {
        toolPage.addListener (this);
        running = toolPage.isRunning();
        repaint();
    }

    ~ToolsPagesButton() override
    {
        if (auto* p = page.getComponent())
            p->removeListener (this);
    }

    bool isShowingRunning() const noexcept { return running; }

    int getBestTabLength (int depth) override
    {
        thickness = depth;
        return cmn::TabbedPagesButton::getBestTabLength (depth) + juce::roundToInt (0.6f * (float) depth);
    }

    juce::Rectangle<int> getTextArea() const override
    {
        return cmn::TabbedPagesButton::getTextArea().translated (juce::roundToInt (0.3f * (float) thickness), 0);
    }

    void paintButton (juce::Graphics& g, bool isMouseOver, bool isMouseDown) override
    {
        cmn::TabbedPagesButton::paintButton (g, isMouseOver, isMouseDown);

        const auto area = getActiveArea();
        auto column = area.withWidth (juce::jmin (area.getWidth(), thickness));
        const int m = juce::roundToInt (0.26f * (float) thickness);
        column.removeFromLeft (juce::jmin (column.getWidth(), m));
        column.removeFromRight (juce::jmin (column.getWidth(), m));
        column.removeFromTop (juce::jmin (column.getHeight(), juce::roundToInt (1.1f * (float) m)));
        column.removeFromBottom (juce::jmin (column.getHeight(), juce::roundToInt (0.9f * (float) m)));
        const auto image = column.toFloat();

        if (running)
        {
            const float inset = 0.3f * image.getWidth();
            g.setColour (juce::Colours::white);
            g.fillRect (
                image.reduced (juce::jmin (inset, image.getWidth() / 2), juce::jmin (inset, image.getHeight() / 2)));
        }

        const auto& picture = running ? toolsManager.runningImage : toolsManager.idleImage;
        if (picture.isValid())
            g.drawImage (picture, image, juce::RectanglePlacement::stretchToFit);
    }

private:
    void toolRunningChanged (VyrToolsEditor*) override
    {
        if (auto* p = page.getComponent())
            running = p->isRunning();
        repaint();
    }

    VyrToolsManager& toolsManager;
    juce::Component::SafePointer<VyrToolsEditor> page;
    int thickness = 0;
    bool running = false;
};

//==============================================================================
VyrToolsManager::VyrToolsManager (juce::Component* parent, Context toolsContext)
    : cmn::BaseDockingPanel (parent),
      context (std::move (toolsContext))
{
    setOpaque (true);
    idleImage = cmn::loadImageResource (res::effectLedOff);
    runningImage = cmn::loadImageResource (res::effectLedOn);

    for (int type = 0; type < numPages; ++type)
        if (context.pageMakers[(size_t) type] != nullptr)
            pages[(size_t) type] = context.pageMakers[(size_t) type](*this);

    if (context.midiCtrlManager != nullptr)
        context.midiCtrlManager->addListener (this);
}

VyrToolsManager::~VyrToolsManager()
{
    if (context.midiCtrlManager != nullptr)
        context.midiCtrlManager->removeListener (this);

    idleImage = {};
    runningImage = {};

    for (int type = numPages; --type >= 0;)
        pages[(size_t) type].reset();
}

VyrToolsEditor* VyrToolsManager::getPage (PageType type) const noexcept
{
    return type >= 0 && type < numPages ? pages[(size_t) type].get() : nullptr;
}

void VyrToolsManager::createPages()
{
    for (auto& page : pages)
        if (page != nullptr)
            addPage (page->getToolTitle(), page.get(), false);
}

int VyrToolsManager::getTabIndex (PageType type) const noexcept
{
    if (pages[(size_t) type] == nullptr)
        return -1;

    return (int) std::count_if (pages.begin(), pages.begin() + type, [] (auto& page) { return page != nullptr; });
}

std::unique_ptr<cmn::TabbedPagesButton> VyrToolsManager::createTabButton (cmn::TabbedPagesBar& bar,
                                                                          const juce::String& name)
{
    for (auto& page : pages)
        if (page != nullptr && page->getToolTitle() == name)
            return std::make_unique<ToolsPagesButton> (*this, *page, name, bar);

    return cmn::BaseDockingPanel::createTabButton (bar, name);
}

juce::String VyrToolsManager::getPageTitle (int type)
{
    return juce::isPositiveAndBelow (type, (int) numPages) ? VyrCommandTable::getToolTitle (type) : juce::String();
}

int VyrToolsManager::getPagesButtonWidth()
{
    const float t = baseTextHeight();
    const int b = toolButtonSize();
    const int p = b / 4;
    const int l = cmn::textHeightUnits (1.2f);
    const int width = 4 * b + juce::roundToInt (0.2f * t) + 4 * l + 2 * p;
    return juce::jmax (width, juce::roundToInt (15.0f * t));
}

VyrToolsManager::ToolMetrics VyrToolsManager::getToolMetrics()
{
    const int b = toolButtonSize();
    return { cmn::textHeightUnits (1.2f), b, juce::roundToInt (1.7f * baseTextHeight()), b / 4, b / 4 };
}

bool VyrToolsManager::keyPressed (const juce::KeyPress& key)
{
    if (isVisible() && getCurrentPage() >= 0)
        if (auto* page = getPages().getPageComponent (getCurrentPage()); page != nullptr && page->keyPressed (key))
            return true;

    if (key == juce::KeyPress::escapeKey && isCollapsed())
    {
        hidePanel (true);
        return true;
    }

    return false;
}

//==============================================================================
namespace
{
constexpr auto rhythm = VyrToolsManager::rhythmPage, backing = VyrToolsManager::backingTrackPage,
               recorder = VyrToolsManager::recorderPage, looper = VyrToolsManager::looperPage;

// clang-format off
constexpr VyrToolsManager::ToolCommand toolCommands[] {
    { rhythm,   MidiCommand::rhythmPlayback,       commands::rhythmPlayback },
    { rhythm,   MidiCommand::rhythmLevel,          0, "Rhythm playback level" },
    { rhythm,   MidiCommand::metronome,            commands::metronome },
    { rhythm,   MidiCommand::drums,                commands::drums },
    { rhythm,   MidiCommand::tapTempo,             commands::tapTempo },
    { looper,   MidiCommand::looperRecordOrPlay,   commands::looperRecordOrPlay },
    { looper,   MidiCommand::stopLooper,           commands::stopLooper },
    { backing,  MidiCommand::backingTrackPlayback, commands::backingTrackPlayback },
    { backing,  MidiCommand::backingTrackLevel,    0, "Backing track level" },
    { backing,  MidiCommand::restartBackingTrack,  commands::restartBackingTrack },
    { backing,  MidiCommand::audioLoop,            commands::audioLoop },
    { backing,  MidiCommand::assignLoopStart,      commands::assignLoopStart },
    { backing,  MidiCommand::assignLoopEnd,        commands::assignLoopEnd },
    { backing,  MidiCommand::resetLoop,            commands::resetLoop },
    { backing,  MidiCommand::goToStart,            commands::goToStart },
    { backing,  MidiCommand::goToEnd,              commands::goToEnd },
    { recorder, MidiCommand::ideasRecording,       commands::ideasRecording },
};
// clang-format on

const VyrToolsManager::ToolCommand* findToolCommand (const auto& matches)
{
    const auto found = std::ranges::find_if (toolCommands, matches);
    return found != std::end (toolCommands) ? &*found : nullptr;
}
} // namespace

std::span<const VyrToolsManager::ToolCommand> VyrToolsManager::getToolCommandTable() noexcept
{
    return toolCommands;
}

bool VyrToolsManager::performToolCommand (juce::CommandID id)
{
    switch (id)
    {
        case commands::globalOutput:
            toggleGlobalOutput();
            return true;
        case commands::rhythmPlayback:
            toggleRhythmPlayback();
            return true;
        case commands::backingTrackPlayback:
            toggleBackingTrackPlayback();
            return true;
        case commands::ideasRecording:
            toggleIdeasRecording();
            return true;
        case commands::looperRecordOrPlay:
            toggleLooperRecPlay();
            return true;
        case commands::stopLooper:
            stopLooper();
            return true;
        default:
            break;
    }

    const auto* row = findToolCommand ([id] (const ToolCommand& r) { return r.command != 0 && r.command == id; });

    if (row == nullptr)
        return false;

    withPage (row->tool, [id] (VyrToolsEditor& page) { page.performToolCommand (id); });
    return true;
}

float VyrToolsManager::midiValueToDecibels (int value)
{
    const float db =
        (float) juce::jlimit (0, midiSwitchValue, value) / (float) midiSwitchValue * levelRangeDb + silenceDb;
    return juce::Decibels::gainToDecibels (juce::Decibels::decibelsToGain (db, silenceDb), silenceDb);
}

void VyrToolsManager::midiCommandReceived (int commandId, int value)
{
    const bool on = value == midiSwitchValue;

    if (commandId == MidiCommand::globalOutput)
    {
        if (on)
            toggleGlobalOutput();

        return;
    }

    const auto* row = findToolCommand ([commandId] (const ToolCommand& r) { return r.midiId == commandId; });

    if (row == nullptr)
        return;

    if (row->command == 0)
        withPage (row->tool, [dB = midiValueToDecibels (value)] (VyrToolsEditor& page) { page.setToolLevelDb (dB); });
    else if (on)
        performToolCommand (row->command);
}

namespace
{
void togglePlayer (VyrBasePlayer* player, bool isRunning)
{
    if (player == nullptr)
        return;

    if (isRunning)
        player->stop();
    else
        player->start();
}
} // namespace

void VyrToolsManager::withPage (PageType type, const std::function<void (VyrToolsEditor&)>& action)
{
    if (auto* const page = getPage (type))
        action (*page);
}

void VyrToolsManager::openAudioFile (const juce::File& file)
{
    juce::ModalComponentManager::getInstance()->cancelAllModalComponents();

    juce::MessageManager::callAsync (
        [safe = juce::Component::SafePointer<VyrToolsManager> (this), file]
        {
            if (safe == nullptr)
                return;

            if (const auto tab = safe->getTabIndex (backingTrackPage); tab >= 0)
                safe->setCurrentPage (tab);

            juce::Timer::callAfterDelay (openFileDelayMilliseconds,
                                         [safe, file]
                                         {
                                             if (safe == nullptr)
                                                 return;

                                             if (auto* const page = safe->getPage (backingTrackPage))
                                             {
                                                 page->grabKeyboardFocus();
                                                 page->openFile (file);
                                             }
                                         });
        });
}

void VyrToolsManager::toggleGlobalOutput()
{
    if (auto& transport = context.transport)
        transport->setOutputOff (! transport->isOutputOff(), true);
}

void VyrToolsManager::toggleRhythmPlayback()
{
    if (auto& transport = context.transport)
        togglePlayer (transport->getPlayer (VyrTransport::Tool::rhythm), transport->isRhythmPlaying());
}

void VyrToolsManager::toggleBackingTrackPlayback()
{
    if (auto& transport = context.transport)
        togglePlayer (transport->getPlayer (VyrTransport::Tool::backingTrack), transport->isBackingTrackPlaying());
}

void VyrToolsManager::toggleIdeasRecording()
{
    if (auto& transport = context.transport)
        togglePlayer (transport->getPlayer (VyrTransport::Tool::recorder), transport->isRecording());
}

void VyrToolsManager::stopAllTools()
{
    if (auto& transport = context.transport)
        transport->stopAllPlayers();
}

void VyrToolsManager::toggleLooperRecPlay()
{
    if (auto& transport = context.transport)
        if (auto* looper = transport->getPlayer (VyrTransport::Tool::looper))
            looper->start();
}

void VyrToolsManager::stopLooper()
{
    if (auto& transport = context.transport)
        if (auto* looper = transport->getPlayer (VyrTransport::Tool::looper))
            looper->stop();
}

} // namespace vyr
