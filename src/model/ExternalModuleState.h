#pragma once

#include "catalogue/ModuleDefinition.h"

#include <juce_core/juce_core.h>

#include <map>

namespace tessivane
{
// The description and stored state of an external module (kind 89). Never changed once a patch holds
// it: an edit makes a new one and swaps the module's pointer.
struct ExternalModuleState
{
    juce::String provider;
    juce::String typeId; // also the module's type id in the patch file
    juce::String version;
    ModuleDefinition definition; // the module's definition in use: kind 89, its own sockets, no parameters
    std::map<juce::String, float> parameterValues; // by parameter id, at most 80
    juce::MemoryBlock state;                       // opaque to us, at most 1 MiB
};
} // namespace tessivane
