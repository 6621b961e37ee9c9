#include "app/AppBase.h"

#include "app/EditorViewBase.h"
#include "base/AlertBoxes.h"
#include "base/ScreenArea.h"
#include "platform/JackMessages.h"
#include "widgets/controls/AppTooltipWindow.h"
#include "widgets/dialogs/FullClientDialog.h"
#include "widgets/look/DarkGrayLookAndFeel.h"
#include "widgets/look/StandardLookAndFeel.h"

namespace cmn
{

namespace
{
constexpr auto darkThemeKey = "dark.theme";
constexpr auto windowPosKey = "wnd.pos";
constexpr auto audioDeviceStateKey = "audio.device.state";

constexpr int defaultWindowWidth = 1366, defaultWindowHeight = 800;
constexpr int numDeviceChannels = 2;

juce::MessageBoxIconType getIconType (MessageRequest::Kind kind)
{
    if (kind == MessageRequest::Kind::information)
        return juce::MessageBoxIconType::InfoIcon;

    return kind == MessageRequest::Kind::error ? juce::MessageBoxIconType::WarningIcon
                                               : juce::MessageBoxIconType::QuestionIcon;
}
} // namespace

AppBase::AppBase() = default;

AppBase::~AppBase()
{
    // Windows save their state when they go, and must still find the settings and their look-and-feel.
    mainWindow.reset();
    AppBase::shutdown();

    if (lightLookAndFeel != nullptr)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

AppBase* AppBase::peekInstance() noexcept
{
    return dynamic_cast<AppBase*> (AppServices::peekInstance());
}

//==============================================================================
void AppBase::initialise()
{
    AppServices::initialise();

    lightLookAndFeel = createLightLookAndFeel();
    darkLookAndFeel = createDarkLookAndFeel();
    lightLookAndFeel->updateMenuColours();
    darkLookAndFeel->updateMenuColours();
    setLookAndFeelMode (getSettings().getBoolValue (darkThemeKey, true) ? LookAndFeelMode::dark
                                                                        : LookAndFeelMode::light);

    if (hasDisplay())
        tooltipWindow = std::make_unique<AppTooltipWindow>();
}

void AppBase::startApplication (const juce::String& startCommandLine)
{
    commandLine = startCommandLine;
    mainWindow = createMainWindow (commandLine);

    if (mainWindow != nullptr)
    {
        mainWindow->setVisible (true);
        mainWindow->toFront (juce::Component::getNumCurrentlyModalComponents() == 0);
    }

    refreshMenuBar();
}

void AppBase::closeApplication()
{
    // Each one that leaves renumbers the rest, so they are collected first.
    std::vector<juce::Component::SafePointer<juce::Component>> newestFirst;

    while (auto* modal = juce::Component::getCurrentlyModalComponent ((int) newestFirst.size()))
        newestFirst.emplace_back (modal);

    for (auto& modal : newestFirst)
        if (modal != nullptr)
            modal->exitModalState (0);

    // The modal manager would do it on a later turn, when all that the dialogs' content uses has gone.
    ModalDialog::deleteAll();

    if (auto* window = dynamic_cast<juce::DocumentWindow*> (mainWindow.get()))
        window->setMenuBar (nullptr);

    mainWindow.reset();
}

void AppBase::shutdown()
{
    saveSettings(); // first, in case the audio driver hangs while it closes

    tooltipWindow.reset();
    audioDeviceManager.reset();
    commandManager.reset();
    AppServices::shutdown();
}

void AppBase::quitRequested()
{
    if (juce::JUCEApplication::getInstance() == nullptr || ! editorAgreesToClose())
        return;

    // A box asked for once the program quits never shows, and what cannot be written now is lost: the program tells
    // the user why, and quits when they have read it.
    if (const auto saved = saveSettingsBeforeQuit(); saved.failed())
        return showMessageBox (
            { MessageRequest::Kind::error,
              juce::translate ("Error"),
              juce::translate ("Write error! The settings could not be saved.") + "\n" + saved.getErrorMessage(),
              { juce::translate ("OK") },
              [] (int) { juce::JUCEApplication::quit(); } });

    juce::JUCEApplication::quit();
}

void AppBase::quitWithoutAsking()
{
    if (juce::JUCEApplication::getInstance() == nullptr)
        return;

    keepUnsavedEdits();
    saveSettingsBeforeQuit(); // a failure has been logged
    juce::JUCEApplication::quit();
}

bool AppBase::editorAgreesToClose()
{
    // The editor need not be the current view: it stays behind the settings view with its unsaved changes.
    if (auto* client = getMainComponent())
        for (auto* view : client->getChildren())
            if (auto* editor = dynamic_cast<EditorViewBase*> (view))
                return editor->canClose (true);

    return true;
}

//==============================================================================
juce::String AppBase::getWindowPos()
{
    const auto screen = getMainScreenArea().withZeroOrigin();
    const auto centred = screen.withSizeKeepingCentre (std::min (screen.getWidth(), defaultWindowWidth),
                                                       std::min (screen.getHeight(), defaultWindowHeight));

    return getSettings().getValue (windowPosKey, centred.toString());
}

void AppBase::saveWindowPos (const juce::String& windowState)
{
    getSettings().setValue (windowPosKey, windowState);
}

void AppBase::refreshMenuBar()
{
    for (auto* component : { getMainWindow(), getMainComponent() })
        if (auto* model = dynamic_cast<juce::MenuBarModel*> (component))
            return model->menuItemsChanged();
}

void AppBase::setLookAndFeelMode (LookAndFeelMode mode)
{
    juce::LookAndFeel::setDefaultLookAndFeel (
        (mode == LookAndFeelMode::light ? lightLookAndFeel : darkLookAndFeel).get());
}

bool AppBase::showFullClientDialog (const juce::String& title, std::unique_ptr<juce::Component> content,
                                    bool showDismissButton, bool dismissOnOutsideClick, float dimAmount)
{
    auto* client = getMainComponent();

    return client != nullptr
           && FullClientDialog::show (*client, title, std::move (content), showDismissButton, dismissOnOutsideClick,
                                      dimAmount)
                  != nullptr;
}

std::unique_ptr<BaseLookAndFeel> AppBase::createLightLookAndFeel()
{
    return std::make_unique<StandardLookAndFeel>();
}

std::unique_ptr<BaseLookAndFeel> AppBase::createDarkLookAndFeel()
{
    return std::make_unique<DarkGrayLookAndFeel>();
}

void AppBase::showMessageBox (const MessageRequest& request)
{
    if (! hasDisplay())
        return AppServices::showMessageBox (request);

    auto options = juce::MessageBoxOptions()
                       .withIconType (getIconType (request.kind))
                       .withTitle (request.title)
                       .withMessage (request.text);

    for (const auto& button : request.buttons)
        options = options.withButton (button);

    // An answer that comes after the application base has gone would find nothing to act on.
    showAlertAsync (options,
                    [callback = request.callback] (int result)
                    {
                        if (peekInstance() != nullptr)
                            callback (result);
                    });
}

//==============================================================================
juce::ApplicationCommandManager& AppBase::getCommandManager()
{
    if (commandManager == nullptr)
        commandManager = std::make_unique<juce::ApplicationCommandManager>();

    return *commandManager;
}

bool AppBase::invokeCommand (juce::CommandID command, bool asynchronously)
{
    if (getCommandManager().invokeDirectly (command, asynchronously))
        return true;

    for (auto* component : { getMainComponent(), getMainWindow() })
    {
        if (auto* target = dynamic_cast<juce::ApplicationCommandTarget*> (component);
            target != nullptr && target->invokeDirectly (command, asynchronously))
        {
            getCommandManager().commandStatusChanged();
            return true;
        }
    }

    return false;
}

juce::String AppBase::getCommandName (juce::CommandID command)
{
    return getCommandManager().getNameOfCommand (command);
}

juce::String AppBase::getCommandDescription (juce::CommandID command)
{
    return getCommandManager().getDescriptionOfCommand (command);
}

juce::String AppBase::getCommandKeysText (juce::CommandID command)
{
    juce::StringArray keys;

    for (const auto& key : getCommandManager().getKeyMappings()->getKeyPressesAssignedToCommand (command))
        keys.add (key.getTextDescription());

    return keys.joinIntoString (", ");
}

void AppBase::setCommandTooltip (juce::SettableTooltipClient* client, juce::CommandID command)
{
    const auto description = getCommandDescription (command);
    const auto keys = getCommandKeysText (command);

    if (client != nullptr && description.isNotEmpty())
        client->setTooltip (keys.isEmpty() ? description : description + " [" + keys + "]");
}

void AppBase::getAllCommands (juce::Array<juce::CommandID>& commands)
{
    if (auto* application = juce::JUCEApplication::getInstance())
        application->getAllCommands (commands);

    if (auto* client = dynamic_cast<juce::ApplicationCommandTarget*> (getMainComponent()))
        client->getAllCommands (commands);
}

void AppBase::getCommandInfo (juce::CommandID command, juce::ApplicationCommandInfo& info)
{
    if (auto* application = juce::JUCEApplication::getInstance())
        application->getCommandInfo (command, info);
}

bool AppBase::perform (const InvocationInfo& invocation)
{
    auto* application = juce::JUCEApplication::getInstance();
    return application != nullptr && application->perform (invocation);
}

//==============================================================================
juce::AudioDeviceManager& AppBase::getAudioDeviceManager()
{
    if (audioDeviceManager == nullptr)
    {
        const auto savedState = getSettings().getXmlValue (audioDeviceStateKey);
        platform::showJackMessages (savedState != nullptr && savedState->getStringAttribute ("deviceType") == "JACK");
        audioDeviceManager = createAudioDeviceManager();
        audioDeviceManager->initialise (numDeviceChannels, numDeviceChannels, savedState.get(), true);
    }

    return *audioDeviceManager;
}

std::unique_ptr<juce::AudioDeviceManager> AppBase::createAudioDeviceManager()
{
    return std::make_unique<juce::AudioDeviceManager>();
}

void AppBase::saveAudioDeviceState()
{
    // Nothing to keep where no device was opened, as in a plug-in; asking for the manager would open one.
    if (audioDeviceManager == nullptr)
        return;

    getSettings().setValue (audioDeviceStateKey, getAudioDeviceManager().createStateXml().get());
    saveSettings();
}

void AppBase::askUserForAudioDeviceSelect (std::function<void()> whenAgreed)
{
    const auto question = juce::translate ("You have not yet selected an audio device. Would you like to select your "
                                           "audio device driver now (_DRV_ recommended)?");

    const auto answered = [whenAgreed = std::move (whenAgreed)] (int result)
    {
        if (result == 1 && whenAgreed != nullptr)
            whenAgreed();
    };

    showMessageAsync (question.replace ("_DRV_", "JACK or ALSA"), answered, juce::translate ("OK"));
}

BackgroundJobManager& AppBase::getBackgroundJobs()
{
    if (backgroundJobs == nullptr)
        backgroundJobs = std::make_unique<BackgroundJobManager>();

    return *backgroundJobs;
}

} // namespace cmn
