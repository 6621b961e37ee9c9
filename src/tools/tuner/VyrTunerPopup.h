#pragma once

#include "dsp/TunerInterface.h"
#include "ui/chain/VyrBasePopup.h"

namespace vyr
{

/** The tuner's display and settings: a half circle of 15 lamps with a flat and a sharp arrow, the note with its
    deviation in cents, the reference frequency of A, and a switch that silences the output while the tuner is open.

    The analysis sends its results here and reads the reference and the mute choice again after each change message.
    Message thread.
*/
class VyrTunerPopup : public VyrBasePopup,
                      public cmn::TunerInterface,
                      private juce::Label::Listener,
                      private juce::Button::Listener
{
public:
    static constexpr int numLamps = 15;
    static constexpr int centreLamp = 7;
    static constexpr int noNoteIndex = 12;
    static constexpr int minReference = 430, maxReference = 460, defaultReference = 440;

    static constexpr const char* referenceKey = "vyr.tuner.ref.freq";
    static constexpr const char* muteKey = "vyr.tuner.mute.output";

    /** The device may be null. */
    explicit VyrTunerPopup (VyrDevice*);
    ~VyrTunerPopup() override;

    /** Opens the popup in a call-out for the device's tuner: what the engine's tuner launcher is set to. */
    static cmn::TunerInterface* launch (VyrDevice&);

    void update (float level, int note, int cents) override;
    bool isOutputMuted() const override { return muteOutput; }
    float getReferenceFrequency() const override { return referenceFrequency; }
    void close() override;
    void setReferenceFrequency (float);

    /** The lamp that a deviation lights. */
    static int getLamp (int cents) noexcept;
    static juce::String getNoteName (int noteIndex);

    int getNoteIndex() const noexcept { return noteIndex; }
    int getCents() const noexcept { return cents; }
    int getLitLamp() const noexcept { return segment; }

    /** The mute switch and the reference field, for whoever drives the popup as a user would. */
    juce::Button& getMuteButton() const noexcept;
    juce::Label& getReferenceLabel() const noexcept;

    void resized() override;
    void paint (juce::Graphics&) override;

private:
    class RefFrequenceLabel;
    class MuteOutputButton;

    void buttonClicked (juce::Button*) override;
    void labelTextChanged (juce::Label*) override {}
    void editorShown (juce::Label*, juce::TextEditor&) override;
    void editorHidden (juce::Label*, juce::TextEditor&) override;

    void paintLamps (juce::Graphics&, juce::Rectangle<float> box, float gap) const;
    void paintArrows (juce::Graphics&, juce::Rectangle<float> box, float gap) const;
    void paintNote (juce::Graphics&, juce::Rectangle<float> box, float gap) const;

    int noteIndex = -1;
    int cents = noCents;
    int segment = -1;
    float referenceFrequency = (float) defaultReference;
    bool muteOutput = false;

    std::unique_ptr<RefFrequenceLabel> refFrequencyLabel;
    std::unique_ptr<MuteOutputButton> muteButton;

    JUCE_DECLARE_NON_COPYABLE (VyrTunerPopup)
};

} // namespace vyr
