#include "ui/lobby/VyrLobbyPageBackup.h"

#include "app/AppBase.h"
#include "base/VyrCommands.h"
#include "ui/mainwindow/VyrClientWnd.h"

namespace vyr
{

VyrLobbyPageBackup::VyrLobbyPageBackup (int pageId, cmn::LobbyViewBase& view)
    : cmn::LobbyPageBase (TRANS ("Backup/Restore"), pageId, view),
      exportGroup ({}, TRANS ("Export all presets to a file:")),
      exportButton (TRANS ("Browse for file") + "..."),
      importGroup ({}, TRANS ("Import presets from a file:")),
      importButton (TRANS ("Browse for file") + "..."),
      recentLabel ({}, TRANS ("Recent Imports:")),
      importSelectedButton (TRANS ("Import from the selected file")),
      resetButton (TRANS ("Reset all presets to factory defaults"))
{
    recentEntries.setMaxNumberOfItems (maxRecentEntries);
    recentList.setModel (this);
    recentList.setOutlineThickness (1);
    recentList.setRowHeight (juce::jmax (1, cmn::textHeightUnits (1.7f)));
    recentList.setOpaque (false);

    for (auto* child :
         std::initializer_list<juce::Component*> { &exportGroup, &exportButton, &importGroup, &importButton,
                                                   &recentLabel, &recentList, &importSelectedButton, &resetButton })
        addAndMakeVisible (child);

    for (auto* button : { &exportButton, &importButton, &importSelectedButton, &resetButton })
        button->addListener (this);

    updateRecentList (true);
    cmn::AppServices::get().getSettings().addChangeListener (this);
}

VyrLobbyPageBackup::~VyrLobbyPageBackup()
{
    cmn::AppServices::get().getSettings().removeChangeListener (this);
    recentList.setModel (nullptr);
}

void VyrLobbyPageBackup::updateRecentList (bool firstFill)
{
    // An unknown kind gives an empty list, and makes none.
    auto& programList = cmn::AppServices::get().getRecentFiles (recentKind);

    for (int i = programList.getNumFiles(); --i >= 0;)
        if (! programList.getFile (i).existsAsFile())
            programList.removeFile (programList.getFile (i));

    recentEntries.clear();

    for (int i = programList.getNumFiles(); --i >= 0;)
        recentEntries.addFile (programList.getFile (i));

    recentList.updateContent();
    recentList.setSelectedRow (firstFill ? -1 : 0);
    selectedRowsChanged (recentList.getSelectedRow());
    recentList.repaint();
}

void VyrLobbyPageBackup::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (source == &cmn::AppServices::get().getSettings())
        updateRecentList (false);
}

void VyrLobbyPageBackup::buttonClicked (juce::Button* button)
{
    if (button == &exportButton)
        cmn::postCommandAsync (commands::createBackup);
    else if (button == &importButton)
        cmn::postCommandAsync (commands::restoreBackup);
    else if (button == &resetButton)
        cmn::postCommandAsync (commands::factoryReset);
    else if (button == &importSelectedButton)
    {
        const auto row = recentList.getSelectedRow();

        if (row < 0 || row >= recentEntries.getNumFiles())
            return;

        juce::MessageManager::callAsync (
            [file = recentEntries.getFile (row).getLocalFile()]
            {
                auto* app = cmn::AppBase::peekInstance();
                auto* window = app != nullptr ? dynamic_cast<VyrClientWnd*> (app->getMainComponent()) : nullptr;
                auto* editor = window != nullptr ? window->getKeptEditor() : nullptr;

                if (editor != nullptr)
                    editor->importPresetsFromFile (file);
            });
    }
}

void VyrLobbyPageBackup::importSelectedIfEnabled()
{
    if (importSelectedButton.isEnabled() && (getParentComponent() == nullptr || isEnabled()))
        buttonClicked (&importSelectedButton);
}

void VyrLobbyPageBackup::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (row < 0 || row >= recentEntries.getNumFiles())
        return;

    const auto& look = cmn::currentLookAndFeel();
    look.fillItemBackground (g, { 0, 0, width, height }, selected, false);
    const auto entry = recentEntries.getFile (row);
    const auto name = entry.isLocalFile() ? entry.getFileNameWithoutExtension() : entry.toDisplayString();
    g.setFont (look.baseFont);
    g.setColour (look.textColour);
    g.drawText (name, 4, 0, juce::jmax (0, width - 8), height, juce::Justification::centredLeft, true);
}

juce::String VyrLobbyPageBackup::getTooltipForRow (int row)
{
    return row >= 0 && row < recentEntries.getNumFiles() ? recentEntries.getFile (row).toDisplayString()
                                                         : juce::String();
}

void VyrLobbyPageBackup::selectedRowsChanged (int row)
{
    importSelectedButton.setEnabled (row >= 0 && row < recentEntries.getNumFiles());
}

void VyrLobbyPageBackup::resized()
{
    const auto m = cmn::textHeightUnits (0.6f), inset = cmn::charWidthUnits (0.8f), c = cmn::charWidthUnits (40.0f);
    const auto r = cmn::textHeightUnits (1.7f), h = r / 2, b = cmn::textHeightUnits (1.8f);
    const auto& font = cmn::currentLookAndFeel().baseFont;
    auto widest = 0;

    for (auto* button : { &exportButton, &importButton, &importSelectedButton })
        widest = juce::jmax (widest, (int) std::ceil (font.getStringWidthFloat (button->getButtonText())));

    const auto bw = 3 * widest / 2;
    auto left = juce::jmax (0, getHeight() - 2 * m);
    auto y = m;

    const auto g1 = juce::jmin (left, 3 * r);
    exportGroup.setBounds (r, y, c, g1);
    const auto exportTitle = juce::jmin (g1, h);
    exportButton.setBounds (r + (c - bw) / 2, m + exportTitle + (g1 - b - exportTitle) / 2, bw, b);
    left -= g1;
    y += g1;
    const auto afterExport = juce::jmin (left, r);
    left -= afterExport;
    y += afterExport;

    const auto resetHeight = juce::jmin (left, b);
    resetButton.changeWidthToFitText (b);
    const auto resetBottom = m + juce::jmax (0, getHeight() - 2 * m) - r / 3;
    resetButton.setBounds (r, resetBottom - resetHeight, juce::jmin (c, resetButton.getWidth()), resetHeight);

    const auto importHeight = juce::jmax (0, resetButton.getY() - r / 3 - y);
    importGroup.setBounds (r, y, c, importHeight);

    const auto x2 = r + inset, c2 = juce::jmax (0, c - 2 * inset);
    auto inner = importHeight;
    const auto takeInner = [&inner] (int wanted)
    {
        const auto given = juce::jmin (wanted, inner);
        inner -= given;
        return given;
    };

    auto y2 = y + takeInner (h);
    const auto band1 = takeInner (2 * b);
    importButton.setBounds (x2 + (c2 - bw) / 2, y2 + (band1 - b) / 2, bw, b);
    y2 += band1;
    const auto labelHeight = takeInner (b);
    recentLabel.setBounds (x2, y2, c2, labelHeight);
    y2 += labelHeight;
    const auto lastBand = juce::jmin (2 * b, inner);
    recentList.setBounds (x2, y2, c2, juce::jmax (0, inner - lastBand));
    y2 += juce::jmax (0, inner - lastBand);
    importSelectedButton.setBounds (x2 + (c2 - bw) / 2, y2 + (lastBand - b) / 2, bw, b);
}

} // namespace vyr
