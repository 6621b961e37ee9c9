#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace cmn
{

class MultiBandEQEditor;

/** One column of the EQ editor with its handle: a band's frequency and gain, or with index -1 the output gain.
    The column lets its handle take the mouse; the wheel over it changes the band's Q. Message thread only.
*/
class EQFilterControl final : public juce::Component
{
public:
    static constexpr int outputGainIndex = -1;

    EQFilterControl (MultiBandEQEditor&, int index);

    int getIndex() const noexcept { return index; }
    bool isOutputGain() const noexcept { return index == outputGainIndex; }

    float getSpanLow() const noexcept { return spanLow; }
    float getSpanHigh() const noexcept { return spanHigh; }

    juce::Colour getHandleColour() const noexcept { return handle.colour; }
    void setHandleColour (juce::Colour);

    juce::Component& getHandle() noexcept { return handle; }

    /** Puts the handle where the EQ's values say. */
    void updatePosition();
    void updateTooltip (const juce::String&);

    /** Turns the handle's place into the band's values, after the handle has been dragged. */
    void dotMoved();

    /** One notch of the wheel is a delta of about 1; a quarter of it moves the Q a quarter of its way. */
    void wheelMoved (float delta);

    /** The editor's x of the column's minor grid lines. */
    const std::vector<float>& getMinorLines() const noexcept { return minorLines; }
    void updateMinorLines();

    void resized() override { updatePosition(); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    class DraggableDot final : public juce::Component, public juce::SettableTooltipClient
    {
    public:
        explicit DraggableDot (EQFilterControl&);

        void paint (juce::Graphics&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseUp (const juce::MouseEvent&) override;
        void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

        juce::Colour colour;
        bool hovered = false, pressed = false;

    private:
        EQFilterControl& owner;
        juce::ComponentDragger dragger;
        juce::ComponentBoundsConstrainer constrainer;
    };

    static float qToPosition (double q);
    void readQ();

    MultiBandEQEditor& editor;
    const int index;
    std::vector<float> minorLines;
    DraggableDot handle;
    int handleWidth = 10, handleHeight = 10;
    float shownQ = 0.0f, qPosition = 0.0f;
    float spanLow = 0.0f, spanHigh = 0.0f;
};

} // namespace cmn
