#pragma once

#include "widgets/controls/AppLabel.h"
#include "widgets/controls/SwitchButton.h"

namespace cmn
{

/** A labelled on/off switch for one boolean setting.

    It reads the setting once, when it is made, and does not follow it afterwards; a flip by the user goes to the
    change callback, which may be empty. bindToSetting() gives the pair of callbacks that keeps a settings key. The
    label shows the text as given, so a caller that wants it translated passes translated text. Message thread.
*/
class LobbySwitchButton : public juce::Component, private juce::Button::Listener
{
public:
    LobbySwitchButton (const juce::String& text, std::function<bool()> read, std::function<void (bool)> changed,
                       float labelProportion = 0.5f);
    ~LobbySwitchButton() override;

    /** The callbacks for a boolean settings key: the read gives the default when the key is missing, and a change is
        written to the settings file at once.
    */
    struct Binding
    {
        std::function<bool()> read;
        std::function<void (bool)> changed;
    };

    static Binding bindToSetting (const juce::String& key, bool defaultValue);

    /** A switch bound to a settings key. */
    static std::unique_ptr<LobbySwitchButton> forSetting (const juce::String& text, const juce::String& key,
                                                          bool defaultValue);

    juce::Label& getLabel() noexcept { return label; }
    SwitchButton& getSwitch() noexcept { return switchButton; }

    void resized() override;

private:
    void buttonClicked (juce::Button*) override;

    const float labelProportion;
    std::function<void (bool)> changed;
    AppLabel label;
    SwitchButton switchButton;

    JUCE_DECLARE_NON_COPYABLE (LobbySwitchButton)
};

} // namespace cmn
