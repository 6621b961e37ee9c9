#include "models/amps/AmpParameters.h"

namespace vyr
{
namespace
{

using Kind = ParamDefRow::Kind;

/** Fills a table row by row. */
struct TableWriter
{
    void add (const char* name, float minimum, float maximum, float defaultValue, Kind kind = Kind::plain)
    {
        table[size++] = { name, minimum, maximum, defaultValue, 1.0f, "", kind };
    }

    void addSwitch (const char* name, float defaultValue) { add (name, 0, 1, defaultValue, Kind::toggle); }

    void addShelf (const AmpHead::Shelf& shelf)
    {
        add ("Frequency", 10, 20000, shelf.frequency, Kind::hertz);
        add ("Gain", -180, 180, shelf.gain, Kind::decibels);
    }

    void addPeaks (std::span<const AmpHead::Peak> peaks)
    {
        for (const auto& peak : peaks)
        {
            addShelf ({ peak.frequency, peak.gain });
            add ("Q", 1, 100, peak.q);
        }
    }

    AmpParameterTable table;
    size_t size = 0;
};

} // namespace

AmpParameterTable makeParameterTable (const AmpHead& head)
{
    TableWriter rows;

    for (const auto& knob : ampKnobRows)
        rows.table[rows.size++] = knob;

    rows.table[AmpRow::output].defaultValue = head.output.level;

    rows.addSwitch ("Tone stack position", head.input.toneStackPosition);
    rows.add ("Input high-pass", 10, 2000, head.input.highPass, Kind::hertz);
    rows.add ("Gain exponent", 0, 9, head.input.gainExponent);
    rows.add ("Low-cut pole", 0, 100, head.input.lowCutPole);
    rows.addPeaks (head.preVoicing);
    rows.add ("Output trim", -600, 0, head.output.trim, Kind::decibels);
    rows.addPeaks (head.postVoicing);
    rows.add ("Presence frequency", 100, 12000, head.presence.frequency, Kind::hertz);
    rows.add ("Presence gain", -600, 180, head.presence.gain, Kind::decibels);

    rows.add ("Power high-pass", 10, 1000, head.power.highPass, Kind::hertz);
    rows.addSwitch ("Power curve", head.power.curve);
    rows.addSwitch ("Power filter", head.power.filter);
    rows.addSwitch ("Sag", head.power.sag);
    rows.add ("Power drive", 0, 100, head.power.drive);
    rows.add ("Power level", 0, head.maxPowerLevel, head.power.level);
    rows.addShelf (head.powerShelf);

    rows.addShelf (head.equaliser.low);
    rows.addPeaks (std::array { head.equaliser.lowMiddle, head.equaliser.middle, head.equaliser.highMiddle });
    rows.addShelf (head.equaliser.high);

    rows.add ("Gain floor", 0, 100, 0);
    rows.add ("Gain curvature", -100, 100, head.gainCurvature);
    rows.add ("Saturation input", 0, 100, head.saturation.input);
    rows.add ("Saturation amount", 0, 100, head.saturation.amount);

    jassert (rows.size == rows.table.size());
    return rows.table;
}

} // namespace vyr
