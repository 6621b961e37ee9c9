#pragma once

#include "ui/panels/VyrEffectEditor.h"
#include "ui/params/VyrParamEnumControl.h"

namespace vyr
{

/** A panel whose chosen model or impulse shows as text on a lit display, with buttons beside it that step back and
    on and open the list. The display darkens while the effect is off.
*/
class VyrDisplayEffectEditor : public VyrEffectEditor
{
public:
    using VyrEffectEditor::VyrEffectEditor;

    /** The editors may outlive the panel in the page's list. */
    ~VyrDisplayEffectEditor() override;

    /** What the display reads, line by line. */
    const juce::StringArray& getDisplayTexts() const noexcept { return texts; }

    void resized() override;

protected:
    /** For each parameter that the display does not show. By default a knob. */
    virtual void createOtherControl (const std::shared_ptr<VyrParamInfo>& param) { createNumEditor (param); }

    /** Also sets the states of the panel's own lamps. */
    virtual juce::StringArray readTexts() = 0;

    virtual void paintDisplay (juce::Graphics&, juce::Rectangle<int> area) const = 0;
    virtual void updateFonts (int displayHeight) = 0;

    /** Painted with the display's colour. */
    static void drawDivider (juce::Graphics&, juce::Rectangle<int>);
    static void drawText (juce::Graphics&, const juce::String&, juce::Rectangle<int>, const juce::Font&,
                          juce::Justification = juce::Justification::centred);

    juce::StringArray texts;

private:
    void createParamControls() override;
    void refreshParts() override;

    void createDisplay (const std::shared_ptr<VyrParamInfo>&);
    bool canStep (int distance) const;
    void step (int distance);
    void showList (juce::Component& button);

    std::shared_ptr<VyrParamEditorBase> displayEditor;
    VyrParamEnumControl* displayControl = nullptr;
    ImageStripeButton *previousButton = nullptr, *nextButton = nullptr;
};

} // namespace vyr
