/*
 * Synthesises one mono sample at a time of background hum and filtered noise, to be added to a
 * reverb's outputs. `prepare` sets the coefficients and clears the running state, so it must come
 * before `process`. The hum is read from a cycle shared by all instances, while phase, random
 * state, filters and fades belong to the instance. In `process` the squared noise level and the
 * envelope of the wet pair decide first whether anything sounds; hum and noise are generated after
 * that and pass one common high-pass.
 */
#include "modules/reverbs/SpringHum.h"

#include "base/FiniteValues.h"
#include "dsp/SmallMaths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tessivane
{
namespace
{
// Harmonic k + 1 sits at index k, and the band gains follow the order of bandCentres.
struct Profile
{
    std::array<double, 24> amplitudes, phases;
    std::array<double, SpringHum::bands> bandGains;
};

// Two measured hums (fundamentals 49.988711 Hz and 49.979795 Hz), played at their mean.
constexpr Profile profileA{
    {0.018474627,    0.127302148,    0.00142634353,  0.028073439,    0.000336350152, 0.00495846995,
     7.97077511e-05, 0.000505186028, 6.31343903e-05, 0.000755802371, 0.000129764187, 0.000388376828,
     7.62947488e-06, 0.00019673065,  4.93988379e-05, 0.000117824991, 5.61197033e-05, 0.000156394609,
     5.06064136e-05, 8.99717571e-05, 7.51749603e-05, 4.24168356e-05, 4.34059171e-05, 7.09353236e-07},
    {2.86509562,   0.767687232, -1.17889394, 2.85435393, 1.21351264,  -1.01447353, -2.07225871, 0.309096799,
     1.8176368,    0.872018017, -2.22765318, 2.83688689, 2.43819978,  -2.01927124, -1.42428517, -0.553090568,
     -0.161004102, 0.507155618, 2.15414666,  2.46323386, -0.51308432, -3.1203547,  2.29499786,  1.54984671},
    {0.0854633991, 0.00943145981, 0.00597365094, 0.00520256906, 0.012010947, 0.0109963287, 0.00196725413, 0.00884510556,
     0.0129966152}};
constexpr Profile profileB{
    {0.0117505993,   0.0164962171,   0.0136680665,   0.00110102727,  0.00745806022,  0.000258478439,
     0.00310517736,  0.000125320044, 0.00458863184,  2.64877423e-05, 0.00292215978,  0.000123803079,
     0.00170434203,  0.000157518184, 0.000611678771, 0.000178300211, 0.000759992227, 4.39046427e-05,
     0.000569526093, 8.79674347e-05, 0.000148536929, 0.000149016449, 0.000899554301, 0.000170966534},
    {2.08483828,  1.75632135,   -0.40402869, 3.1171876,   -1.28783432, -0.944461661, -1.96345554, 1.98031095,
     2.52525343,  0.0941937369, 1.22267816,  2.57912938,  3.02204999,  -3.08310906,  -2.44023481, -1.56189922,
     -2.52635454, -1.29159843,  -2.12565502, 0.167307182, -1.46107973, -2.89849678,  1.17339948,  -2.48966784},
    {0.450601008, 0.0339389492, 0.0334367779, 0.0304369184, 3.59018436e-07, 0.0554344494, 0.0247425434, 0.0137941362,
     0.0304379722}};

constexpr std::array<double, SpringHum::bands> bandCentres{12, 220, 550, 1300, 3000, 5500, 8500, 12500, 18000};
constexpr double meanFundamentalSteps = 102367.750144; // 2048 x 49.984253 Hz
constexpr double tiny = 1.0e-25;

} // namespace

double SpringHum::Section::process (double x) noexcept
{
    // s1 takes the old s2, so it must be updated before s2 is overwritten.
    const double y = b0 * x + s1;
    s1 = flushedBelow (b1 * x - a1 * y + s2, tiny);
    s2 = flushedBelow (b2 * x - a2 * y, tiny);
    return y;
}

const SpringHum::HumTable& SpringHum::sharedHumTable()
{
    // A function-local static is initialised once, even when several threads get here together,
    // and is constant afterwards.
    static const HumTable shared = []
    {
        // The louder profile gives each harmonic its phase.
        std::array<double, tableSize> values{};
        for (size_t k = 0; k < 24; ++k)
        {
            // The amplitudes combine as a root mean square: 0.01847 and 0.01175 give 0.01548 for
            // the first harmonic. Averaging the waves themselves would let differing phases
            // cancel.
            const double a = profileA.amplitudes[k], b = profileB.amplitudes[k];
            const double amplitude = std::sqrt ((a * a + b * b) / 2.0);
            const double harmonicPhase = a < b ? profileB.phases[k] : profileA.phases[k];
            for (int n = 0; n < tableSize; ++n)
                values[(size_t)n] +=
                    amplitude * std::sin (2.0 * std::numbers::pi * (double)(k + 1) * n / tableSize + harmonicPhase);
        }
        // Entry i of the cycle sits at i + 1. Reading at 2047.5 then uses entries 2046, 2047, 0
        // and 1 without a wrap test.
        HumTable table{};
        table[0] = values[tableSize - 1];
        std::copy (values.begin(), values.end(), table.begin() + 1);
        table[tableSize + 1] = values[0];
        table[tableSize + 2] = values[1];
        return table;
    }();
    return shared;
}

void SpringHum::prepare (double rate, float noise, bool followEnvelope)
{
    sampleRate = std::clamp (std::isfinite (rate) ? rate : 48000.0, 8000.0, 192000.0);
    const double sr = sampleRate;
    phaseStep = meanFundamentalSteps / sr;
    phase = 0.0;

    for (size_t j = 0; j < (size_t)bands; ++j)
    {
        const double a = profileA.bandGains[j], b = profileB.bandGains[j];
        // A band whose centre is too close to half the rate is silenced: at 24000 the limit is
        // 10800 Hz, so the bands at 12500 and 18000 get gain 0.
        const bool audible = bandCentres[j] < 0.45 * sr;
        centres[j] = std::min (bandCentres[j], 0.45 * sr);
        gains[j] = audible ? std::sqrt ((a * a + b * b) / 2.0) : 0.0;
        const double w = 2.0 * std::numbers::pi * centres[j] / sr;
        // Equal to a Q of 0.85. With b0 = alpha / (1 + alpha) the section passes its centre
        // frequency at unit gain.
        const double alpha = std::sin (w) / 1.7;
        auto& section = bandPass[j];
        section.b0 = alpha / (1.0 + alpha);
        section.b1 = 0.0;
        section.b2 = -section.b0;
        section.a1 = -2.0 * std::cos (w) / (1.0 + alpha);
        section.a2 = (1.0 - alpha) / (1.0 + alpha);
    }
    {
        const double w = 2.0 * std::numbers::pi * 20.0 / sr;
        const double alpha = std::sin (w) / std::sqrt (2.0);
        const double c = std::cos (w);
        highPass.b0 = (1.0 + c) / 2.0 / (1.0 + alpha);
        highPass.b1 = -(1.0 + c) / (1.0 + alpha);
        highPass.b2 = highPass.b0;
        highPass.a1 = -2.0 * c / (1.0 + alpha);
        highPass.a2 = (1.0 - alpha) / (1.0 + alpha);
    }
    clearSections();
    random = 0x6D2B79F5A9C31E47ull;
    // White noise spreads its power up to half the rate, so a higher rate leaves less in a given
    // band. The root restores it: 88200 gives 1.414.
    noiseScale = std::sqrt (sr / 44100.0);
    attackPole = (float)std::exp (-1.0 / (0.005 * sr));
    releasePole = (float)std::exp (-1.0 / (0.2 * sr));
    switchCoefficient = (float)(1.0 - std::exp (-1.0 / (0.01 * sr)));
    // Starts at its final value, so there is no glide after `prepare`; the gate starts at 0 and
    // fades the sound in.
    switchValue = followEnvelope ? 1.0f : 0.0f;
    envelope = gate = 0.0f;
    active = false;
    levelLength = (std::int32_t)std::floor (0.01 * (std::isfinite (rate) ? rate : 48000.0));
    const float start = finiteOrZero (noise);
    level.jumpTo (start * start);
}

void SpringHum::clearSections() noexcept
{
    for (auto& section : bandPass)
        section.s1 = section.s2 = 0.0;
    highPass.s1 = highPass.s2 = 0.0;
}

double SpringHum::nextUniform() noexcept
{
    // The xorshift state must never be zero, or it would stay zero. The top 24 bits of the product
    // are scaled to the range -1 up to, but not including, 1.
    random ^= random >> 12;
    random ^= random << 25;
    random ^= random >> 27;
    return (double)((random * 0x2545F4914F6CDD1Dull) >> 40) * 0x1.0p-23 - 1.0;
}

double SpringHum::humAt (double at) const noexcept
{
    // The clamp keeps the four reads inside the table even if the position is slightly out of
    // range.
    const auto i = std::clamp ((int)std::floor (at), 0, tableSize - 1);
    const double f = at - i;
    const auto& t = *table;
    const double y0 = t[(size_t)i], y1 = t[(size_t)i + 1], y2 = t[(size_t)i + 2], y3 = t[(size_t)i + 3];
    return y1 + 0.5 * f * ((y2 - y0) + f * ((2.0 * y0 - 5.0 * y1 + 4.0 * y2 - y3) + f * (3.0 * (y1 - y2) + y3 - y0)));
}

float SpringHum::process (float noise, bool followEnvelope, float wetLeft, float wetRight, float mix) noexcept
{
    const float n = finiteOrZero (noise);
    // Retargeted and advanced before the silent return, so the level keeps ramping while nothing
    // is generated.
    level.retarget (n * n, levelLength);
    const float ramped = level.advance();

    const float x = std::min (32.0f, std::max (std::abs (finiteOrZero (wetLeft)), std::abs (finiteOrZero (wetRight))));
    const float pole = x > envelope ? attackPole : releasePole;
    envelope = x + (envelope - x) * pole;
    // Flushing to exact zero matters: the scale test below can then reach 0 and stop the
    // generator.
    if (envelope < 1.0e-25f)
        envelope = 0.0f;
    const float wanted = followEnvelope ? 1.0f : 0.0f;
    switchValue += (wanted - switchValue) * switchCoefficient;
    if (std::abs (switchValue - wanted) < 1.0e-5f)
        switchValue = wanted;

    // With the switch at 1 the level follows the envelope up to 0.25: an envelope of 0.1 gives
    // 0.4. With the switch at 0 it stays 1, and values between blend the two.
    const float scale = 1.0f + switchValue * (std::min (1.0f, 4.0f * envelope) - 1.0f);
    if (ramped == 0.0f || scale == 0.0f)
    {
        gate = 0.0f;
        // The filters are cleared once on entering silence, and the zeroed gate makes the next
        // start fade in rather than click.
        if (active)
        {
            clearSections();
            active = false;
        }
        return 0.0f;
    }
    active = true;
    gate += (1.0f - gate) * switchCoefficient;
    if (1.0f - gate < 1.0e-5f)
        gate = 1.0f;

    double noiseSum = 0.0;
    // Bands with gain 0 are skipped and draw no random number; the others get a separate one, so
    // their noise is independent.
    for (size_t j = 0; j < (size_t)bands; ++j)
        if (gains[j] != 0.0)
            noiseSum += gains[j] * bandPass[j].process (nextUniform());
    const double hum = humAt (phase);
    phase += phaseStep;
    // One subtraction is enough, because the step is at most about 12.8 entries at the lowest
    // rate, 8000.
    if (phase >= tableSize)
        phase -= tableSize;
    const double hiss = highPass.process (hum + noiseSum * noiseScale);
    return (float)(hiss * gate * scale * ramped * mix);
}
} // namespace tessivane
