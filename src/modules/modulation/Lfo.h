#pragma once

#include "engine/interface/BlockContext.h"
#include "engine/interface/DisplayPublication.h"
#include "engine/interface/Runtime.h"
#include "engine/interface/RuntimeSetUpContext.h"

#include <cstdint>
#include <limits>

// The LFO: four band-limited shapes at a free rate or a division of the beat, with MIX split into POS
// and NEG.
namespace tessivane
{
struct LfoState : RuntimeState
{
    bool previousReset = false;
    double phase = 0.0;
    double phaseOffset = 0.0; // synced: added to the followed position in cycles
    double displayPhase = 0.0;
    double cachedRate = 0.0; // the free rate RATE last moved (node.sync.cachedControl holds RATE)

    // Without cables on its inputs: the run's settings, worked out at `serial` (ModuleNode::parameterSerial)
    // for the block's synced rate and the sample rate.
    struct Unpatched
    {
        bool known = false;
        bool free = false; // not following the beat
        std::uint64_t serial = 0;
        double syncedRate = 0.0, sampleRate = 0.0;
        int shape = 0;
        double rate = 0.0, width = 0.0;
        float amount = 0.0f, offset = 0.0f;
    } unpatched;

    // A voice restart keeps the RESET it saw, so the new note's gate is the rising edge.
    void reset() noexcept override
    {
        phase = 0.0;
        phaseOffset = 0.0;
        displayPhase = 0.0;
    }
};

void makeLfoState (NodeRuntime& runtime, const RuntimeSetUpContext& context);
void processLfo (BlockContext& context, ModuleNode& node, int start, int count) noexcept;
// The amount and the offset in effect, on the AMT and OFFSET inputs' entries.
void publishLfoDisplay (const DisplayPublication& module, ModulePreviewRecord& record) noexcept;

// The rate both LFO kinds run at for RATE `control`: synced, a division moved by RATE; free, the knob
// moved by 4 octaves per unit (held to +-12 octaves), cached on the node while RATE stays. Limited to
// 0.45 x the sample rate. `synced` receives whether the node follows the beat, `beats` the division.
double lfoRate (const BlockContext& context, ModuleNode& node, float control, double& cachedRate, bool& synced,
                double& beats) noexcept;

// Writes MIX, POS and NEG (bits 0, 1 and 2 of `outputs`: those of the three to write).
void writeSplitOutputs (ModuleNode& node, int position, float mix, std::uint32_t outputs = 0b111) noexcept;

// The outputs an LFO run writes in full: those with cables and those the editor meters. Every run
// that holds the block's last sample writes all three there, where the panel's readouts look.
std::uint32_t lfoOutputsToWrite (const ModuleNode& node) noexcept;

// The display's phase: the real phase up to 6 Hz, a readable 6 Hz motion above.
double advanceDisplayPhase (double displayPhase, double phase, double rate, double sampleRate) noexcept;
} // namespace tessivane
