#pragma once

#include "base/Localization.h"
#include "widgets/controls/AppComboBox.h"
#include "widgets/controls/AppLabel.h"
#include "widgets/controls/SvgDrawableButton.h"

namespace cmn
{

/** The row that chooses the language of the screens: a label, the installed languages, and a button that shows the
    chosen file's header. A choice takes effect at once for texts fetched from then on, so the user is told that a
    restart completes it. With a download path the list also offers the maker's language-file page, whose address is
    found off the message thread. Message thread.
*/
class LanguagePrefs : public juce::Component, private juce::ComboBox::Listener, private Localization::Listener
{
public:
    static constexpr int downloadItemId = 0x4000;

    /** The path is appended to the site's address; none offers no download. */
    explicit LanguagePrefs (const juce::String& downloadPath);
    ~LanguagePrefs() override;

    juce::ComboBox& getLanguageBox() noexcept { return languageBox; }
    juce::Button& getInfoButton() noexcept { return infoButton; }

    /** The lines of the information bubble for this language: captions, values and the comments wrapped at a width
        of characters, then a line of that many spaces.
    */
    static juce::String describeLanguage (const Localization::Language&, int width);

    void showLanguageFileInfo();
    void resized() override;

private:
    void languageChanged() override;
    void comboBoxChanged (juce::ComboBox*) override;
    void selectLanguage (const juce::String& fileName);
    void openDownloadPage();

    const juce::String downloadPath;
    AppLabel languageLabel;
    AppComboBox languageBox;
    SvgDrawableButton infoButton;

    JUCE_DECLARE_WEAK_REFERENCEABLE (LanguagePrefs)
};

} // namespace cmn
