#pragma once

#include "catalogue/Edition.h"
#include "patchfile/DocumentAllowance.h"
#include "patchfile/WavetableAssetTables.h"

#include <juce_core/juce_core.h>

#include <bitset>
#include <map>
#include <set>

namespace tessivane
{
// Module ids found in an earlier stored form while one GRAPH is read. The passes that run after the
// last child of GRAPH (cables, groups, macro targets) consult them; nothing of them is stored.
struct LegacyMarks
{
    std::set<int> mixersWithoutInputs; // mixer family read without "inputs"
    std::set<int> parametricEqsWithoutFrequency4;
    std::set<int> parametricEqsWithoutBypass1;
    std::set<int> minimisedVisualizers;           // Visualizers read minimised
    std::map<int, int> audioMultiOutDestinations; // older Audio Multi Outs and their destination 0..8
    std::set<int> olderPads;                      // Pads read with "velocity" and without "outputs"
    std::set<int> audioOutputsWithoutMix;         // effect edition only
    std::map<int, float> hostWidths;              // Host modules and the "hostWidth" they were read with

    // Consulted by the macro target pass: targets on these modules still address the older
    // parameters, ranges or value lists.
    std::set<int> advancedMixersWithOlderLayout;    // Advanced Mixers of 5 or more inputs without "master"
    std::map<int, float> amplifierGainFactors;      // Amplifiers without "gainUnit" and their boost factor
    std::set<int> olderTiltwerks;                   // "mode" present, "soft-clip" absent
    std::set<int> olderWakeFilters;                 // read from "eddy-filter"
    std::set<int> pitchShiftersWithTwoModes;        // "threeModes" absent or false
    std::set<int> pitchShiftersWithFormantSwitch;   // no "formantMode"
    std::map<int, bool> frequencyShifterFineShifts; // older Frequency Shifters: whether the fine shift was not 0
    std::set<int> geigerCountersWithThreeStyles;    // "twoStyles" absent or false
    std::set<int> olderTrioTunings;
    std::set<int> sequencersWithTempo;   // Step and Euclidean Sequencers without "rate"
    std::set<int> midiInsWithRetrigger;  // "legato" converted from "retrigger"
    std::set<int> midiInsWithPriority;   // "keyPriority" converted from "priority"
    std::set<int> midiInsWithOlderGlide; // "portamento" or "glideTime" present
    std::set<int> chorusesWithTwoModes;  // "threeModes" absent or false
};

// Everything one GRAPH read carries from element to element.
struct GraphReadContext
{
    WavetableAssetTable& assets;
    const juce::File& patchFolder;
    DocumentAllowance& allowance; // shared by every graph of the document
    Edition edition = runningEdition();
    int legacyFadeMs = 0;    // morph time of Snapshot Switches stored without one
    int morphLimitMs = 5000; // the largest morph time the file's writer allowed
    LegacyMarks marks;
    std::bitset<64> macroSlotsRead; // a slot stored twice is refused
};
} // namespace tessivane
