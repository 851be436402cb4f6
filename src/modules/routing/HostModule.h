#pragma once

#include "catalogue/KindPositions.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/KindSettings.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"
#include "modules/routing/HostedPluginAudio.h"

#include <cstdint>
#include <memory>
#include <vector>

// The Host module: runs a hosted plug-in inside the patch. The engine works sample by sample, the
// plug-in in blocks: the module gathers a block of its inputs and MIDI, hands it to the plug-in on the
// block's last sample and plays the previous block's result, so its outputs lag by one block.
namespace tessivane
{
class HostedPluginHandle;

// A Host module runtime's state: the plug-in it plays (shared with the module, which counts the
// runtime among its users) and what the module lends the plug-in around each block. Made for every Host
// runtime, with or without a plug-in.
struct HostModuleState final : RuntimeState
{
    HostModuleState (int blockSize, std::shared_ptr<HostedPluginHandle> hostedPlugin);
    // Releases the plug-in's audio before the buffers it may still point into go; the plug-in itself
    // is dropped last.
    ~HostModuleState() override;

    // The plug-in is destroyed on the message thread.
    bool releasedOnMessageThread() const noexcept override { return true; }

    std::shared_ptr<HostedPluginHandle> plugin; // declared first so that it is released last
    HostedPluginAudio audio;
};

struct HostSettings : KindSettings
{
    // A plug-in parameter that one of the modulation inputs (0..7) drives, while that input is patched.
    struct Modulation
    {
        juce::String parameterId;
        std::int32_t input = 0;
        bool bipolar = false;
    };

    std::vector<Modulation> modulations; // only those whose input is patched
    std::int32_t blockSize = 64;
    std::int32_t channelFilter = 0; // 0: every channel
};

inline constexpr int hostFirstModulationInput = positions::host::firstCvInput;

void makeHostState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void configureHostNode (ModuleNode& node, const SettingsContext& context);
void processHostModule (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// A running plug-in's latency plus the block the module gathers before handing it over.
std::int32_t hostModuleLatency (const Module& module, double sampleRate) noexcept;

// What a modulation input's value sets its parameter to (0..1), or a negative number when it sets
// nothing (a value that is not finite).
float hostModulationValue (float input, bool bipolar) noexcept;
} // namespace tessivane
