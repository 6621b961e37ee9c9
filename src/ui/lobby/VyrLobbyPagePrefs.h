#pragma once

#include "app/LanguagePrefs.h"
#include "app/LobbyPageBase.h"
#include "widgets/controls/LobbySwitchButton.h"

namespace vyr
{

class VyrBackupNameTemplate;

/** Chooses how preset cells are numbered: 000-127 or 01A-32D. */
class VyrPresetNumberingFormat : public juce::Component, private juce::ComboBox::Listener
{
public:
    VyrPresetNumberingFormat();

    juce::ComboBox& getCombo() noexcept { return combo; }
    void resized() override;

private:
    void comboBoxChanged (juce::ComboBox*) override;

    cmn::AppLabel label;
    cmn::AppComboBox combo;
};

/** The general preferences. Each control writes its setting as it changes. The plug-in has no screen saver and no
    update check of its own, so it shows neither switch. Message thread.
*/
class VyrLobbyPagePrefs : public cmn::LobbyPageBase, private juce::Button::Listener
{
public:
    explicit VyrLobbyPagePrefs (cmn::LobbyViewBase&);
    ~VyrLobbyPagePrefs() override;

    static constexpr auto languageFilesPath = "/korvane-vyr-language-files";

    void resized() override;

private:
    void buttonClicked (juce::Button*) override {}

    cmn::AppLabel generalLabel;
    cmn::LanguagePrefs languagePrefs;
    std::unique_ptr<cmn::LobbySwitchButton> screensaverSwitch, updatesSwitch, autoSaveSwitch;
    VyrPresetNumberingFormat numberingFormat;
    std::unique_ptr<VyrBackupNameTemplate> backupNameTemplate;
    cmn::AppLabel effectsLabel;
    std::unique_ptr<cmn::LobbySwitchButton> tooltipsSwitch, splitterSwitch;
};

} // namespace vyr
