#include "ui/lobby/VyrBackupNameTemplate.h"

#include "res/Icons.h"
#include "ui/mainwindow/VyrMain.h"
#include "widgets/ComponentUtils.h"
#include "widgets/dialogs/CallOutDialog.h"
#include "widgets/dialogs/HelpCalloutComp.h"

namespace vyr
{

namespace
{
VyrAppAdapter& adapter()
{
    return VyrMain::getAdapter();
}

constexpr std::pair<const char*, const char*> templateCodes[] {
    { "- %app ", "is replaced by the application name." },
    { "- %a   ", "is replaced by the abbreviated weekday name." },
    { "- %A   ", "is replaced by the full weekday name." },
    { "- %b   ", "is replaced by the abbreviated month name." },
    { "- %B   ", "is replaced by the full month name." },
    { "- %c   ", "is replaced by the date and time representation." },
    { "- %x   ", "is replaced by the date representation." },
    { "- %X   ", "is replaced by the time representation." },
    { "- %d   ", "is replaced by the day of the month as a decimal number." },
    { "- %H   ", "is replaced by the hour (24-hour clock) as a decimal number." },
    { "- %I   ", "is replaced by the hour (12-hour clock) as a decimal number." },
    { "- %m   ", "is replaced by the month as a decimal number [01,12]." },
    { "- %M   ", "is replaced by the minute as a decimal number." },
    { "- %p   ", "is replaced by the either AM or PM" },
    { "- %S   ", "is replaced by the second as a decimal number." },
    { "- %y   ", "is replaced by the year without century as a decimal number [00,99]." },
    { "- %Y   ", "is replaced by the year with century as a decimal number." },
};
} // namespace

VyrBackupNameTemplate::VyrBackupNameTemplate() : helpButton (res::iconTemplateHelp, 75)
{
    setOpaque (false);

    label.setText (TRANS ("Back-up presets file name template"), juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (label);

    editor.setText (adapter().getBackupNameTemplate(), juce::dontSendNotification);
    editor.addListener (this);
    addAndMakeVisible (editor);

    helpButton.setToggleStyle (true);
    helpButton.setTooltip (TRANS ("Template help"));
    helpButton.addListener (this);
    helpButton.setWantsKeyboardFocus (true);
    addAndMakeVisible (helpButton);
}

VyrBackupNameTemplate::~VyrBackupNameTemplate()
{
    editor.removeListener (this);
}

void VyrBackupNameTemplate::textEditorTextChanged (juce::TextEditor& changed)
{
    if (&changed != &editor)
        return;

    if (rememberedTemplate == nothingRemembered)
        rememberedTemplate = adapter().getBackupNameTemplate();

    adapter().setBackupNameTemplate (editor.getText());
}

void VyrBackupNameTemplate::textEditorReturnKeyPressed (juce::TextEditor&)
{
    helpButton.grabKeyboardFocus();
}

void VyrBackupNameTemplate::textEditorEscapeKeyPressed (juce::TextEditor&)
{
    if (rememberedTemplate != nothingRemembered)
    {
        adapter().setBackupNameTemplate (rememberedTemplate);
        editor.setText (adapter().getBackupNameTemplate(), juce::dontSendNotification);
    }

    helpButton.grabKeyboardFocus();
}

void VyrBackupNameTemplate::textEditorFocusLost (juce::TextEditor&)
{
    rememberedTemplate = nothingRemembered;
}

juce::String VyrBackupNameTemplate::getHelpText()
{
    juce::StringArray lines;
    lines.add (TRANS ("The '_FNT_' may consist of one or more formatting codes.")
                   .replace ("_FNT_", TRANS ("Back-up presets file name template")));
    lines.add (TRANS ("The formatting codes are preceded by a percent sign (%)."));
    lines.add (TRANS ("Characters that do not begin with % are copied unchanged to the file name."));
    lines.add (" ");

    for (const auto& [code, description] : templateCodes)
        lines.add (juce::String (code) + TRANS (description));

    return lines.joinIntoString ("\n");
}

void VyrBackupNameTemplate::showTemplateHelp()
{
    cmn::CallOutDialog::launch ({}, std::make_unique<cmn::HelpCalloutComp> (getHelpText()),
                                helpButton.getScreenBounds());
}

void VyrBackupNameTemplate::resized()
{
    cmn::layoutCaptionFieldAndButton (*this, label, editor, helpButton);
}

} // namespace vyr
