#pragma once

#include "dsp/MixerMaths.h"
#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/MixerSettings.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <array>

// The mixing kinds: the four channel mixers (Mixer and Advanced Mixer, mono and
// stereo), the Passive Mixer, the CV Mixer and the XY Mixer.
namespace tessivane
{
inline constexpr int maxMixerChannels = 8;

struct ChannelMixerState : RuntimeState
{
    float coefficient = 0.0f; // 5 ms one-pole
    std::array<MixerChannelState, maxMixerChannels> channels;
    OnePoleSmoother master;
};

struct CvMixerRuntimeState : RuntimeState
{
    float coefficient = 0.0f;
    CvMixerState mixer;
};

struct XyMixerRuntimeState : RuntimeState
{
    float coefficient = 0.0f;
    XyMixerState mixer;
};

// The channel mixers' channel map, and the CV Mixer's input count and submix variant (MixerSettings).
void configureMixer (ModuleNode& node, const SettingsContext& context);

void makeChannelMixerState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void makeCvMixerState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void makeXyMixerState (NodeRuntime& runtime, const RuntimeSetUpContext& context);

void processChannelMixer (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
void processPassiveMixer (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
void processCvMixer (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
void processXyMixer (BlockContext& context, ModuleNode& node, int start, int count) noexcept;

// The CV Mixer's part of its preview record: the flagged-input mask and the per-input products.
void publishCvMixerDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
} // namespace tessivane
