#include "dsp/FftImpl.h"

#include "support/Analysis.h"

#include <gtest/gtest.h>

#include <complex>
#include <numbers>

namespace cmn
{
namespace
{
std::complex<double> fourierSum (const test::Signal& signal, size_t bin)
{
    std::complex<double> sum;

    for (size_t n = 0; n < signal.size(); ++n)
        sum +=
            std::polar (1.0, -2.0 * std::numbers::pi * double (bin * n) / double (signal.size())) * double (signal[n]);

    return sum;
}

TEST (FftImpl, MatchesTheFourierSumAndInvertsItAtEverySize)
{
    FftImpl fft;

    for (const size_t size : { 32u, 512u, 64u })
    {
        fft.init (size);
        const auto input = test::noise (1.0f, int (size));
        test::Signal real (fft.getNumBins()), imaginary (real), magnitude (real), phase (real), scaled (size),
            unscaled (size);

        fft.forward (input.data(), real.data(), imaginary.data());
        fft.forwardPolar (input.data(), magnitude.data(), phase.data());

        for (size_t k = 0; k <= size / 2; ++k)
        {
            const auto expected = fourierSum (input, k);
            EXPECT_LT (std::abs (std::complex<double> (real[k], imaginary[k]) - expected), 1.0e-4)
                << size << ", bin " << k;
            EXPECT_LT (std::abs (std::polar<double> (magnitude[k], phase[k]) - expected), 1.0e-4)
                << size << ", bin " << k;
        }

        fft.inverse (real.data(), imaginary.data(), scaled.data(), true);
        fft.inversePolar (magnitude.data(), phase.data(), unscaled.data());

        for (auto& sample : unscaled)
            sample /= float (size);

        EXPECT_LT (test::largestDifference (scaled, input), 1.0e-5);
        EXPECT_LT (test::largestDifference (unscaled, input), 1.0e-5);
    }
}
} // namespace
} // namespace cmn
