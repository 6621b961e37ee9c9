#include "engine/PresetFileDialogs.h"

#include "base/AlertBoxes.h"

namespace vyr
{
namespace
{

/** The patterns of a "|"-separated filter: every second field. */
juce::String getPatterns (const juce::String& filter)
{
    auto fields = juce::StringArray::fromTokens (filter, "|", {});
    juce::StringArray patterns;

    for (int index = 1; index < fields.size(); index += 2)
        patterns.addTokens (fields[index], ";", {});

    patterns.removeEmptyStrings();
    patterns.removeDuplicates (true);
    return patterns.joinIntoString (";");
}

class JuceDialogs final : public PresetFileDialogs
{
public:
    void chooseFile (const Choice& choice, ChoiceCallback callback) override
    {
        // The native chooser would be another program, which takes the focus away for good.
        chooser = std::make_unique<juce::FileChooser> (choice.title, choice.start, getPatterns (choice.filter), false);

        using enum juce::FileBrowserComponent::FileChooserFlags;
        const auto flags = choice.open ? openMode | canSelectFiles : saveMode | canSelectFiles | warnAboutOverwriting;

        chooser->launchAsync (flags,
                              [callback = std::move (callback)] (const juce::FileChooser& finished)
                              {
                                  const auto chosen = finished.getResult();
                                  callback (chosen == juce::File() ? cmn::FileURL() : cmn::FileURL (chosen));
                              });
    }

    void askQuestion (const juce::String& title, const juce::String& text, const juce::StringArray& buttons,
                      QuestionCallback callback) override
    {
        auto options = juce::MessageBoxOptions()
                           .withIconType (juce::MessageBoxIconType::QuestionIcon)
                           .withTitle (title)
                           .withMessage (text);

        for (const auto& button : buttons)
            options = options.withButton (button);

        cmn::showAlertAsync (options,
                             [callback = std::move (callback)] (int result) { callback (result == 1 ? 1 : 0); });
    }

private:
    std::unique_ptr<juce::FileChooser> chooser;
};

} // namespace

std::unique_ptr<PresetFileDialogs> PresetFileDialogs::createDefault()
{
    return std::make_unique<JuceDialogs>();
}

} // namespace vyr
