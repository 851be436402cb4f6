#pragma once

#include "faces/FaceControls.h"

#include <juce_core/juce_core.h>

#include <cmath>
#include <initializer_list>
#include <vector>

// The readings the control-face rules take from an instance: a parameter guarded against indices and
// values from files, and whether a socket is patched. Nothing here allocates.
namespace tessivane
{
// Parameter `index` of the module; 0 outside the module's parameters.
inline float faceParameter (const Module& module, int index) noexcept
{
    return index >= 0 && index < maxParametersPerModule ? module.parameters[(size_t)index] : 0.0f;
}

// A parameter taken to the nearest integer; values from files that are not numbers read as 0.
inline int roundedFaceParameter (const Module& module, int index) noexcept
{
    const auto value = faceParameter (module, index);
    return std::isfinite (value) ? juce::roundToInt (juce::jlimit (-1.0e6f, 1.0e6f, value)) : 0;
}

// A switch parameter that is on.
inline bool isFaceSwitchOn (const Module& module, int index) noexcept
{
    return faceParameter (module, index) > 0.5f;
}

inline bool anyCableInto (const std::vector<Cable>& cables, std::int32_t moduleId, int port) noexcept
{
    for (const auto& cable : cables)
        if (cable.to.module == moduleId && cable.to.port == port)
            return true;
    return false;
}

inline bool isAnyOf (int value, std::initializer_list<int> list) noexcept
{
    for (const auto entry : list)
        if (entry == value)
            return true;
    return false;
}

// A control within [first, last].
inline bool isWithin (int control, int first, int last) noexcept
{
    return control >= first && control <= last;
}

// A question every control of a kind answers yes.
inline bool everyControl (int) noexcept
{
    return true;
}

// The questions a kind answers yes for one control, a run of controls, or every control from one on.
template <int Control>
bool controlIs (int c) noexcept
{
    return c == Control;
}

template <int Control>
bool controlIsNot (int c) noexcept
{
    return c != Control;
}

template <int First, int Last>
bool controlsWithin (int c) noexcept
{
    return isWithin (c, First, Last);
}

template <int First>
bool controlsFrom (int c) noexcept
{
    return c >= First;
}

// A rule's yes or no.
inline FaceRule faceRule (bool yes) noexcept
{
    return yes ? FaceRule::yes : FaceRule::no;
}
} // namespace tessivane
