#include "app/LanguagePrefs.h"

#include "app/AppBase.h"
#include "app/OnlineUtils.h"
#include "res/Icons.h"
#include "widgets/ComponentUtils.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/dialogs/HelpCalloutComp.h"

namespace cmn
{

namespace
{
Localization& localization()
{
    return AppServices::get().getLocalization();
}

/** Words split at spaces, except inside single quotes. */
juce::StringArray splitWords (const juce::String& text)
{
    juce::StringArray words;
    words.addTokens (text, " ", "'");
    words.removeEmptyStrings();
    return words;
}
} // namespace

LanguagePrefs::LanguagePrefs (const juce::String& path)
    : downloadPath (path),
      infoButton (res::iconInfo, 0.15f, juce::DrawableButton::ImageFitted, 1.0f, false)
{
    setOpaque (false);

    languageLabel.setText (TRANS ("UI Language"), juce::dontSendNotification);
    languageLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (languageLabel);

    languageChanged();
    languageBox.addListener (this);
    addAndMakeVisible (languageBox);

    infoButton.setOpacity (0.75f);
    infoButton.setToggleStyle (true);
    infoButton.setTooltip (TRANS ("Language file info"));
    infoButton.setWantsKeyboardFocus (false);
    infoButton.onClick = [this] { showLanguageFileInfo(); };
    infoButton.setEnabled (! localization().isDefaultLanguage());
    addAndMakeVisible (infoButton);

    localization().addListener (this);
}

LanguagePrefs::~LanguagePrefs()
{
    localization().removeListener (this);
}

void LanguagePrefs::languageChanged()
{
    languageBox.clear (juce::dontSendNotification);

    const auto& languages = localization().getLanguages();
    const auto& current = localization().getCurrentLanguage().fileName;
    auto selected = 0;

    for (int i = 0; i < (int) languages.size(); ++i)
    {
        if (languages[(size_t) i].name.isNotEmpty())
            languageBox.addItem (languages[(size_t) i].name, i + 1);

        if (languages[(size_t) i].fileName.equalsIgnoreCase (current))
            selected = i;
    }

    if (downloadPath.isNotEmpty() && TRANS ("Download Language Files...").isNotEmpty())
    {
        languageBox.addSeparator();
        languageBox.addItem (TRANS ("Download Language Files..."), downloadItemId);
    }

    languageBox.setSelectedId (selected + 1, juce::dontSendNotification);
}

void LanguagePrefs::comboBoxChanged (juce::ComboBox* box)
{
    if (box != &languageBox || languageBox.getSelectedId() == 0)
        return;

    if (languageBox.getSelectedId() == downloadItemId)
    {
        openDownloadPage();
        return;
    }

    const auto index = (size_t) (languageBox.getSelectedId() - 1);
    const auto& languages = localization().getLanguages();

    if (index < languages.size())
        juce::MessageManager::callAsync (
            [safe = juce::WeakReference<LanguagePrefs> (this), fileName = languages[index].fileName]
            {
                localization().selectLanguageFile (fileName);

                // The window shows the new texts that it fetches as it paints, even once the chooser has gone.
                if (auto* app = AppBase::peekInstance())
                    if (auto* window = app->getMainWindow())
                        window->repaint();

                if (safe != nullptr)
                    safe->selectLanguage (fileName);
            });
}

void LanguagePrefs::selectLanguage (const juce::String&)
{
    infoButton.setEnabled (! localization().isDefaultLanguage());

    CallOutDialog::launch (languageLabel.getText(),
                           std::make_unique<HelpCalloutComp> ("\n" + Localization::getRestartNotice() + "\n"),
                           languageBox.getScreenBounds());
}

void LanguagePrefs::openDownloadPage()
{
    OnlineUtils::openSitePage (downloadPath, TRANS ("The page of language files"));

    juce::MessageManager::callAsync (
        [safe = juce::WeakReference<LanguagePrefs> (this)]
        {
            if (safe != nullptr)
                safe->languageChanged();
        });
}

juce::String LanguagePrefs::describeLanguage (const Localization::Language& language, int width)
{
    juce::StringArray lines;

    for (auto [caption, value] :
         { std::pair { "File:", language.fileName }, std::pair { "Language:", language.name },
           std::pair { "Countries:", language.countries }, std::pair { "Contributor:", language.contributor } })
        if (value.trim().isNotEmpty())
            lines.addArray (juce::StringArray (TRANS (caption), value.trim(), juce::String()));

    if (const auto comments = language.comments.trim(); comments.isNotEmpty())
    {
        lines.add (TRANS ("Comments:"));
        juce::String line;

        for (const auto& word : splitWords (comments.replace ("\r\n", " ").replace ("\r", " ").replace ("\n", " ")))
        {
            line << word << " ";

            if (line.length() >= width)
                lines.add (std::exchange (line, {}));
        }

        lines.addArray (juce::StringArray (line, juce::String()));
    }

    lines.add (juce::String::repeatedString (" ", width));
    return lines.joinIntoString ("\n");
}

void LanguagePrefs::showLanguageFileInfo()
{
    const auto width = 3 * juce::jmax (35, infoButton.getTooltip().length());
    CallOutDialog::launch (
        infoButton.getTooltip(),
        std::make_unique<HelpCalloutComp> (describeLanguage (localization().getCurrentLanguage(), width)),
        languageBox.getScreenBounds());
}

void LanguagePrefs::resized()
{
    layoutCaptionFieldAndButton (*this, languageLabel, languageBox, infoButton);
}

} // namespace cmn
