#include "ui/lobby/VyrLobbyPagePrefs.h"

#include "base/Deliverable.h"
#include "model/VyrPresetManager.h"
#include "ui/lobby/VyrBackupNameTemplate.h"
#include "ui/mainwindow/VyrMain.h"

namespace vyr
{

namespace
{
std::unique_ptr<cmn::LobbySwitchButton> makeSwitch (const juce::String& text, std::function<bool()> read,
                                                    std::function<void (bool)> write)
{
    return std::make_unique<cmn::LobbySwitchButton> (TRANS (text), std::move (read), std::move (write), 0.5f);
}

VyrAppAdapter& adapter()
{
    return VyrMain::getAdapter();
}
} // namespace

VyrPresetNumberingFormat::VyrPresetNumberingFormat()
{
    label.setText (TRANS ("Preset numbering format"), juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (label);

    for (auto format : { VyrPresetManager::NumberFormat::plain, VyrPresetManager::NumberFormat::banks })
        combo.addItem (VyrPresetManager::formatCellNumber (0, format) + "-"
                           + VyrPresetManager::formatCellNumber (127, format),
                       (int) format + 1);

    combo.setSelectedId (cmn::AppServices::get().getSettings().getIntValue (VyrPresetManager::numberFormatKey, 1) + 1,
                         juce::dontSendNotification);
    combo.addListener (this);
    addAndMakeVisible (combo);
}

void VyrPresetNumberingFormat::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &combo)
        cmn::AppServices::get().getSettings().setValue (VyrPresetManager::numberFormatKey, combo.getSelectedId() - 1);
}

void VyrPresetNumberingFormat::resized()
{
    label.setBounds (0, 0, getWidth() / 2, getHeight());
    combo.setBounds (getWidth() / 2, 0, getWidth() - getWidth() / 2, getHeight());
}

//==============================================================================
VyrLobbyPagePrefs::VyrLobbyPagePrefs (cmn::LobbyViewBase& view)
    : cmn::LobbyPageBase (TRANS ("Preferences"), 0, view),
      languagePrefs (languageFilesPath)
{
    const auto& look = cmn::currentLookAndFeel();

    for (auto [label, text] : { std::pair { &generalLabel, "General:" }, std::pair { &effectsLabel, "Effects:" } })
    {
        label->setText (TRANS (text), juce::dontSendNotification);
        label->setFont (look.boldFont);
    }

    if (! cmn::linkedDeliverable.isPlugIn)
    {
        screensaverSwitch = makeSwitch (
            "Prevent Screensaver while running", [] { return adapter().isScreensaverPrevented(); },
            [] (bool on) { adapter().setScreensaverPrevented (on); });
        updatesSwitch = makeSwitch (
            "Check for updates on startup", [] { return adapter().isCheckUpdatesOnStartup(); },
            [] (bool on) { adapter().setCheckUpdatesOnStartup (on); });
    }

    autoSaveSwitch = makeSwitch (
        "Auto save changes", [] { return adapter().isAutoSaveChanges(); },
        [] (bool on) { adapter().setAutoSaveChanges (on); });
    backupNameTemplate = std::make_unique<VyrBackupNameTemplate>();
    tooltipsSwitch = makeSwitch (
        "Show tooltips", [] { return adapter().isShowEffectTooltips(); },
        [] (bool on) { adapter().setShowEffectTooltips (on); });
    splitterSwitch = makeSwitch (
        "Show splitter bypass switch", [] { return adapter().isShowSplitterBypassSwitch(); },
        [] (bool on) { adapter().setShowSplitterBypassSwitch (on); });

    for (auto* child : std::initializer_list<juce::Component*> {
             &generalLabel, &languagePrefs, screensaverSwitch.get(), updatesSwitch.get(), &numberingFormat,
             autoSaveSwitch.get(), backupNameTemplate.get(), &effectsLabel, tooltipsSwitch.get(),
             splitterSwitch.get() })
        if (child != nullptr)
            addAndMakeVisible (child);
}

VyrLobbyPagePrefs::~VyrLobbyPagePrefs() = default;

void VyrLobbyPagePrefs::resized()
{
    const auto t = (float) cmn::currentLookAndFeel().textHeight;
    const auto r = juce::roundToInt (1.7f * t), g = juce::roundToInt (0.4f * t);
    const auto s = cmn::textHeightUnits (0.1f), m = cmn::textHeightUnits (0.6f);
    const auto w1 = juce::jmax (cmn::charWidthUnits (22.6f), 8 * r);
    const auto w2 = juce::roundToInt (1.75f * (float) w1);
    auto left = juce::jmax (0, getHeight() - 2 * m);
    auto y = m;

    const auto space = [&] (int wanted)
    {
        const auto given = juce::jmin (wanted, left);
        left -= given;
        y += given;
    };

    const auto place = [&] (juce::Component* child, int width, int before, int after)
    {
        if (child == nullptr)
            return;

        space (before);
        const auto height = juce::jmin (r, left);
        child->setBounds (r, y, width, height);
        space (r);
        space (after);
    };

    place (&generalLabel, w1, 0, g);
    place (&languagePrefs, w2, g + s, g);
    place (screensaverSwitch.get(), w2, 0, 0);
    place (updatesSwitch.get(), w2, 0, 0);
    place (&numberingFormat, w2, g + s, g);
    place (autoSaveSwitch.get(), w2, 0, 0);
    place (backupNameTemplate.get(), w2, g + s, 0);
    space (r);
    place (&effectsLabel, w1, 0, g);
    place (tooltipsSwitch.get(), w2, 0, g);
    place (splitterSwitch.get(), w2, 0, 0);
}

} // namespace vyr
