#pragma once

#include "catalogue/ModuleDefinition.h"

#include <juce_core/juce_core.h>

#include <bitset>
#include <cstdint>
#include <map>

namespace tessivane
{
// The contents of one snapshot slot, immutable once made and shared by every state that holds it.
struct SnapshotParameters
{
    // Module snapshot key → parameter id → plain value.
    std::map<juce::Uuid, std::map<juce::String, float>> moduleParameters;
    // Macro slot → position, for macros whose position cannot be told from a single parameter.
    std::map<int, float> macroPositions;
};

// The Snapshot Switch module that asks for a recall.
struct SnapshotSwitchSource
{
    int module = 0; // module id
    std::uint64_t instanceToken = 0;
    bool skipWhenSelected = false; // drop a recall of the slot that is already selected
};

// A morph request that rides with the next engine update after a recall.
struct SnapshotMorph
{
    float morphTime = 0.0f; // the source Snapshot Switch's morph time; 0 without one
    int sourceModule = 0;
    std::uint64_t sourceToken = 0;
    std::map<int, std::bitset<maxParametersPerModule>> morphMasks; // module id → parameters that may glide
    std::uint64_t version = 0;                                     // document version of the recall
    int fromSlot = -1;
    int toSlot = -1;
};
} // namespace tessivane
