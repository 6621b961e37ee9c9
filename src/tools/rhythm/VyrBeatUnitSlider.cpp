#include "tools/rhythm/VyrBeatUnitSlider.h"

namespace vyr
{

namespace
{
/** The values of the beat-unit control and their places along it. */
constexpr int beatUnits[] { 1, 2, 4, 8, 16, 32 };
} // namespace

VyrBeatUnitSlider::VyrBeatUnitSlider() : juce::Slider (IncDecButtons, TextBoxLeft)
{
    setRange (1.0, 32.0, 1.0);
    setIncDecButtonsMode (incDecButtonsDraggable_Vertical);
}

double VyrBeatUnitSlider::snapValue (double proposed, DragMode)
{
    const auto now = getValue();

    for (int i = 1; i < (int) std::size (beatUnits) - 1; ++i)
    {
        const auto low = beatUnits[i], high = beatUnits[i + 1];
        if (proposed > low && proposed < high)
            return proposed > now ? high : low;
    }

    return proposed;
}

double VyrBeatUnitSlider::valueToProportionOfLength (double value)
{
    for (int i = 0; i < (int) std::size (beatUnits) - 1; ++i)
        if (value <= beatUnits[i])
            return (i + 1) / 6.0;

    return 1.0;
}

double VyrBeatUnitSlider::proportionOfLengthToValue (double proportion)
{
    for (int i = 0; i < (int) std::size (beatUnits) - 1; ++i)
        if (proportion <= (i + 1) / 6.0)
            return beatUnits[i];

    return 32.0;
}

} // namespace vyr
