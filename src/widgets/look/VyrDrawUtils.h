#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace vyr
{

/** The painters of the product's picture-based faces. Each picture is decoded once. Message thread only. */
struct VyrDrawUtils
{
    /** One frame of a film strip of square frames, for a position from 0 to 1. */
    static void drawResourceImage (int resourceId, juce::Graphics&, juce::Rectangle<float> area, double position,
                                   bool highlighted);

    /** Painters for a cmn::SwitchButton: a slide switch at the right of its text, or a slightly wider one in the
     * middle. */
    static void drawToolButton (juce::Graphics&, const juce::Button&, bool highlighted, bool down, bool textOnLeft,
                                bool redWhenOn);
    static void drawToolButtonAlt (juce::Graphics&, const juce::Button&, bool highlighted, bool down, bool textOnLeft,
                                   bool redWhenOn);

    /** The tool button's painter with the switch picture of the given id. Where that picture is missing, the switch
        is the look-and-feel's own. */
    static void drawToolButtonFrom (int switchPicture, juce::Graphics&, const juce::Button&, bool highlighted,
                                    bool down, bool textOnLeft, bool redWhenOn);

    static void getToolColours (juce::Colour& fill, juce::Colour& outline);

    /** The plate behind the parameters panel, and the screws that hold it. */
    static void drawMidiIcon (juce::Graphics&, juce::Rectangle<int> area);
    static void drawMidiIconFrame (juce::Graphics&, juce::Rectangle<float> area);

    /** Smaller screws, for the corners of a tool panel. */
    static void drawPanelCornerMarks (juce::Graphics&, juce::Rectangle<float> area);

    /** A dark rounded panel; a framed one has an outline and screws. */
    static void drawPanelBackground (juce::Graphics&, juce::Rectangle<float> area, bool framed);

    /** A bypass button, whose lamp is out while the bypass is on. */
    static void drawTwoStateImage (juce::Graphics&, juce::Rectangle<float> area, bool on);

    /** Lets go of the decoded pictures. */
    static void releaseImages();
};

} // namespace vyr
