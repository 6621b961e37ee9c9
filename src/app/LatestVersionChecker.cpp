#include "app/LatestVersionChecker.h"

#include "app/OnlineUtils.h"
#include "base/AppServices.h"
#include "base/Version.h"
#include "platform/Launcher.h"
#include "widgets/look/BaseLookAndFeel.h"
#include "widgets/look/SvgIcons.h"

#include "res/Icons.h"

namespace cmn
{

namespace
{
constexpr int connectionTimeoutMs = 10000, maxRedirects = 10;
constexpr int evaluationDelayMs = 1000;
constexpr int statusOk = 200;

/** Far more than any release's notes: a larger reply reads as no document. */
constexpr juce::int64 maxDocumentBytes = 1 << 20;

/** The page is opened in the browser, so nothing else may come from the server. */
bool isWebPage (const juce::String& address)
{
    return address.startsWithIgnoreCase ("https://") || address.startsWithIgnoreCase ("http://");
}

/** Decimal digits from the start, after optional blanks and a sign; none reads as 0. */
juce::int64 readLeadingNumber (const juce::String& text)
{
    return text.trimStart().getLargeIntValue();
}
} // namespace

//==============================================================================
LatestVersionChecker::VersionTriple LatestVersionChecker::VersionTriple::current()
{
    const Version running;
    return { running.major, running.minor, running.build };
}

bool LatestVersionChecker::VersionTriple::parse (const juce::String& text)
{
    juce::StringArray pieces;
    pieces.addTokens (text, ".", {});

    if (pieces.size() != 3)
        return false;

    major = (int) readLeadingNumber (pieces[0]);
    minor = (int) readLeadingNumber (pieces[1]);
    patch = (int) readLeadingNumber (pieces[2]);
    return true;
}

bool LatestVersionChecker::VersionTriple::isNewerThan (const VersionTriple& other) const noexcept
{
    return std::tie (major, minor, patch) > std::tie (other.major, other.minor, other.patch);
}

juce::String LatestVersionChecker::VersionTriple::toString() const
{
    return juce::String (major) + "." + juce::String (minor) + "." + juce::String (patch);
}

//==============================================================================
LatestVersionChecker::LatestVersionChecker (AddressSource source)
    : juce::Thread ("VersionCheker"),
      addressSource (std::move (source))
{
}

LatestVersionChecker::~LatestVersionChecker()
{
    signalThreadShouldExit();
    cancellation.cancel(); // ends the request or probe that the thread waits for
    stopThread (-1);
    stopTimer();
}

void LatestVersionChecker::startCheck()
{
    if (! isThreadRunning())
        startThread (juce::Thread::Priority::low);
}

int LatestVersionChecker::getStatusCode() const
{
    const juce::ScopedLock sl (replyLock);
    return statusCode;
}

void LatestVersionChecker::run()
{
    const OnlineUtils::Cancellation::Scope cancellable (cancellation);
    finished = false;
    internetAvailable = true;
    newerVersionAvailable = false; // an answer from an earlier check says nothing about this one

    const auto address = addressSource != nullptr ? addressSource() : juce::String();

    if (threadShouldExit())
        return;

    readDocument (address);

    if (threadShouldExit())
        return;

    bool gotDocument;
    {
        const juce::ScopedLock sl (replyLock);
        gotDocument = statusCode == statusOk && reply.isObject();
    }

    // Only a failure needs to know which of the two connection texts to show.
    if (! gotDocument)
        internetAvailable = OnlineUtils::isInternetAvailable();

    finished = true;

    if (! threadShouldExit())
        startTimer (evaluationDelayMs);
}

void LatestVersionChecker::readDocument (const juce::String& address)
{
    int status = -1;
    juce::var document;
    bool replied = false;

    if (address.isNotEmpty())
    {
        juce::WebInputStream request (juce::URL (address), false);
        request.withConnectionTimeout (connectionTimeoutMs).withNumRedirectsToFollow (maxRedirects);

        const OnlineUtils::Cancellation::Request connection (&cancellation, request);

        if (connection.isConnected())
        {
            status = request.getStatusCode();

            if (status == statusOk)
            {
                juce::MemoryOutputStream body;
                body.writeFromInputStream (request, maxDocumentBytes);

                if (request.isExhausted())
                    document = juce::JSON::parse (body.toString());

                replied = true;
            }
        }
    }

    const juce::ScopedLock sl (replyLock);
    statusCode = status;

    // A reply other than 200 keeps the last good document, as the status alone tells that this one failed.
    if (replied)
        reply = document;
}

void LatestVersionChecker::evaluate()
{
    stopTimer();

    if (! finished)
        return listeners.call ([this] (Listener& listener) { listener.latestVersionCheckFinished (*this); });

    newerVersionAvailable = false;
    juce::var entry;
    {
        const juce::ScopedLock sl (replyLock);
        validDocument = statusCode == statusOk && reply.isObject() && reply.getDynamicObject() != nullptr;

        if (validDocument)
            entry = reply.getProperty (juce::Identifier (getPlatformKey()), {});
    }

    if (! entry.isVoid())
    {
        const auto version = entry.getProperty ("version", {}).toString();
        const auto url = entry.getProperty ("url", {}).toString();
        VersionTriple parsed = latestVersion;

        if (version.isNotEmpty() && isWebPage (url) && parsed.parse (version))
        {
            latestVersion = parsed;

            if (latestVersion.isNewerThan (VersionTriple::current()))
            {
                newerVersionAvailable = true;
                downloadURL = url;
                releaseNotes = entry.getProperty ("notes", {}).toString();
                downloadSize = readLeadingNumber (entry.getProperty ("size", {}).toString());
            }
        }
    }

    listeners.call ([this] (Listener& listener) { listener.latestVersionCheckFinished (*this); });
}

bool LatestVersionChecker::openDownloadPage() const
{
    return platform::openAddress (downloadURL);
}

void LatestVersionChecker::showUserDialog()
{
    LatestVersionUserDialog::show (*this, AppServices::getApplicationName(), releaseNotes);
}

juce::String LatestVersionChecker::getPlatformKey()
{
    const auto system = juce::SystemStats::getOperatingSystemType();

    if ((system & juce::SystemStats::MacOSX) != 0)
        return "OSX";

    if ((system & juce::SystemStats::Windows) != 0)
        return "Windows";

    if ((system & juce::SystemStats::Linux) != 0)
        return "Linux";

    return juce::SystemStats::getOperatingSystemName();
}

//==============================================================================
namespace
{
constexpr int dialogWidth = 518, dialogHeight = 269;
constexpr float labelFontHeight = 15.0f;

juce::String withProductName (const char* text, const juce::String& productName)
{
    return juce::translate (text).replace ("_VER_", productName);
}
} // namespace

LatestVersionUserDialog::LatestVersionUserDialog (LatestVersionChecker& checker, const juce::String& productName,
                                                  const juce::String& notes)
    : downloadURL (checker.getDownloadURL())
{
    const auto setUpLabel = [this] (juce::Label& label, const juce::String& name, const juce::String& text)
    {
        label.setName (name);
        label.setText (text, juce::dontSendNotification);
        label.setFont (juce::Font (labelFontHeight, juce::Font::plain));
        label.setJustificationType (juce::Justification::topLeft);
        label.setEditable (false, false, false);
        addAndMakeVisible (label);
    };

    setUpLabel (
        contentLabel, "Content Label",
        withProductName ("A new version of '_VER_' is available - would you like to download it?", productName));
    setUpLabel (changeLogLabel, "Change Log Label", juce::translate ("Release Notes:"));

    for (auto* button : { &okButton, &cancelButton })
    {
        button->addListener (this);
        addAndMakeVisible (*button);
    }

    okButton.setName ("OK Button");
    okButton.setButtonText (juce::translate ("OK"));
    cancelButton.setName ("Cancel Button");
    cancelButton.setButtonText (juce::translate ("Cancel"));

    changeLog.setName ("Change Log");
    changeLog.setMultiLine (true, true);
    changeLog.setReturnKeyStartsNewLine (true);
    changeLog.setReadOnly (true);
    changeLog.setScrollbarsShown (true);
    changeLog.setCaretVisible (false);
    changeLog.setPopupMenuEnabled (false);
    changeLog.setText (notes, false);
    addAndMakeVisible (changeLog);

    // In black it would vanish on the dark look.
    icon = createRecolouredSvgIcon (res::iconUpdate, currentLookAndFeel().accentColour);

    setSize (dialogWidth, dialogHeight);
}

LatestVersionUserDialog::~LatestVersionUserDialog() = default;

void LatestVersionUserDialog::show (LatestVersionChecker& checker, const juce::String& productName,
                                    const juce::String& notes)
{
    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = withProductName ("A new version of '_VER_' is available", productName);
    options.dialogBackgroundColour = currentLookAndFeel().controlBackgroundColour;
    options.content.setOwned (new LatestVersionUserDialog (checker, productName, notes));
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = false;
    options.componentToCentreAround = juce::TopLevelWindow::getActiveTopLevelWindow();
    options.launchAsync();
}

void LatestVersionUserDialog::resized()
{
    const auto width = getWidth(), height = getHeight();

    contentLabel.setBounds (88, 40, 397, 51);
    changeLogLabel.setBounds (22, 92, 341, 24);
    changeLog.setBounds (24, 112, 476, 102);
    cancelButton.setBounds (width - 94, height - 37, 70, 28);
    okButton.setBounds (width - 178, height - 37, 70, 28);
}

void LatestVersionUserDialog::paint (juce::Graphics& g)
{
    const auto& look = currentLookAndFeel();
    g.fillAll (look.controlBackgroundColour);
    g.setColour (look.textColour);

    if (icon != nullptr)
        icon->drawWithin (g, { 20.0f, 17.0f, 64.0f, 64.0f }, juce::RectanglePlacement::stretchToFit, 1.0f);
}

void LatestVersionUserDialog::buttonClicked (juce::Button* button)
{
    auto* window = findParentComponentOfClass<juce::DialogWindow>();

    if (window == nullptr)
        return;

    if (button == &okButton)
    {
        window->exitModalState (1);
        platform::openAddress (downloadURL);
    }
    else if (button == &cancelButton)
    {
        window->exitModalState (0);
    }
}

} // namespace cmn
