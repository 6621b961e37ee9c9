#pragma once

namespace vyr
{

/** One row of a model's static parameter table. A preset stores a step; the model receives the plain value
    minValue + step number x step.

    @code
    constexpr ParamDefRow parameters[] {
        // name    min  max  default
        { "Drive",   0, 100, 22 },
        { "Trim",  -18,  18,  0, 0.1f, "dB", ParamDefRow::Kind::decibels },
    };
    @endcode
*/
struct ParamDefRow
{
    enum class Kind
    {
        plain = 0,
        integer = 1,
        toggle = 2,
        milliseconds = 4,
        hertz = 8,
        decibels = 13
    };

    /** For developers. The name that the user sees comes from the catalogue. */
    const char* name = "";

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float defaultValue = 0.0f;
    float step = 1.0f;

    // These two describe the value; the engine does not interpret them.
    const char* unit = "";
    Kind kind = Kind::plain;
};

} // namespace vyr
