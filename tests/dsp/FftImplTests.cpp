#include "dsp/FftImpl.h"

#include "support/Analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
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
TEST (FftImpl, GivesTheSameBinsInItsOwnOrderAndTheSameProductsBack)
{
    FftImpl fft;

    for (const size_t size : { 32u, 64u, 512u })
    {
        fft.init (size);
        const auto half = size / 2;
        const auto signal = test::noise (1.0f, int (size)), impulse = test::noise (0.5f, int (size), 2);

        // A circular convolution through either order.
        const auto convolve = [&] (auto forward, auto inverse, std::vector<std::pair<float, float>>& bins)
        {
            test::Signal real (fft.getNumBins()), imaginary (real), impulseReal (real), impulseImaginary (real),
                output (size);
            (fft.*forward) (impulse.data(), impulseReal.data(), impulseImaginary.data());
            (fft.*forward) (signal.data(), real.data(), imaginary.data());

            for (size_t k = 0; k <= half; ++k)
            {
                bins.emplace_back (real[k], imaginary[k]);
                const auto product =
                    std::complex (real[k], imaginary[k]) * std::complex (impulseReal[k], impulseImaginary[k]);
                real[k] = product.real();
                imaginary[k] = product.imag();
            }

            (fft.*inverse) (real.data(), imaginary.data(), output.data(), true);
            return output;
        };

        std::vector<std::pair<float, float>> inOrder, inOwnOrder;
        const auto expected = convolve (&FftImpl::forward, &FftImpl::inverse, inOrder);
        EXPECT_EQ (convolve (&FftImpl::forwardInOwnOrder, &FftImpl::inverseInOwnOrder, inOwnOrder), expected) << size;

        EXPECT_EQ (inOwnOrder.front(), inOrder.front()) << size;
        EXPECT_EQ (inOwnOrder.back(), inOrder.back()) << size;
        std::ranges::sort (inOrder);
        std::ranges::sort (inOwnOrder);
        EXPECT_EQ (inOwnOrder, inOrder) << size;
    }
}
} // namespace
} // namespace cmn
