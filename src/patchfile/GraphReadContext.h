#pragma once

#include "catalogue/Edition.h"
#include "patchfile/WavetableAssetTables.h"

#include <juce_core/juce_core.h>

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
};

// Everything one GRAPH read carries from element to element.
struct GraphReadContext
{
    WavetableAssetTable& assets;
    const juce::File& patchFolder;
    Edition edition = runningEdition();
    int legacyFadeMs = 0;    // morph time of Snapshot Switches stored without one
    int morphLimitMs = 5000; // the largest morph time the file's writer allowed
    LegacyMarks marks;
};
} // namespace tessivane
