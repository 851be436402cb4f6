#pragma once

#include "engine/interface/ModuleGesture.h"
#include "ui/canvas/CanvasHosts.h"

#include <cstdint>

namespace tessivane
{
class GraphEngine;
struct PreviewState;
} // namespace tessivane

// Gestures that play a module rather than edit it (a sample's play button and scrubbing, a spring, a
// reset button, drum faces, pads, gate buttons, a kind's own gestures) go straight to the engine: no undo entry and no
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
// A gesture whose payload the module's kind defines, to the first node of the module whose processor
// row takes it (KindProcessor::takeGesture); false when none did.
bool handOverModuleGesture (GraphEngine& engine, int moduleId, std::uint64_t token, const ModuleGesture& gesture);

// The canvas's module gestures, handed over to the engine as above; the note feed is the on-screen
// keyboard's count of note-ons in the preview state.
class EngineModuleGestures final : public CanvasModuleGestures
{
public:
    EngineModuleGestures (GraphEngine& engineToUse, PreviewState& previewToRead)
        : engine (engineToUse)
        , preview (previewToRead)
    {
    }

    void onModulePlay (int moduleId, bool play, std::uint64_t token) override;
    void onModuleSeek (int moduleId, float position, std::uint64_t token) override;
    void onModuleExcite (int moduleId, int element, float position, std::uint64_t token) override;
    void onModuleHit (int moduleId, bool second, std::uint64_t token) override;
    void onModuleReset (int moduleId, std::uint64_t token) override;
    bool onPadGesture (int moduleId, int pad, bool down, std::uint64_t token) override;
    bool onModuleGesture (int moduleId, std::uint64_t token, const ModuleGesture& gesture) override;
    int noteFeedValue() override;

private:
    GraphEngine& engine;
    PreviewState& preview;
};
} // namespace tessivane::editor
