#pragma once

/** Marks a function whose loops gain from 256-bit vectors: it is compiled a second time for processors with AVX2,
    and the program takes that form when it loads on one. Both forms give the same samples. The wider form has no
    fused multiply-add to contract a product and a sum into, and a vector's width changes no sum's order: the
    compiler keeps the order of every sum that the source does not split into lanes itself. Not under the thread
    sanitiser: the loader calls the function that chooses the form before the sanitiser's runtime is ready for it. */
#if defined(__GNUC__) && ! defined(__clang__) && defined(__x86_64__) && defined(__linux__)                             \
    && ! defined(__SANITIZE_THREAD__)
#define VORDA_WIDE_VECTORS __attribute__ ((target_clones ("avx2", "default")))

/** Whether VORDA_WIDE_VECTORS_ONLY functions may use the processor's AVX2 instructions by name. */
#define VORDA_HAS_WIDE_VECTORS 1

/** Compiles one function for processors with AVX2 only, for a loop that is written out in two forms, one for each
    width, the wider one called where runsWideVectors(). */
#define VORDA_WIDE_VECTORS_ONLY __attribute__ ((target ("avx2")))

/** Whether the program takes the wider forms, for a loop whose best form differs between the two. */
inline bool runsWideVectors() noexcept
{
    return __builtin_cpu_supports ("avx2");
}
#else
#define VORDA_WIDE_VECTORS
#define VORDA_WIDE_VECTORS_ONLY
#define VORDA_HAS_WIDE_VECTORS 0

inline bool runsWideVectors() noexcept
{
    return false;
}
#endif
