#pragma once

#include "models/ParamDefRow.h"

namespace vyr
{

/** The speed knob of every modulated rack. */
constexpr ParamDefRow speedRow (const char* name, float defaultHz)
{
    return { name, 0.1f, 10, defaultHz, 0.1f, "Hz", ParamDefRow::Kind::hertz };
}

constexpr ParamDefRow millisecondsRow (const char* name, float shortest, float longest, float defaultValue)
{
    return { name, shortest, longest, defaultValue, 1, "ms", ParamDefRow::Kind::milliseconds };
}

} // namespace vyr
