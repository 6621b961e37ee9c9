#include "models/amps/BassVoicing.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace vyr
{
namespace
{

using Point = BassVoicing::Point;

constexpr double tableRate = 44100.0;
constexpr double fullKnob = 100.0;

// clang-format off
constexpr Point msJCM800Points[] {
    // knob         b0           a1            a2
    {   0,     0.0131324,   1.8912277,  -0.89244604 },
    {  16,   0.013398112,   1.9299196,  -0.93053371 },
    {  24,   0.013501483,   1.9449693,  -0.94534844 },
    {  32,   0.013559654,   1.9534385,  -0.95368534 },
    {  48,   0.013613854,   1.9613296,   -0.9614532 },
    {  64,   0.013636224,   1.9645864,  -0.96465909 },
    {  80,   0.013647297,   1.9661984,  -0.96624601 },
    { 100,   0.013654642,   1.9672679,  -0.96729881 },
};

constexpr Point fdTwinPoints[] {
    {   0,             0,           0,            0 },
    {   2, 0.00049895502,  0.43792385,   0.55966967 },
    {   4,   0.001201662,   1.0575757, -0.059023637 },
    {   6,    0.00162564,   1.4314424,  -0.43231279 },
    {   8,   0.001854673,   1.6334044,  -0.63396293 },
    {  12,  0.0020622001,   1.8164029,    -0.816679 },
    {  16,  0.0021462541,    1.890522,  -0.89068359 },
    {  20,  0.0021875231,   1.9269134,  -0.92701876 },
    {  28,  0.0022247729,   1.9597603,  -0.95981503 },
    {  36,  0.0022404729,   1.9736048,  -0.97363812 },
    {  44,  0.0022485049,   1.9806876,  -0.98071003 },
    {  52,   0.002253151,   1.9847844,   -0.9848004 },
    {  68,   0.002258034,   1.9890906,  -0.98909998 },
    {  84,   0.002260413,   1.9911877,  -0.99119383 },
    { 100,   0.002261746,   1.9923633,  -0.99236774 },
};

/** The other sets are worked out from their circuits, at the knob positions of one of the two above. */
struct Circuit
{
    BassSet set;
    std::span<const Point> layout;
    BassNetwork network;
    double seriesResistance;
};

constexpr Circuit circuits[] {
    //                                        bass C   mid C  slope R   pot R   series R
    { BassSet::cstClean,    fdTwinPoints,   {  68e-9, 100e-9,    22e3,   68e3 },      0 },
    { BassSet::fdDeluxe,    fdTwinPoints,   {  22e-9, 100e-9,    68e3,  250e3 },      0 },
    { BassSet::fdBassman,   fdTwinPoints,   {  20e-9,  20e-9,    56e3,    1e6 }, 12.5e3 },
    { BassSet::vxAC15,      fdTwinPoints,   {  15e-9,  22e-9,   100e3,  500e3 },      0 },
    { BassSet::vxAc30,      fdTwinPoints,   {  10e-9,  22e-9,   100e3,  500e3 },      0 },
    { BassSet::msJTM45,     msJCM800Points, {  22e-9,  22e-9,    56e3,    1e6 }, 12.5e3 },
    { BassSet::msJCM900,    msJCM800Points, {  22e-9,  22e-9,    33e3,  500e3 },   11e3 },
    { BassSet::msJCM2000,   msJCM800Points, {  22e-9,  22e-9,    39e3,    1e6 }, 12.5e3 },
    { BassSet::mbRectifier, msJCM800Points, {  20e-9,  20e-9,    47e3,    1e6 }, 12.5e3 },
    { BassSet::slo100,      msJCM800Points, {  20e-9,  20e-9,    47e3,  500e3 }, 12.5e3 },
};
// clang-format on

BiquadCoeffs makeBandPass (double b0, double a1, double a2)
{
    return { static_cast<float> (b0), 0.0f, static_cast<float> (-b0), static_cast<float> (a1),
             static_cast<float> (a2) };
}

std::vector<Point> tabulate (const Circuit& circuit)
{
    std::vector<Point> points;

    for (const auto& position : circuit.layout)
    {
        const auto band = circuit.network.design (position.knob / fullKnob, circuit.seriesResistance, tableRate);
        points.push_back ({ position.knob, band.b0, band.a1, band.a2 });
    }

    // With nothing in series, the closed potentiometer shorts the band.
    if (circuit.seriesResistance == 0.0)
        points.front() = {};

    return points;
}

} // namespace

BiquadCoeffs BassNetwork::design (double bass, double seriesResistance, double sampleRate) const noexcept
{
    constexpr double endResistance = 0.000248; // of the whole track

    const auto resistance = seriesResistance + std::lerp (endResistance, 1.0, bass * bass) * bassPotResistance;
    const auto centreTime = std::sqrt (bassCapacitance * midCapacitance * slopeResistance * resistance);
    const auto widthTime = slopeResistance * (bassCapacitance + midCapacitance) + midCapacitance * resistance;
    const auto peakGain = midCapacitance * resistance / widthTime;

    const auto omega = 1.0 / (centreTime * sampleRate);
    const auto twoQ = 2.0 * centreTime / widthTime;
    const auto a0 = twoQ + std::sin (omega);
    const auto a2 = (std::sin (omega) - twoQ) / a0;

    return makeBandPass (peakGain * (1.0 + a2) / 2.0, 2.0 * twoQ * std::cos (omega) / a0, a2);
}

BassVoicing::BassVoicing (BassSet set)
{
    if (set == BassSet::msJCM800)
        points.assign (std::begin (msJCM800Points), std::end (msJCM800Points));
    else if (set == BassSet::fdTwin)
        points.assign (std::begin (fdTwinPoints), std::end (fdTwinPoints));
    else
        points = tabulate (*std::ranges::find (circuits, set, &Circuit::set));
}

BiquadCoeffs BassVoicing::getCoefficients (double bass) const noexcept
{
    const auto knob = bass * fullKnob;
    const auto to = std::ranges::upper_bound (points.begin() + 1, points.end() - 1, knob, {}, &Point::knob);
    const auto from = to - 1;
    const auto t = (knob - from->knob) / (to->knob - from->knob);

    return makeBandPass (std::lerp (from->b0, to->b0, t), std::lerp (from->a1, to->a1, t),
                         std::lerp (from->a2, to->a2, t));
}

} // namespace vyr
