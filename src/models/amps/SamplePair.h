#pragma once

namespace vyr
{

/** Two samples that the compiler works on as one, in one register where the processor has such registers. */
template <typename Sample>
struct SamplePair;

template <>
struct SamplePair<float>
{
    typedef float Type __attribute__ ((vector_size (8)));
};

template <>
struct SamplePair<double>
{
    typedef double Type __attribute__ ((vector_size (16)));
};

} // namespace vyr
