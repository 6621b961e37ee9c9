#include "app/Application.h"
#include "app/CommandLineParser.h"

namespace vyr
{

namespace
{
class EmptyWindow : public juce::DocumentWindow
{
public:
    explicit EmptyWindow (cmn::AppBase& owner)
        : DocumentWindow (owner.getProductName(),
                          juce::LookAndFeel::getDefaultLookAndFeel().findColour (backgroundColourId), allButtons,
                          false),
          app (owner)
    {
        setUsingNativeTitleBar (true);
        setResizable (true, false);

        // Placed first: a window manager that has seen the window at another size may put that size back.
        restoreWindowStateFromString (app.getWindowPos());
        addToDesktop();
    }

    ~EmptyWindow() override { app.saveWindowPos (getWindowStateAsString()); }

    void closeButtonPressed() override { juce::JUCEApplication::getInstance()->systemRequestedQuit(); }

private:
    cmn::AppBase& app;
};

/** The application base with an empty window. A file named on a command line becomes the most recent preset file. */
class StandaloneBase : public cmn::AppBase
{
public:
    StandaloneBase() { registerRecentKind (presetKind); }

    void anotherInstanceStarted (const juce::String& otherCommandLine) override
    {
        AppBase::anotherInstanceStarted (otherCommandLine);
        rememberFirstFile();
    }

private:
    static constexpr auto presetKind = "vyr.preset";

    std::unique_ptr<juce::Component> createMainWindow (const juce::String&) override
    {
        rememberFirstFile();
        return std::make_unique<EmptyWindow> (*this);
    }

    void rememberFirstFile()
    {
        cmn::CommandLineParser parser;

        if (parser.parse (getCommandLine()) != cmn::CommandLineParser::Result::ok)
            return;

        for (const auto& path : parser.getPositionalArguments())
            if (const cmn::FileURL file (path); file.existsAsFile())
                return addRecentFile (presetKind, file);
    }
};

struct StandaloneApplication : cmn::Application
{
    StandaloneApplication() : Application (std::make_unique<StandaloneBase>()) {}
};
} // namespace

} // namespace vyr

START_JUCE_APPLICATION (vyr::StandaloneApplication)
