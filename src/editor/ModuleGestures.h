#pragma once

#include "modules/performance/BouncePad.h"

#include <cstdint>

namespace tessivane
{
class GraphEngine;
}

// Gestures that play a module rather than edit it (a sample's play button and scrubbing, a spring, a
// reset button, drum faces, pads, gate buttons, a puck) go straight to the engine: no undo entry and no
// document change. Each checks, under the engine lock, that the module the editor means is still the
// one the engine plays (same id and instance token); otherwise nothing is written. Message thread.
namespace tessivane::editor
{
void handOverSamplePlay (GraphEngine& engine, int moduleId, bool play, std::uint64_t token);
void handOverModuleReset (GraphEngine& engine, int moduleId, std::uint64_t token);
// Positions that are not finite are ignored; others are held to 0..1.
void handOverSampleScrub (GraphEngine& engine, int moduleId, float position, std::uint64_t token);
// Springs 0..5 only; the strength is held to 0..1 and rounded to thousandths.
void handOverSpringExcite (GraphEngine& engine, int moduleId, int spring, float strength, std::uint64_t token);
// Queued; a full queue drops the hit (false).
bool handOverDrumTrigger (GraphEngine& engine, int moduleId, bool second, std::uint64_t token);
// A press or release of pad or gate button `cell` (0..15); true when some node of the module took it.
bool handOverPadPress (GraphEngine& engine, int moduleId, int cell, bool pressed, std::uint64_t token);
bool handOverBouncePadGesture (GraphEngine& engine, int moduleId, std::uint64_t token, const BouncePad::Gesture& gesture);
} // namespace tessivane::editor
