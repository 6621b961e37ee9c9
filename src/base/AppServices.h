#pragma once

#include "base/Localization.h"
#include "base/MessageRequest.h"
#include "base/RecentURLList.h"
#include "base/SettingsFile.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <map>

namespace cmn
{

/** The half of the application base that needs no display: settings, data folders, recent lists, translation, messages.

    At most one exists at a time, shared by all plug-in instances of a process. Create and delete it on the message
    thread or under a juce::MessageManagerLock, and let it outlive every thread that uses it. The static functions work
    without one. Message thread, except where a function says otherwise.
*/
class AppServices
{
public:
    AppServices();
    virtual ~AppServices();

    /** The living object, which must exist. Any thread. */
    static AppServices& get() noexcept;

    /** Null while there is none. Any thread, even one that has crashed. */
    static AppServices* peekInstance() noexcept;

    /** Loads the translation and the recent lists of the kinds registered so far. */
    virtual void initialise();

    /** Saves and releases the settings and the translation. */
    virtual void shutdown();

    //==============================================================================
    // Names and places. Any thread.

    static juce::String getMakerName();
    static juce::String getProductName();
    static juce::String getApplicationName();
    static juce::String getEditionText();

    /** The version, a blank and the edition. */
    static juce::String getApplicationVersion();

    static juce::String getSettingsFileName() { return "_app"; }
    static juce::String getSettingsFileExtension() { return "cfg"; }

    /** Relative to the user's configuration folder. The shared one is the same for the program and the plug-in. */
    static juce::String getDataFolderName (bool shared);

    /** A file in a data folder, which the caller creates if need be.

        An extension that starts with a dot replaces the one that the name has; any other is appended.
    */
    static juce::File getSettingsFile (const juce::String& name, const juce::String& extension, bool shared = false);

    /** A file, named in the same way, in a temporary folder that exists and that only this user can enter. */
    static juce::File getTempFolder (const juce::String& name, const juce::String& extension);

    //==============================================================================
    /** Loaded on first use. Any thread but the audio thread. */
    SettingsFile& getSettings();

    /** Writes pending changes now, and returns whether that worked. */
    bool saveSettings();

    Localization& getLocalization();

    /** WAV is the default format. Any thread. */
    juce::AudioFormatManager& getFormatManager() noexcept { return formatManager; }

    //==============================================================================
    /** Only a registered kind remembers anything. */
    void registerRecentKind (const juce::String& kind);

    /** Remembers a file and its folder. */
    void addRecentFile (const juce::String& kind, const FileURL&);

    /** Where a file chooser starts: the kind's latest folder that still exists, the default, or the user's documents.
     */
    juce::String getRecentFolder (const juce::String& kind, const juce::String& defaultFolder = {});

    /** The user's documents folder (the XDG one where it is set up), or the home folder in a home that has none. */
    static juce::File getDocumentsFolder();

    RecentURLList& getRecentFiles (const juce::String& kind) { return getRecentLists (kind).files; }
    RecentURLList& getRecentFolders (const juce::String& kind) { return getRecentLists (kind).folders; }

    //==============================================================================
    // These post and return at once, on any thread but the audio thread. The caller translates the text, and an empty
    // one shows nothing. What arrives while no application base exists is dropped.

    static void showInfoMessageAsync (const juce::String& text);
    static void showErrorMessageAsync (const juce::String& text);

    /** The box for an exception that no handler caught: titled "Error", but with the information icon. */
    static void showUncaughtErrorAsync (const juce::String& text);

    /** Asks a question, with the given button and "Cancel". */
    static void showMessageAsync (const juce::String& text, MessageRequest::Callback, const juce::String& buttonText);

    /** Runs the work on the message thread, in the order of posting. Returns whether it could be posted. */
    static bool post (std::function<void (AppServices&)> work);

    //==============================================================================
    // What the widgets need of the application base.

    /** Returns whether a target took the command. */
    virtual bool invokeCommand (juce::CommandID, bool /*asynchronously*/) { return false; }

    /** The main window's content, or in the plug-in the editor that was used last. Null when there is none. */
    juce::Component* getMainComponent() const noexcept { return mainComponent; }
    void setMainComponent (juce::Component* component) { mainComponent = component; }

    /** These nest. In between, the product holds back what it would otherwise start by itself. */
    virtual void beginProductSuspend() {}
    virtual void endProductSuspend() {}

protected:
    /** The place to store defaults: the file's own values are read over them afterwards. */
    virtual void settingsCreated (juce::PropertiesFile&) {}
    virtual void settingsLoaded (juce::PropertiesFile&) {}

    /** Called before the first scan for language files. */
    virtual void localisationCreated (Localization&) {}

    /** With no screen to show it on, the message goes to the log and a question counts as cancelled. */
    virtual void showMessageBox (const MessageRequest&);

private:
    struct RecentLists
    {
        RecentURLList files, folders;
    };

    RecentLists& getRecentLists (const juce::String& kind);
    static void postMessageBox (MessageRequest::Kind, const juce::String& text, MessageRequest::Callback,
                                const juce::String& buttonText, bool titledError = false);

    juce::AudioFormatManager formatManager;
    juce::CriticalSection settingsLock;
    std::unique_ptr<SettingsFile> settings;
    std::unique_ptr<Localization> localization;
    std::map<juce::String, RecentLists> recentLists;
    RecentLists listsOfUnknownKind;
    juce::Component::SafePointer<juce::Component> mainComponent;

    JUCE_DECLARE_NON_COPYABLE (AppServices)
};

/** Has the application base invoke a command on the message thread. Any thread but the audio thread. */
bool postCommandAsync (juce::CommandID);

} // namespace cmn
