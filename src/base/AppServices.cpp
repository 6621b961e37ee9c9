#include "base/AppServices.h"

#include "base/Version.h"
#include "platform/PrivateFolder.h"

namespace cmn
{

namespace
{
std::atomic<AppServices*> instance { nullptr };

juce::File getFileIn (const juce::File& folder, const juce::String& name, const juce::String& extension)
{
    return extension.startsWithChar ('.') ? folder.getChildFile (name).withFileExtension (extension)
                                          : folder.getChildFile (name + "." + extension);
}

juce::File getDataFolder (bool shared)
{
    const auto root = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    return root.getChildFile (AppServices::getDataFolderName (shared));
}

juce::String getRecentFilesKey (const juce::String& kind)
{
    return "recent_" + kind + "_files";
}

juce::String getRecentFoldersKey (const juce::String& kind)
{
    return "recent_" + kind + "_dirs";
}
} // namespace

AppServices::AppServices()
{
    formatManager.registerBasicFormats();

    jassert (instance == nullptr);
    instance = this;
}

AppServices::~AppServices()
{
    instance = nullptr;
}

AppServices& AppServices::get() noexcept
{
    jassert (instance != nullptr);
    return *instance;
}

AppServices* AppServices::peekInstance() noexcept
{
    return instance;
}

void AppServices::initialise()
{
    getLocalization();

    for (auto& [kind, lists] : recentLists)
    {
        lists.files.restoreFromString (getSettings().getValue (getRecentFilesKey (kind)));
        lists.folders.restoreFromString (getSettings().getValue (getRecentFoldersKey (kind)));
    }
}

void AppServices::shutdown()
{
    localization.reset(); // first, as it writes to the settings

    const juce::ScopedLock lock (settingsLock);
    settings.reset();
}

//==============================================================================
juce::String AppServices::getMakerName()
{
    return Version().companyName;
}

juce::String AppServices::getProductName()
{
    return Version().productName;
}

juce::String AppServices::getApplicationName()
{
    return Version().applicationName;
}

juce::String AppServices::getEditionText()
{
    return Version().editionText;
}

juce::String AppServices::getApplicationVersion()
{
    return Version().versionText + " " + getEditionText();
}

juce::String AppServices::getDataFolderName (bool shared)
{
    return getMakerName() + "/" + (shared ? "Shared" : getProductName());
}

juce::File AppServices::getSettingsFile (const juce::String& name, const juce::String& extension, bool shared)
{
    return getFileIn (getDataFolder (shared), name, extension);
}

juce::File AppServices::getTempFolder (const juce::String& name, const juce::String& extension)
{
    return getFileIn (platform::getPrivateTempFolder (getProductName()), name, extension);
}

//==============================================================================
SettingsFile& AppServices::getSettings()
{
    const juce::ScopedLock lock (settingsLock);

    if (settings == nullptr)
    {
        const auto file = getSettingsFile (getSettingsFileName(), getSettingsFileExtension());
        settings = std::make_unique<SettingsFile> (file);

        // Reloading does not take the file's lock, and the defaults have started its save timer.
        const juce::ScopedLock valuesLock (settings->getLock());
        settingsCreated (*settings);
        settings->reload();
        settingsLoaded (*settings);
    }

    return *settings;
}

bool AppServices::saveSettings()
{
    const juce::ScopedLock lock (settingsLock);
    return settings == nullptr || settings->saveIfNeeded();
}

Localization& AppServices::getLocalization()
{
    if (localization == nullptr)
    {
        localization = std::make_unique<Localization> (getSettings(), getDataFolder (true));
        localisationCreated (*localization);
        localization->scanLanguageFiles();
    }

    return *localization;
}

//==============================================================================
void AppServices::registerRecentKind (const juce::String& kind)
{
    recentLists.try_emplace (kind);
}

void AppServices::addRecentFile (const juce::String& kind, const FileURL& file)
{
    if (! recentLists.contains (kind))
        return;

    auto& lists = getRecentLists (kind);
    lists.files.addFile (file);

    if (file.isLocalFile())
        lists.folders.addFolder (file.getParentDirectory());

    getSettings().setValue (getRecentFilesKey (kind), lists.files.toString());
    getSettings().setValue (getRecentFoldersKey (kind), lists.folders.toString());
}

juce::String AppServices::getRecentFolder (const juce::String& kind, const juce::String& defaultFolder)
{
    auto& folders = getRecentFolders (kind);
    folders.removeNonExistentFolders();

    if (folders.getNumFiles() > 0)
        return folders.getFile (0).getLocalFile().getFullPathName();

    if (FileURL (defaultFolder).getLocalFile().exists())
        return defaultFolder;

    return getDocumentsFolder().getFullPathName();
}

juce::File AppServices::getDocumentsFolder()
{
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    return documents.isDirectory() ? documents : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

AppServices::RecentLists& AppServices::getRecentLists (const juce::String& kind)
{
    const auto found = recentLists.find (kind);
    return found != recentLists.end() ? found->second : (listsOfUnknownKind = {});
}

//==============================================================================
void AppServices::showInfoMessageAsync (const juce::String& text)
{
    postMessageBox (MessageRequest::Kind::information, text, nullptr, {});
}

void AppServices::showErrorMessageAsync (const juce::String& text)
{
    postMessageBox (MessageRequest::Kind::error, text, nullptr, {});
}

void AppServices::showUncaughtErrorAsync (const juce::String& text)
{
    postMessageBox (MessageRequest::Kind::information, text, nullptr, {}, true);
}

void AppServices::showMessageAsync (const juce::String& text, MessageRequest::Callback callback,
                                    const juce::String& buttonText)
{
    postMessageBox (MessageRequest::Kind::question, text, std::move (callback), buttonText);
}

void AppServices::postMessageBox (MessageRequest::Kind kind, const juce::String& text,
                                  MessageRequest::Callback callback, const juce::String& buttonText, bool titledError)
{
    using enum MessageRequest::Kind;

    if (text.isEmpty())
        return;

    if (callback == nullptr)
        callback = [] (int) {};

    post (
        [=] (AppServices& services)
        {
            const auto title = kind == error || titledError ? juce::translate ("Error") : getProductName();
            const auto buttons = kind == question ? juce::StringArray (buttonText, juce::translate ("Cancel"))
                                                  : juce::StringArray (juce::translate ("OK"));

            services.showMessageBox ({ kind, title, text, buttons, callback });
        });
}

void AppServices::showMessageBox (const MessageRequest& request)
{
    juce::Logger::writeToLog (request.title + ": " + request.text);
    request.callback (0);
}

bool AppServices::post (std::function<void (AppServices&)> work)
{
    return juce::MessageManager::callAsync (
        [work = std::move (work)]
        {
            if (auto* services = peekInstance())
                work (*services);
        });
}

bool postCommandAsync (juce::CommandID command)
{
    return AppServices::post ([command] (AppServices& services) { services.invokeCommand (command, true); });
}

} // namespace cmn
