#pragma once

#include "dsp/FilterBase.h"
#include "dsp/StompChannel.h"

namespace cmn
{

/** Eight distortion pedals behind one set of knobs. It has eight presets and starts with number 1.

    The tone knobs have quirks that sounds rely on. Turning one to exactly 0 mostly keeps its last weight.
    And the high band is tuned by the weight as it stood before the model rescaled it, so it moves again at
    the next change of any parameter: the order in which parameters are set matters.
*/
class FilterStomp final : public FilterBase
{
public:
    enum Parameter
    {
        level,
        toneHigh, // the three tone knobs run from -64 to 64
        toneMid,
        toneLow,
        drive,
        model, // a StompChannel::Model; with any other number, process leaves the outputs untouched
        numParameters
    };

    explicit FilterStomp (float sampleRate);

    void setSampleRate (float) override;
    void reset() override;
    void process (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                  int count) noexcept override;
    void setParameter (int index, int value) override;
    int getParameter (int index) const override;
    void loadPreset (int number) override;

private:
    bool hasModel() const noexcept { return juce::isPositiveAndBelow (values[model], StompChannel::numModels); }
    void setModel();
    void setDrive();
    void updateControls();

    std::array<int, numParameters> values {};
    StompChannel::Controls controls;
    StompChannel left, right;
};

} // namespace cmn
