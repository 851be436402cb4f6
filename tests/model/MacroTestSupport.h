#pragma once

#include "DocumentTestSupport.h"

#include "catalogue/DefinitionLookup.h"

#include <initializer_list>
#include <utility>

namespace tessivane::test
{
// Module ids of macroPatch(), each a kind whose parameters the macro, snapshot and randomise rules
// treat in a way worth showing.
namespace ids
{
constexpr int analyser = 1; // hp-3581a: bandwidth (1) five choices 0..4, tracking (6) linear 0..1
constexpr int drum = 2;     // glintra: color (2) linear 0..100, tone (3) and level (5) linear 0..1
constexpr int sampler = 3;  // sample player: start (3) 0..0.99, end (4) 0..1
constexpr int lfo = 4;      // rate (0), sync switch (3), division (4)
constexpr int midiIn = 5;
constexpr int output = 6;
constexpr int multiOut = 7;
constexpr int cvMixer = 8;
constexpr int slew = 9; // time (0), up (1), down (2), timing (3)
constexpr int quantizer = 10;
constexpr int pitchShifter = 11; // mode (4)
constexpr int trio = 12;         // trio-ag-203: attenuator (4) six choices 0..5
} // namespace ids

inline Patch macroPatch()
{
    Patch patch;
    const std::pair<int, Kind> modules[] = {{ids::analyser, 37},  {ids::drum, 47},         {ids::sampler, 12},
                                            {ids::lfo, 5},        {ids::midiIn, 0},        {ids::output, 9},
                                            {ids::multiOut, 75},  {ids::cvMixer, 27},      {ids::slew, 38},
                                            {ids::quantizer, 48}, {ids::pitchShifter, 81}, {ids::trio, 29}};
    float y = 0.0f;
    for (const auto& [id, kind] : modules)
    {
        patch.modules.push_back (makeCatalogueModule (id, kind, 0.0f, y));
        y += 1600.0f;
    }
    return patch;
}

inline MacroTarget targetOn (int module, int parameter, std::pair<float, float> range = {0.0f, 1.0f},
                             bool inverted = false)
{
    MacroTarget target;
    target.module = module;
    target.parameter = parameter;
    target.range = range;
    target.inverted = inverted;
    return target;
}

// A value list switched on, selecting the given whole numbers.
inline MacroValueList selecting (std::initializer_list<int> wholeNumbers)
{
    MacroValueList list;
    list.mode = MacroValueList::switchedOn;
    for (const auto number : wholeNumbers)
        list.selectedRanges.addRange ({number, number + 1});
    return list;
}

inline Macro macroOf (std::initializer_list<MacroTarget> targets, float value = 0.0f)
{
    Macro macro;
    macro.targets = targets;
    macro.value = value;
    return macro;
}

inline const Parameter& parameterOf (Kind kind, int index)
{
    return findModuleDefinition (kind, 0, false).parameters[(size_t)index];
}

class MacroDocumentTest : public DocumentTest
{
protected:
    // Installs the patch with the given macros in their slots.
    void installWithMacros (std::initializer_list<std::pair<int, Macro>> macros, Patch patch = macroPatch())
    {
        for (const auto& [slot, macro] : macros)
            patch.macros[(size_t)slot] = macro;
        install (std::move (patch));
    }

    float parameter (int id, int index) const { return module (id).parameters[(size_t)index]; }
    Macro macro (int slot) const { return state().patch.macros[(size_t)slot]; }
};
} // namespace tessivane::test
