/*
 * Maps each sequencer kind to the indices of its step parameters, using tables built at compile
 * time, and copies a module's step values and locks through that map into a fixed-size record. A
 * kind without steps gets an empty span, so its record carries just the revision and report
 * serial.
 */
#include "model/SequenceSteps.h"

#include <array>

namespace tessivane
{
namespace
{
// The inclusive ranges must add up to count: one index too many fails to compile, one too few
// leaves a trailing 0 that would read parameter 0 as a step.
template <std::size_t count>
constexpr std::array<int, count> parameterRun (std::initializer_list<std::pair<int, int>> ranges)
{
    std::array<int, count> indices{};
    std::size_t next = 0;
    for (auto [first, last] : ranges)
        for (int index = first; index <= last; ++index)
            indices[next++] = index;
    return indices;
}

// Two runs of 8 and 24 make 32 steps: step 7 is parameter 12 and step 8 jumps to parameter 23.
constexpr auto stepSequencerSteps = parameterRun<32> ({{5, 12}, {23, 46}});
constexpr auto euclideanSteps = parameterRun<32> ({{8, 39}});
constexpr auto patternBuilderSteps = parameterRun<16> ({{7, 22}});
} // namespace

std::span<const int> sequenceStepParameters (Kind kind) noexcept
{
    // The step sequencers' own step parameter lists.
    switch (kind)
    {
        case kinds::stepSequencer:
            return stepSequencerSteps;
        case kinds::euclideanSequencer:
            return euclideanSteps;
        case kinds::pattern:
            return patternBuilderSteps;
        default:
            return {};
    }
}

SequencerSteps sequencerStepsOf (const Module& module) noexcept
{
    SequencerSteps record;
    const auto steps = sequenceStepParameters (module.kind);
    for (size_t step = 0; step < steps.size() && step < (size_t)SequencerSteps::stepCount; ++step)
    {
        record.values[step] = module.parameters[(size_t)steps[step]];
        record.locks[step] = module.locks[(size_t)steps[step]];
    }
    record.revision = module.sequenceRevision;
    record.reportSerial = module.sequenceReportSerial;
    return record;
}
} // namespace tessivane
