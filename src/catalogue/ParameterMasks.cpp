/*
 * Packs rhythm settings and switch parameters into bit masks, one bit per step or pitch class. The
 * functions are independent and keep no state, so equal arguments give equal masks. Those that
 * read parameters index the array by fixed positions without a bounds check, so the positions must
 * stay below maxParametersPerModule.
 */
#include "catalogue/ParameterMasks.h"

#include "base/Rounding.h"
#include "catalogue/KindPositions.h"

#include <algorithm>

namespace tessivane
{
std::uint32_t euclideanStepMask (int steps, int pulses, int rotation) noexcept
{
    const std::int64_t n = std::clamp (steps, 1, 32);
    const std::int64_t k = pulses < 0 ? 0 : std::min<std::int64_t> (n, pulses);
    const std::int64_t r = rotation % n; // truncating: a negative rotation turns the other way
    std::uint32_t mask = 0;
    // Since r lies strictly between -n and n, n + i - r stays positive and the remainder is a
    // valid position. With 8 steps, 3 pulses and no rotation, positions 0, 3 and 6 give remainders
    // 0, 1 and 2, all below 3, so they hit; rotation 1 moves them to 1, 4 and 7. Zero pulses never
    // hit.
    for (std::int64_t i = 0; i < 32; ++i)
        if ((k * ((n + i - r) % n)) % n < k)
            mask |= std::uint32_t{1} << i;
    return mask;
}

std::uint32_t stepSequencerMask (const ParameterValues& parameters) noexcept
{
    namespace sequencer = positions::step_sequencer;
    std::uint32_t mask = 0;
    for (int step = 0; step < sequencer::steps; ++step)
    {
        // The first eight gate switches sit before the note rows; the rest were appended later.
        const int parameter = step < sequencer::firstSteps
                                  ? sequencer::parameter::gate1 + step
                                  : sequencer::parameter::gate9 + (step - sequencer::firstSteps);
        if (parameters[(size_t)parameter] > 0.5f)
            mask |= std::uint32_t{1} << step;
    }
    return mask;
}

std::uint16_t keySwitchMask (const ParameterValues& parameters, int shift) noexcept
{
    namespace keys = positions::midi_range::parameter;
    std::uint16_t mask = 0;
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        if (parameters[(size_t)(keys::key0 + shift + pitchClass)] > 0.5f)
            mask |= (std::uint16_t) (1u << pitchClass);
    // Only a non-empty selection is inverted, so no keys stays 0 instead of becoming all twelve.
    // Keys 0 and 4 (0x011) invert to 0xfee; all twelve invert to 0.
    if (mask != 0 && parameters[(size_t)(keys::selection + shift)] > 0.5f)
        mask = (std::uint16_t) (~mask & 0xfffu);
    return mask;
}

std::uint16_t quantizerMask (const ParameterValues& parameters) noexcept
{
    static constexpr std::array<std::uint16_t, 8> scales{0xfff, 0xab5, 0x5ad, 0x6ad, 0x6b5, 0xad5, 0x295, 0x4a9};
    constexpr int customScale = 8;
    namespace quantizer = positions::quantizer::parameter;
    const int scale = roundHalfEven (parameters[quantizer::scale]);
    // "Custom" sits just past the clamp range, so it is recognised before clamping.
    if (scale == customScale)
    {
        std::uint16_t mask = 0;
        for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
            if (parameters[(size_t)(quantizer::note0 + pitchClass)] > 0.5f)
                mask |= (std::uint16_t) (1u << pitchClass);
        return mask;
    }
    // Out-of-range numbers take the nearest end of the table: -1 reads entry 0 and 9 reads entry
    // 7.
    return scales[(size_t)std::clamp (scale, 0, 7)];
}
} // namespace tessivane
