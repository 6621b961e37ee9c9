#pragma once

#include <juce_data_structures/juce_data_structures.h>

namespace cmn
{

/** Chooses the table behind juce::translate from the language files in a folder that both deliverables share.

    A language file is a JUCE translation file with the further headers "contributor:" and "comments:". Message thread.
*/
class Localization
{
public:
    static constexpr auto languageFileExtension = "vrd_lang";
    static constexpr auto defaultLanguageName = "English (default)";

    struct Language
    {
        juce::String fileName; ///< Empty for the built-in language.
        juce::String name, contributor, countries, comments;
    };

    class Listener
    {
    public:
        virtual ~Listener() = default;

        /** Posted after another file has been selected. */
        virtual void languageChanged() = 0;
    };

    /** The settings hold the selection and must outlive this object. Nothing is loaded before the first scan. */
    Localization (juce::PropertySet& settings, const juce::File& sharedDataFolder);
    ~Localization();

    /** Lists the folder's languages and loads the selected one. */
    void scanLanguageFiles();

    /** A file that cannot be used gives the built-in language. */
    void loadLanguageFile (const juce::File&);

    /** A name that is not listed gives the built-in language. */
    void selectLanguageFile (const juce::String& fileName);

    /** Copies the file into the folder, over one of the same language and contributor, selects it and tells the user.
     */
    void installLanguageFile (const juce::File&);

    /** The built-in language comes first. */
    const std::vector<Language>& getLanguages() const noexcept { return languages; }

    /** All empty for the built-in language. */
    const Language& getCurrentLanguage() const noexcept { return current; }
    bool isDefaultLanguage() const { return current.fileName.trim().isEmpty(); }

    const juce::File& getLanguagesFolder() const noexcept { return languagesFolder; }

    /** Screens fetch their texts when they are built, so a new language shows throughout only after a restart. */
    static juce::String getRestartNotice();

    void addListener (Listener* listener) { listeners.add (listener); }
    void removeListener (Listener* listener) { listeners.remove (listener); }

private:
    void saveSelection();
    juce::File findUnusedFile (const juce::String& stem) const;
    juce::File getLanguageFile (const juce::String& fileName) const;

    juce::PropertySet& settings;
    const juce::File languagesFolder;
    std::vector<Language> languages;
    Language current;
    juce::ListenerList<Listener> listeners;

    JUCE_DECLARE_WEAK_REFERENCEABLE (Localization)
    JUCE_DECLARE_NON_COPYABLE (Localization)
};

} // namespace cmn
