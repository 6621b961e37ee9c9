#pragma once

#include "ui/editor/VyrPresetEffectsEditor.h"
#include "widgets/controls/AppTextButton.h"

namespace vyr
{

namespace presetpage
{
/** The gap between the page's parts: a third of a line of text. */
int getGap();

/** A part of the page on its own plate. */
void paintPanel (juce::Graphics&, juce::Rectangle<int> area);

/** Where the grid puts the visible editors of the area, in the order given, three to a row. */
std::vector<juce::Rectangle<int>> layoutEditorGrid (juce::Rectangle<int> area, int count, int gap);
/** The meters' faders run from +6 dB down to -100 dB, which stands for silence. */
constexpr double meterMaxDb = 6.0, meterMinDb = -100.0;
double toDb (double gain);
float toGain (float gainDb);

/** A value of the settings file, or the fallback when there are no settings. */
bool readBoolSetting (const char* key, bool fallback);
} // namespace presetpage

/** The lower half of the page: a band with the effect's tile, switch and title, and below it the graphic panel or
    the grid of editors. Its children are the page's. Message thread.
*/
class VyrPresetEffectsEditor::ParamsPanel final : public juce::Component
{
public:
    explicit ParamsPanel (VyrPresetEffectsEditor& owner);

    void setPicture (juce::Image image) { picture = std::move (image); }

    /** Where the effect's tile is drawn; empty while a graphic panel is shown. */
    juce::Rectangle<int> getTile() const noexcept { return tile; }
    void setTile (juce::Rectangle<int> area) { tile = area; }

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    VyrPresetEffectsEditor& owner;
    juce::Image picture, plate, screw;
    juce::Rectangle<int> tile;
};

/** Opens the controller assignment; in the plug-in it assigns host automation too. */
class VyrPresetEffectsEditor::MidiAutoAssignButton final : public juce::TextButton
{
public:
    explicit MidiAutoAssignButton (VyrPresetEffectsEditor& page);

    int getPreferredWidth() const;

private:
    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};

/** The bubble that asks for an audio interface while none is connected, if the user has not switched the check off.
    A click explains why in a dialog. */
class VyrPresetEffectsEditor::ConnectAudioInterfaceWarning final : public juce::Component
{
public:
    ConnectAudioInterfaceWarning();

    static constexpr auto text = "Please connect an audio interface...";

    void mouseDown (const juce::MouseEvent&) override;
    bool hitTest (int x, int y) override;
    void paint (juce::Graphics&) override;
    void resized() override;

private:
    juce::Path bubble;
    juce::Image shadow;
    const juce::Rectangle<int> body;
};

/** The dialog that explains the audio interface, with a link to the site and a way to the audio setup. */
class VyrPresetEffectsEditor::AboutAudioInterfaceMessage final : public juce::Component
{
public:
    AboutAudioInterfaceMessage();

    /** With the marker of the line break taken out, after translation. */
    static juce::String getExplanation();

    static constexpr auto learnMorePath = "/using-audio-interface-with-korvane/";

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    cmn::AppTextButton learnMoreButton, setupButton;
    int buttonWidth = 0;
    juce::Rectangle<int> textArea;
};

} // namespace vyr
