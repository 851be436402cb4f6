/*
 * Records up to six input signals for display. Once the interval is set from the span and mode,
 * the process function pushes patched inputs to their streams and hands all six values to the
 * decimator, which keeps some of them in rings. The six rings share one write index, so equal
 * positions belong to the same moment. Publishing unrolls them into the preview record, oldest
 * entry first.
 */
#include "modules/instruments/Visualizer.h"

#include "base/FiniteValues.h"
#include "catalogue/KindPositions.h"
#include "modules/NodeAccess.h"

#include <algorithm>
#include <tuple>

namespace tessivane
{
namespace
{
using namespace positions::visualizer;

bool holding (const ModuleNode& node) noexcept
{
    return finiteOrZero (node.parameters[parameter::hold]) >= 0.5f;
}
} // namespace

void VisualizerState::setInterval (double spanMs, int modeIndex, double sampleRate) noexcept
{
    // In "Scope" mode a span covers 95 ring steps, in the other modes the whole ring.
    const double points = modeIndex == 0 ? 95.0 : 127.0;
    // At 48 kHz a 20 ms span is 960 samples: an interval of about 10.1 in mode 0 and 7.56
    // otherwise. It may be fractional but not under 1, as one call stores at most one entry.
    const double next = std::max (1.0, spanMs * sampleRate / 1000.0 / points);
    if (next != interval)
    {
        interval = next;
        counter = 0.0;
    }
}

void VisualizerState::decimate (const std::array<float, inputs>& values) noexcept
{
    counter += 1.0;
    if (counter < interval)
        return;
    for (size_t k = 0; k < values.size(); ++k)
        rings[k][(size_t)writeIndex] = finiteOrZero (values[k]);
    writeIndex = (writeIndex + 1) % ringLength;
    // Subtracting keeps the fraction that zeroing would lose. With an interval of 10.1 the first
    // entry comes on call 11 and leaves 0.9, so the next follows 10 calls later and the average
    // holds.
    counter -= interval;
}

void VisualizerState::copyRings (float* destination) const noexcept
{
    for (const auto& ring : rings)
    {
        // The slot about to be overwritten is the oldest. With writeIndex 5, entries 5 to 127 go
        // first, then 0 to 4.
        destination = std::copy (ring.begin() + writeIndex, ring.end(), destination);
        destination = std::copy (ring.begin(), ring.begin() + writeIndex, destination);
    }
}

void makeVisualizerState (NodeRuntime& runtime, const RuntimeSetUpContext&)
{
    runtime.makeKindState<VisualizerState>();
}

void prepareVisualizerNode (const BlockPreparation& block, ModuleNode& node) noexcept
{
    if (auto* state = kindStateOf<VisualizerState> (node))
    {
        const double span = std::clamp ((double)finiteOr (node.parameters[parameter::span], 20.0f), 3.0, 2000.0);
        state->setInterval (span, finiteOrZero (node.parameters[parameter::mode]) < 0.5f ? 0 : 1, block.sampleRate);
    }
}

void processVisualizer (BlockContext& context, ModuleNode& node, int start, int count) noexcept
{
    auto* state = kindStateOf<VisualizerState> (node);
    // Bypass and hold leave rings, counter and streams untouched, so the last picture stays.
    if (state == nullptr || node.bypassed || holding (node))
        return;
    const int voice = context.voiceFor (node);
    std::array<bool, VisualizerState::inputs> patched{};
    for (int k = 0; k < VisualizerState::inputs; ++k)
        patched[(size_t)k] = inputPatched (node, k);
    for (int position = start; position < start + count; ++position)
    {
        const auto at = context.at (position);
        std::array<float, VisualizerState::inputs> values{};
        for (int k = 0; k < VisualizerState::inputs; ++k)
            if (patched[(size_t)k])
            {
                // An unpatched input pushes nothing to its stream but still enters its ring as
                // zero, which keeps the rings aligned.
                values[(size_t)k] = readInput (context.nodes, voice, node.input (k), 0.0f, at);
                node.display.pushGroupStream (k, values[(size_t)k]);
            }
        if (node.display.hasDisplay)
            state->decimate (values);
    }
}

void publishVisualizerDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept
{
    // copyRings writes 6 * 128 = 768 floats with no bound of its own, so the record's size is
    // checked here.
    static_assert (VisualizerState::inputs * VisualizerState::ringLength ==
                   std::tuple_size_v<decltype (record.waveform)>);
    if (const auto* state = shownKindStateOf<VisualizerState> (module))
        state->copyRings (record.waveform.data());
    else
        record.waveform.fill (0.0f);
}

bool visualizerKeepsRuntime (const ModuleNode& candidate, const ModuleNode& previous) noexcept
{
    return sameInputsAndSources (candidate, previous);
}
} // namespace tessivane
