/*
 * Passes playing gestures from the canvas to the engine, holding the engine lock from the identity
 * check to the hand-over. Sample, reset, spring and drum gestures check the engine's stored patch
 * through postIfCurrent and then post a request. Pad presses and kind-defined gestures look for
 * matching nodes in the latest graph and act on them directly. EngineModuleGestures is the
 * canvas's entry point and forwards to these functions.
 */
#include "ui/editor/ModuleGestures.h"

#include "engine/CompiledGraph.h"
#include "engine/GraphEngine.h"
#include "engine/PreviewState.h"
#include "modules/NodeAccess.h"
#include "modules/performance/GateButtons.h"
#include "modules/performance/Pads.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace tessivane::editor
{
namespace
{
constexpr int springCount = 6;
constexpr int maxCells = 16;

// The engine's copy of the patch holds the module as this instance. Call under the engine lock.
bool engineHoldsModule (const GraphEngine& engine, int moduleId, std::uint64_t token)
{
    const auto& patch = engine.storedPatch();
    if (!patch.has_value())
        return false;
    // The id alone is not enough, as another instance can carry it; the token tells them apart.
    // The first module with the id decides.
    for (const auto& module : patch->modules)
        if (module.id == moduleId)
            return module.instanceToken == token;
    return false;
}

// Check and post share one lock, so the patch cannot be swapped between them by code that takes
// that lock. A stale id or token makes the call do nothing, without telling the caller.
template <typename Post>
void postIfCurrent (GraphEngine& engine, int moduleId, std::uint64_t token, Post&& post)
{
    const std::scoped_lock lock (engine.lock());
    if (engineHoldsModule (engine, moduleId, token))
        post();
}

// Presses a button has counted and the audio thread has not played yet; more are refused.
constexpr int maxPendingButtonPresses = 127;

// Tries the node as pads first, then as gate buttons, and returns whether the cell took the
// gesture. The cell must not be negative: only the upper bound is checked here, and
// handOverPadPress has already refused the rest.
bool pressNode (const ModuleNode& node, int cell, bool pressed)
{
    if (auto* pads = kindStateOf<PadState> (node))
    {
        if (cell >= pads->padCount)
            return false;
        if (!pressed)
        {
            releasePad (*pads, cell);
            return true;
        }
        // The pad's parameter has the same index as its cell.
        return pressPad (*pads, cell, node.parameters[(size_t)cell], 1.0f);
    }
    const auto& buttons = gateButtonsOf (node);
    if (cell >= (int)buttons.size() || buttons[(size_t)cell] == nullptr)
        return false;
    auto& button = *buttons[(size_t)cell];
    if (pressed)
    {
        // A repeated press on a held button counts as taken but adds no second press.
        if (button.held.load())
            return true;
        // Refusing before holdGateButton leaves the button unheld, so a refused press has no half
        // effect.
        if (button.pendingPresses.load() >= maxPendingButtonPresses)
            return false;
        pressGateButton (button);
    }
    holdGateButton (button, pressed);
    return true;
}
} // namespace

void handOverSamplePlay (GraphEngine& engine, int moduleId, bool play, std::uint64_t token)
{
    postIfCurrent (engine, moduleId, token, [&] { engine.postModuleSwitch (moduleId, play, token); });
}

void handOverModuleReset (GraphEngine& engine, int moduleId, std::uint64_t token)
{
    postIfCurrent (engine, moduleId, token, [&] { engine.postModuleReset (moduleId, token); });
}

void handOverSampleScrub (GraphEngine& engine, int moduleId, float position, std::uint64_t token)
{
    // Checked before clamping, because std::clamp lets NaN through. Infinities are dropped too
    // rather than held to an end.
    if (!std::isfinite (position))
        return;
    postIfCurrent (engine, moduleId, token,
                   [&] { engine.postModuleValue (moduleId, std::clamp (position, 0.0f, 1.0f), token); });
}

void handOverSpringExcite (GraphEngine& engine, int moduleId, int spring, float strength, std::uint64_t token)
{
    // The unsigned cast refuses negative springs as well. As for the rounding below, 0.0625
    // becomes 62.5, then 62, and is posted as 0.062.
    if ((unsigned)spring >= (unsigned)springCount || !std::isfinite (strength))
        return;
    // Thousandths, halves to even.
    const float rounded = (float)(std::nearbyint ((double)std::clamp (strength, 0.0f, 1.0f) * 1000.0) / 1000.0);
    postIfCurrent (engine, moduleId, token, [&] { engine.postModulePosition (moduleId, spring, rounded, token); });
}

bool handOverDrumTrigger (GraphEngine& engine, int moduleId, bool second, std::uint64_t token)
{
    // Stays false when the module is no longer current, so the caller cannot tell that from a
    // refused hit.
    bool queued = false;
    postIfCurrent (engine, moduleId, token, [&] { queued = engine.postPadTap (moduleId, second, token); });
    return queued;
}

bool handOverPadPress (GraphEngine& engine, int moduleId, int cell, bool pressed, std::uint64_t token)
{
    if ((unsigned)cell >= (unsigned)maxCells)
        return false;
    const std::scoped_lock lock (engine.lock());
    const auto* graph = engine.latestGraph();
    if (graph == nullptr)
        return false;
    // A module can have several nodes in the graph, and each match gets the gesture. pressNode
    // stands to the left of || on purpose: the other way round, the first acceptance would skip
    // the remaining nodes, and a release could leave them held.
    bool accepted = false;
    // A bypassed node takes no presses (they would fire all at once when it plays again), but a release
    // still reaches it, so nothing it held stays held.
    for (const auto& node : graph->nodes)
        if (node.moduleId == moduleId && node.instanceToken == token && node.runtime != nullptr &&
            !(pressed && node.bypassed))
            accepted = pressNode (node, cell, pressed) || accepted;
    return accepted;
}

bool handOverModuleGesture (GraphEngine& engine, int moduleId, std::uint64_t token, const ModuleGesture& gesture)
{
    const std::scoped_lock lock (engine.lock());
    const auto* graph = engine.latestGraph();
    if (graph == nullptr)
        return false;
    // Unlike a pad press, this stops at the first node that takes the gesture. Kinds without a
    // takeGesture function are passed over.
    for (const auto& node : graph->nodes)
        if (node.moduleId == moduleId && node.instanceToken == token)
            if (const auto take = engine.processors()[node.kind].takeGesture; take != nullptr && take (node, gesture))
                return true;
    return false;
}

void EngineModuleGestures::onModulePlay (int moduleId, bool play, std::uint64_t token)
{
    handOverSamplePlay (engine, moduleId, play, token);
}

void EngineModuleGestures::onModuleSeek (int moduleId, float position, std::uint64_t token)
{
    handOverSampleScrub (engine, moduleId, position, token);
}

void EngineModuleGestures::onModuleExcite (int moduleId, int element, float position, std::uint64_t token)
{
    handOverSpringExcite (engine, moduleId, element, position, token);
}

void EngineModuleGestures::onModuleHit (int moduleId, bool second, std::uint64_t token)
{
    // The result is dropped: the canvas is not told when a hit could not be queued.
    handOverDrumTrigger (engine, moduleId, second, token);
}

void EngineModuleGestures::onModuleReset (int moduleId, std::uint64_t token)
{
    handOverModuleReset (engine, moduleId, token);
}

bool EngineModuleGestures::onPadGesture (int moduleId, int pad, bool down, std::uint64_t token)
{
    return handOverPadPress (engine, moduleId, pad, down, token);
}

bool EngineModuleGestures::onModuleGesture (int moduleId, std::uint64_t token, const ModuleGesture& gesture)
{
    return handOverModuleGesture (engine, moduleId, token, gesture);
}

int EngineModuleGestures::noteFeedValue()
{
    // Read straight from the preview state, without the engine lock the gestures take.
    return (int)preview.lastKeyboardNoteOn.load();
}
} // namespace tessivane::editor
