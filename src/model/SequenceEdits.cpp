/*
 * Works out new step values for sequencers, Pattern modules and Tap Echoes: random ones, a
 * straight run between two points, or values from a report. The random and drawn edits return a
 * changed copy of the parameters and leave the module alone, while a report is written into the
 * module itself. isFreshReport decides whether a report still applies; applySequencerReport does
 * not repeat that test.
 */
#include "model/SequenceEdits.h"

#include "catalogue/ParameterNumbers.h"
#include "model/SequenceSteps.h"
#include "model/SocketLookup.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessivane
{
namespace
{
constexpr int patternLength = 1;
constexpr int tapEchoLength = 4;
constexpr int firstTapLevel = 8;

// A tap that sounds gets a level in 0.1..0.9: never silent, never at full level.
constexpr float quietestTap = 0.1f;
constexpr float tapLevelSpan = 0.8f;

// The parameter of step `step` of a Pattern module or Tap Echo.
int patternStepParameter (Kind kind, int step) noexcept
{
    // Tap levels lie in a row, so step 3 of a Tap Echo is parameter 8 + 3 = 11. Any other kind is
    // read through the Pattern's step table.
    return kind == kinds::tapEcho ? firstTapLevel + step : sequenceStepParameters (kinds::pattern)[(size_t)step];
}

// How many steps play: the length parameter rounded (ties to even) into 1..16.
int activeStepCount (const Module& module) noexcept
{
    const auto length = module.parameters[(size_t)(module.kind == kinds::tapEcho ? tapEchoLength : patternLength)];
    // Clamping does not remove a NaN, and converting one to int is undefined, so a non-finite
    // length counts as one step.
    if (!std::isfinite (length))
        return 1;
    return (int)std::clamp (std::nearbyint (length), 1.0f, (float)patternStepCount);
}
} // namespace

bool isRandomPatternKind (Kind kind) noexcept
{
    // The two kinds whose steps are levels that sound or rest, so randomising picks which ones play.
    return kind == kinds::pattern || kind == kinds::tapEcho;
}

ParameterArray withRandomNotes (const Module& sequencer, juce::Random& random)
{
    auto values = sequencer.parameters;
    const auto& parameters = definitionOf (sequencer).parameters;

    for (const auto index : sequenceStepParameters (sequencer.kind))
    {
        // Locked steps keep their values, and an index past the kind's parameters has no range to
        // draw from.
        if (sequencer.locks[(size_t)index] || index >= (int)parameters.size())
            continue;

        const auto& parameter = parameters[(size_t)index];
        const auto lowest = (int)parameter.minimum;
        // nextInt leaves out its upper bound, hence the + 1: a range of 0 to 24 has a span of 25
        // and gives 0 to 24. A span of 0 must not reach nextInt, which needs a positive bound.
        const auto aboveHighest = std::max ((int)parameter.maximum + 1, lowest);
        const auto span = aboveHighest - lowest;
        values[(size_t)index] = (float)(lowest + (span > 0 ? random.nextInt (span) : 0));
    }

    return values;
}

// Redraws only the steps within the active length. An empty result means that all of them are
// locked, which the caller can tell from a new pattern.
std::optional<ParameterArray> withRandomPattern (const Module& module, juce::Random& random)
{
    std::vector<int> unlocked;
    for (int step = 0; step < activeStepCount (module); ++step)
        if (const auto index = patternStepParameter (module.kind, step); !module.locks[(size_t)index])
            unlocked.push_back (index);

    if (unlocked.empty())
        return std::nullopt;

    auto values = module.parameters;

    if (module.kind == kinds::tapEcho)
    {
        // One unlocked tap sounds whatever the coin tosses give, so the result always has a
        // sounding tap.
        const auto alwaysOn = random.nextInt ((int)unlocked.size());
        for (int k = 0; k < (int)unlocked.size(); ++k)
        {
            const bool on = k == alwaysOn || random.nextBool();
            // nextFloat stays below 1: a draw of 0.5 gives 0.1 + 0.8 * 0.5 = 0.5. A resting tap is
            // exactly 0.
            values[(size_t)unlocked[(size_t)k]] = on ? quietestTap + tapLevelSpan * random.nextFloat() : 0.0f;
        }
        return values;
    }

    const auto& parameters = definitionOf (module).parameters;
    for (const auto index : unlocked)
        if (index < (int)parameters.size())
            values[(size_t)index] = parameters[(size_t)index].toPlainValue (random.nextFloat());
    return values;
}

ParameterArray withPatternStepRun (const Module& pattern, int firstIndex, float firstValue, int secondIndex,
                                   float secondValue)
{
    // For equal indices the second point is the one drawn: it is the end, which the run ends on.
    const bool inOrder = firstIndex <= secondIndex;
    // A point outside the steps moves to the nearest one with its value: index 20 sets the last
    // step.
    const auto start = std::clamp (inOrder ? firstIndex : secondIndex, 0, patternStepCount - 1);
    const auto end = std::clamp (inOrder ? secondIndex : firstIndex, 0, patternStepCount - 1);
    const auto startValue = std::clamp (inOrder ? firstValue : secondValue, -1.0f, 1.0f);
    const auto endValue = std::clamp (inOrder ? secondValue : firstValue, -1.0f, 1.0f);

    auto values = pattern.parameters;
    // Stops before the end, so when both points share a step the loop is skipped and nothing is
    // divided by zero. From step 2 at 0 to step 6 at 1, step 4 gets 2 * 1 / 4 + 0 = 0.5.
    for (int k = start; k < end; ++k)
        values[(size_t)patternStepParameter (kinds::pattern, k)] =
            (float)(k - start) * (endValue - startValue) / (float)(end - start) + startValue;
    values[(size_t)patternStepParameter (kinds::pattern, end)] = endValue;
    return values;
}

// The revision must match and the serial must be newer: after serial 8, another 8 is refused and 9
// passes. A single non-finite step refuses the whole report.
bool isFreshReport (const Module& sequencer, const SequencerReport& report) noexcept
{
    return report.revision == sequencer.sequenceRevision && report.serial > sequencer.sequenceReportSerial &&
           std::all_of (report.steps.begin(), report.steps.end(), [] (float value) { return std::isfinite (value); });
}

void applySequencerReport (Module& sequencer, const SequencerReport& report)
{
    const auto& parameters = definitionOf (sequencer).parameters;
    const auto steps = sequenceStepParameters (sequencer.kind);

    for (size_t step = 0; step < steps.size() && step < report.steps.size(); ++step)
    {
        const auto index = (size_t)steps[step];
        if (sequencer.locks[index] || index >= parameters.size())
            continue;

        auto value = std::clamp (report.steps[step], parameters[index].minimum, parameters[index].maximum);
        // Rounded after the clamp, so whole-number limits still hold for the result.
        if (isNoteSequencerKind (sequencer.kind))
            value = parameter_numbers::roundHalfAwayFromZero (value);
        sequencer.parameters[index] = value;
    }

    // Recorded even when locks kept every step, so isFreshReport refuses the same report next
    // time.
    sequencer.sequenceReportSerial = report.serial;
}
} // namespace tessivane
