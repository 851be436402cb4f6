#pragma once

#include "catalogue/Edition.h"
#include "engine/interface/ModuleNode.h"
#include "model/Module.h"

#include <cstdint>

namespace tessivane
{
// What the set-up of a new runtime may read: the module as the build saw it and the engine's state.
struct RuntimeSetUpContext
{
    const Module& module;
    const ModuleNode& node; // the node the runtime is made for
    double sampleRate = 44100.0;
    std::int32_t voiceIndex = 0;
    std::uint64_t serial = 0;    // the engine's next runtime serial
    bool engineReleased = false; // the engine's resources were released and not prepared again
    std::int32_t renderQuality = 1;
    Edition edition = Edition::effect;
    double tempo = 120.0; // the patch's tempo, for kinds whose set-up follows synced times
};
} // namespace tessivane
