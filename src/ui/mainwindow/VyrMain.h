#pragma once

#include "app/AppBase.h"
#include "ui/mainwindow/VyrAppAdapter.h"
#include "widgets/look/VyrVordaLookAndFeel.h"

namespace vyr
{

/** The product's application base, in the program and in the plug-in. It installs the product's look, writes the
    product's default settings, starts the device once the welcome view is on screen, and owns the adapter that holds
    the product's objects. Message thread.
*/
class VyrMain : public cmn::AppBase
{
public:
    explicit VyrMain (VyrMidiCtrlManager::Context);
    ~VyrMain() override;

    /** The living one, or null. Its owner makes it: the program, or the first plug-in instance. Any thread. */
    static VyrMain* getInstance() noexcept;
    static VyrAppAdapter& getAdapter() noexcept { return *getInstance()->adapter; }

    void initialise() override;
    void shutdown() override;
    void foregroundStateChanged (bool isForeground) override;
    void anotherInstanceStarted (const juce::String& commandLine) override;

    /** Posts "InitOnStartup", which opens the device. */
    void welcomeViewShown() override;
    bool queryEditorState() override;

    VyrAppAdapter& getAppAdapter() noexcept { return *adapter; }

protected:
    void settingsCreated (juce::PropertiesFile&) override;

private:
    std::unique_ptr<VyrAppAdapter> adapter;
    VyrVordaLookAndFeel lookAndFeel;
};

} // namespace vyr
