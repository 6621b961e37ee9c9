#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>

namespace cmn
{

/** Asks the maker's server whether a newer release exists, on its own thread "VersionCheker".

    The thread resolves the document's address, fetches it, and when that gave no valid document, probes whether the
    internet answers; it never blocks the message thread. The reply is evaluated on the message thread, and the
    listeners are told there. It shows nothing unless asked to. The owner's thread is the message thread.
*/
class LatestVersionChecker : private juce::Thread, private juce::Timer
{
public:
    struct VersionTriple
    {
        int major = 0, minor = 0, patch = 0;

        /** The program's own version. */
        static VersionTriple current();

        /** Exactly three pieces split at dots, each read as a number from its start. False leaves this unchanged. */
        bool parse (const juce::String&);
        bool isNewerThan (const VersionTriple&) const noexcept;
        juce::String toString() const;
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void latestVersionCheckFinished (LatestVersionChecker&) = 0;
    };

    /** Gives the document's address. Called on the checker's thread; it may probe, and touches no component. */
    using AddressSource = std::function<juce::String()>;

    explicit LatestVersionChecker (AddressSource);

    /** Cancels a request that is under way, and waits for the thread. */
    ~LatestVersionChecker() override;

    /** Starts the thread at low priority unless it runs. Returns at once; the listeners hear of the result. */
    void startCheck();
    bool isChecking() const { return isThreadRunning(); }

    /** The thread has completed a request since it was last started. */
    bool hasFinished() const noexcept { return finished.load(); }
    bool isNewerVersionAvailable() const noexcept { return newerVersionAvailable; }

    /** The last request brought a document that is an object. Until then, false. */
    bool hasValidDocument() const noexcept { return validDocument; }

    /** Whether the internet answered after a request that gave no valid document. */
    bool wasInternetAvailable() const noexcept { return internetAvailable.load(); }

    const juce::String& getDownloadURL() const noexcept { return downloadURL; }
    const juce::String& getReleaseNotes() const noexcept { return releaseNotes; }
    juce::int64 getDownloadSize() const noexcept { return downloadSize; }
    VersionTriple getLatestVersion() const noexcept { return latestVersion; }
    int getStatusCode() const;

    /** Through the launcher, which opens only web addresses. */
    bool openDownloadPage() const;
    void showUserDialog();

    /** "Linux" here. */
    static juce::String getPlatformKey();

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

    /** The evaluation of the latest reply, on the message thread. Normally posted by the thread. */
    void evaluate();

private:
    void run() override;
    void timerCallback() override { evaluate(); }
    void readDocument (const juce::String& address);

    const AddressSource addressSource;

    juce::CriticalSection requestLock; // lets the owner cancel the request that the thread waits for
    juce::WebInputStream* activeRequest = nullptr;

    juce::CriticalSection replyLock; // the thread writes these two, the message thread reads them
    int statusCode = -1;
    juce::var reply;

    std::atomic<bool> finished { false }, internetAvailable { true };

    bool newerVersionAvailable = false, validDocument = false;
    juce::String downloadURL, releaseNotes;
    juce::int64 downloadSize = 0;
    VersionTriple latestVersion = VersionTriple::current();
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_NON_COPYABLE (LatestVersionChecker)
};

/** The prompt that offers a newer version's download page, with its release notes. */
class LatestVersionUserDialog : public juce::Component, private juce::Button::Listener
{
public:
    /** Opens the dialog and returns at once. */
    static void show (LatestVersionChecker&, const juce::String& productName, const juce::String& releaseNotes);

    LatestVersionUserDialog (LatestVersionChecker&, const juce::String& productName, const juce::String& releaseNotes);
    ~LatestVersionUserDialog() override;

    void resized() override;
    void paint (juce::Graphics&) override;

private:
    void buttonClicked (juce::Button*) override;

    juce::String downloadURL;
    juce::Label contentLabel, changeLogLabel;
    juce::TextEditor changeLog;
    juce::TextButton okButton, cancelButton;
    std::unique_ptr<juce::Drawable> icon;
};

} // namespace cmn
