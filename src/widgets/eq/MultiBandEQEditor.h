#pragma once

#include "dsp/MultiBandEQ.h"
#include "widgets/controls/AppComboBox.h"
#include "widgets/controls/AppToolbar.h"
#include "widgets/eq/EQFilterControl.h"

#include <memory>

namespace cmn
{

/** The graphic editor of a MultiBandEQ: the total response over a frequency axis on which each band has a column of
    its own, laid out logarithmically over the band's span, a handle per band for its frequency and gain, the wheel for
    its Q, a type selector per band, and a handle for the output gain in a column at the right.

    It shares the EQ with its owner and rebuilds its controls when the EQ's bands are reset. Message thread only.
*/
class MultiBandEQEditor : public juce::Component,
                          public MultiBandEQ::Listener,
                          public juce::Button::Listener,
                          public juce::ComboBox::Listener,
                          public juce::SettableTooltipClient
{
public:
    explicit MultiBandEQEditor (std::shared_ptr<MultiBandEQ>);
    ~MultiBandEQEditor() override;

    MultiBandEQ& getEq() const noexcept { return *eq; }
    juce::Rectangle<float> getPlotArea() const noexcept { return plot; }

    /** The axes, in the editor's coordinates. A frequency or x outside every column maps to 0. */
    float frequencyToX (double frequency) const;
    double xToFrequency (float x) const;
    float gainToY (double gainDb) const;
    double yToGain (float y) const;

    /** The product of the bands' responses without the gains of the filter types that have none of their own. */
    double getTotalMagnitudeDb (double frequency) const;

    void rebuildControls (bool relayout);
    void updateBandInfo (int index);
    void setHoverBand (int index);
    void showPresets();

    /** Every cached curve is stale after a change of the bands. */
    void curvesChanged();

    /** The value bubble of a column: shown while the user drags or turns the wheel, then hidden after a second. */
    void openPopup (EQFilterControl&);
    void setPopupText (const juce::String&);
    void hidePopupSoon (EQFilterControl* onlyIfFor = nullptr);
    bool hasPopupFor (const EQFilterControl&) const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    void bandsReset (MultiBandEQ*) override;
    void bandsChanged (MultiBandEQ*) override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;

    static juce::String getTypeName (EQBand::Type);
    static juce::String getLongTypeName (EQBand::Type);
    static juce::Colour getBandColour (int index);

private:
    class PopupDisplayComponent;

    static double toDb (double magnitude);

    /** The height of the row of type selectors. */
    static int getRowHeight();

    // Painting, in MultiBandEQEditorPaint.cpp.
    void paintGrid (juce::Graphics&) const;
    void paintColumns (juce::Graphics&) const;
    void paintCurves (juce::Graphics&);
    juce::Path traceCurve (const std::function<double (double)>& magnitudeDb) const;
    EQFilterControl* findColumnAt (float x) const;

    std::shared_ptr<MultiBandEQ> eq;
    int bandCount = 0;
    juce::Rectangle<float> plot;
    int hoverBand = -1;
    static constexpr int gridLines = 7;
    float lowestFrequency = 20.0f, dbRange = MultiBandEQ::getGainLimitDb();
    juce::Colour curveColour;

    AppToolbar toolbar;
    juce::TextButton* enableButton = nullptr;
    juce::Button *resetButton = nullptr, *presetsButton = nullptr;

    std::unique_ptr<PopupDisplayComponent> popup;
    std::vector<std::unique_ptr<AppComboBox>> typeSelectors;
    std::vector<std::unique_ptr<EQFilterControl>> bandColumns;
    std::unique_ptr<EQFilterControl> gainColumn;
    juce::Path totalCurve, bandCurve;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MultiBandEQEditor)
};

} // namespace cmn
