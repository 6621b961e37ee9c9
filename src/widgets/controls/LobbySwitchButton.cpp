#include "widgets/controls/LobbySwitchButton.h"

#include "base/AppServices.h"
#include "base/SettingsFile.h"

namespace cmn
{

LobbySwitchButton::LobbySwitchButton (const juce::String& text, std::function<bool()> read,
                                      std::function<void (bool)> onChange, float proportion)
    : labelProportion (proportion),
      changed (std::move (onChange))
{
    setOpaque (false);

    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (label);

    switchButton.setToggleState (read != nullptr && read(), juce::dontSendNotification);
    switchButton.setTooltip (text);
    addAndMakeVisible (switchButton);
    switchButton.addListener (this);
}

LobbySwitchButton::~LobbySwitchButton()
{
    switchButton.removeListener (this);
}

LobbySwitchButton::Binding LobbySwitchButton::bindToSetting (const juce::String& key, bool defaultValue)
{
    return { [key, defaultValue] { return AppServices::get().getSettings().getBoolValue (key, defaultValue); },
             [key] (bool on)
             {
                 auto& settings = AppServices::get().getSettings();
                 settings.setValue (key, on);
                 const juce::ScopedLock lock (settings.getLock());
                 settings.saveIfNeeded();
             } };
}

std::unique_ptr<LobbySwitchButton> LobbySwitchButton::forSetting (const juce::String& text, const juce::String& key,
                                                                  bool defaultValue)
{
    auto binding = bindToSetting (key, defaultValue);
    return std::make_unique<LobbySwitchButton> (text, std::move (binding.read), std::move (binding.changed));
}

void LobbySwitchButton::resized()
{
    const auto w = getWidth(), h = getHeight();
    const auto labelWidth = juce::jmin (w, juce::roundToInt ((float) w * labelProportion));
    label.setBounds (0, 0, labelWidth, h);
    switchButton.setBounds (labelWidth, 0, juce::jmax (0, juce::roundToInt ((float) h * 1.75f)), h);
}

void LobbySwitchButton::buttonClicked (juce::Button* button)
{
    if (button == &switchButton && changed != nullptr)
        changed (switchButton.getToggleState());
}

} // namespace cmn
