#pragma once

#include "model/Cable.h"
#include "model/FilledArray.h"
#include "model/Macro.h"
#include "model/Module.h"
#include "model/ModuleGroup.h"
#include "model/Performance.h"
#include "tuning/Tuning.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <cstdint>
#include <optional>
#include <type_traits>
#include <vector>

namespace tessivane
{
inline constexpr int macroSlotCount = 64;

namespace detail
{
constexpr std::array<std::int32_t, macroSlotCount> identityMacroOrder()
{
    std::array<std::int32_t, macroSlotCount> order{};
    for (int slot = 0; slot < macroSlotCount; ++slot)
        order[(size_t)slot] = slot;
    return order;
}
} // namespace detail

// One whole patch as a plain value. The document keeps one live copy and one per undo step, and the
// engine keeps the one it was built from, so copies must stay cheap: the heavy per-module objects are
// shared (see Module), and the macro side tables are plain arrays copied as blocks.
struct Patch
{
    orvanta::tuning::Definition tuning;
    std::vector<Module> modules; // drawing order: later modules sit on top
    std::vector<Cable> cables;
    std::vector<ModuleGroup> groups; // a module's group is the first one that lists it
    std::array<Macro, macroSlotCount> macros;
    // Slots in the order the macro panel lists them; a permutation of 0..63.
    std::array<std::int32_t, macroSlotCount> macroOrder = detail::identityMacroOrder();
    std::int32_t initialEmptyMacro = 0; // the slot offered as the first empty macro; -1 for none
    std::array<std::int32_t, macroSlotCount> macroMidiCC = filledArray<std::int32_t, macroSlotCount> (-1);
    std::array<std::optional<juce::Point<float>>, macroSlotCount> performancePlacement{};
    std::array<PerformanceAppearance, macroSlotCount> macroAppearance{};
    std::vector<PerformanceElement> performanceElements;
    float bpm = 120.0f;
    std::int32_t voices = 1;
    bool hostLatencyCompensation = true;
};

// The macro side tables must stay trivially copyable, or every undo entry would pay for element-wise
// copies of them.
static_assert (std::is_trivially_copyable_v<decltype (Patch::performancePlacement)>);
static_assert (std::is_trivially_copyable_v<decltype (Patch::macroAppearance)>);
} // namespace tessivane
