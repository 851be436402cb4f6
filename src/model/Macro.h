#pragma once

#include "catalogue/ModuleDefinition.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tessivane
{
// The values a macro target may step through instead of sweeping its range.
struct MacroValueList
{
    enum Mode : std::int32_t
    {
        noList = 0,
        switchedOff = 1,
        switchedOn = 2
    };

    struct Entry
    {
        float number = 0.0f;
        bool selected = false;

        bool operator== (const Entry&) const = default;
    };

    std::int32_t mode = noList;
    // Selected whole numbers of discrete parameters, as sorted, merged ranges with the end excluded.
    juce::SparseSet<int> selectedRanges;
    // Selected values of continuous parameters (at most 128 in a valid patch).
    std::vector<Entry> numbers;

    bool operator== (const MacroValueList&) const = default;

    // Neither ranges nor numbers: nothing to select, whatever the mode says.
    bool isEmpty() const noexcept { return selectedRanges.isEmpty() && numbers.empty(); }
    // How many values the list selects: the whole numbers of its ranges when it has any, else its
    // selected entries.
    int selectedCount() const noexcept;
    // The k-th selected value, counting from 0 in list order; 0 when k is out of range.
    float selectedValue (int k) const noexcept;
    // Switched on and selecting at least one value: a target whose active list does this is discrete.
    bool selectsValues() const noexcept;
};

struct MacroTarget
{
    std::int32_t module = 0;    // module id
    std::int32_t parameter = 0; // parameter index in the module's definition in use
    // Proportions of the parameter's normalised range at macro positions 0 and 1 (swapped when inverted).
    std::pair<float, float> range{0.0f, 1.0f};
    // On an LFO's Amount: the target spans the 0..1 half instead of -1..1.
    bool unipolarAmount = false;
    bool inverted = false;
    MacroValueList values;
    MacroValueList alternateRateValues; // used when the driven parameter is the other member of a rate pair

    // Floats compare exactly: a target is the same only when nothing about it differs.
    bool operator== (const MacroTarget&) const = default;

    // The proportions at macro positions 0 and 1, with inversion applied.
    float startProportion() const noexcept { return inverted ? range.second : range.first; }
    float endProportion() const noexcept { return inverted ? range.first : range.second; }
    // A descending target walks its value list from the last selected value to the first.
    bool isDescending() const noexcept;

    // The member of this target's rate pair that the module's switch currently shows; the target's own
    // parameter when it belongs to no pair on this kind.
    int controlIndex (Kind kind, const std::array<float, maxParametersPerModule>& values) const noexcept;
    // The parameter a target of a macro acts on, given the macro's targets and the module's values.
    static int pairedParameterIndex (const std::vector<MacroTarget>& targets, const MacroTarget& target, Kind kind,
                                     const std::array<float, maxParametersPerModule>& values) noexcept;

    // The plain value that a macro position selects from `values` (0 when it selects nothing).
    float valueAtPosition (float position) const noexcept;
    // The macro position that selects `value` from `values`, if the list selects it.
    [[nodiscard]] std::optional<float> valueIndexOf (float value) const noexcept;
    // The macro position at the centre of step `index` of `count` equal steps.
    static float positionOfValueIndex (int index, int count) noexcept;
};

struct Macro
{
    std::vector<MacroTarget> targets;
    float value = 0.0f; // position 0..1
    juce::String name;
};
} // namespace tessivane
