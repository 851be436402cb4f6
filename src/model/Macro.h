#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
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
};

struct MacroTarget
{
    std::int32_t module = 0;    // module id
    std::int32_t parameter = 0; // parameter index in the module's definition in use
    // Proportions of the parameter's normalised range at macro positions 0 and 1 (swapped when inverted).
    std::pair<float, float> range { 0.0f, 1.0f };
    // On an LFO's Amount: the target spans the 0..1 half instead of -1..1.
    bool unipolarAmount = false;
    bool inverted = false;
    MacroValueList values;
    MacroValueList alternateRateValues; // used when the driven parameter is the other member of a rate pair

    // Floats compare exactly: a target is the same only when nothing about it differs.
    bool operator== (const MacroTarget&) const = default;
};

struct Macro
{
    std::vector<MacroTarget> targets;
    float value = 0.0f; // position 0..1
    juce::String name;
};
} // namespace tessivane
