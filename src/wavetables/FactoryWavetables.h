#pragma once

#include "wavetables/Wavetable.h"
#include "wavetables/WavetableBank.h"

#include <array>
#include <cstdint>

namespace tessivane
{
struct FactoryWavetableDefinition
{
    WavetableBank type; // the formula, equal to the row index
    const char* id;
    const char* displayName;
    std::int32_t category; // 0 Classic, 1 Vowels, 2 Digital
    std::int32_t frames;
};

extern const std::array<FactoryWavetableDefinition, wavetableBankCount> factoryWavetableDefinitions;

// The built-in table of an index, generated on first use (safe from any thread) and kept until
// exit. An index outside 0..17 is clamped, since indices may come from files or the UI.
const WavetablePtr& factoryWavetable (int index);
const WavetablePtr& factoryWavetable (WavetableBank bank);

// The definition row of an index, clamped to 0..17.
const FactoryWavetableDefinition& factoryWavetableDefinition (int index) noexcept;

// Writes frame `frameIndex` of `frameCount` of formula `type` into `out`; unknown types write zeros.
void renderFactoryWavetableFrame (int type, int frameCount, int frameIndex, float* out, int length);
} // namespace tessivane
