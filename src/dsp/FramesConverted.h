#pragma once

namespace cmn
{

/** How far one call of a resampler got. It stops when its input is used up or its output is full. */
struct FramesConverted
{
    int consumed = 0;
    int produced = 0;
};

} // namespace cmn
