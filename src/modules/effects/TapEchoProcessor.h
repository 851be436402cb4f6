#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "modules/effects/TapEchoState.h"

// The Tap Echo: sixteen taps at (1 + k/4) x T, each with its level and a pan that alternates between
// the active taps ("Ping Pong"), a pattern that repeats forward or swings back ("Pendulum"), read
// from a paged history of minutes. It runs in the stereo effect stage.
namespace tessivane
{
// The history `delay` frames back (Catmull-Rom between frames), the right channel equal to the left
// unless `stereo`.
kelvane::StereoFrame readTapEchoHistory (const TapEchoState& state, bool stereo, double delay) noexcept;

// The decoded tap count, held to the sixteen taps the state's arrays hold.
int tapEchoTapCount (const TapEchoControls& controls) noexcept;

void refreshTapEchoParameters (const BlockPreparation& block, ModuleNode& node) noexcept;
bool tapEchoEffect (BlockContext& context, ModuleNode& node, int position) noexcept;

// The panel's tap meters, as the record's activity values (one per tap).
void publishTapEchoDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;
} // namespace tessivane
