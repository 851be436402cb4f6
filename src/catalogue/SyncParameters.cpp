/*
 * Converts Free/Sync switches, division values and tempo into beats, seconds, rates and lane
 * clocks. Division values become indices into the 21-entry beat table, so they are held to 0..20
 * before the lookup. syncParameterIndex locates a kind's switch; refreshSyncState, given that
 * index, reads the division from the parameter right after it. computeClockPeriod does similar
 * work for four lanes at once and keeps the pulse decay while the width is unchanged.
 */
#include "catalogue/SyncParameters.h"

#include "catalogue/DefinitionBuilders.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
namespace
{
// A tempo from the host may be missing or broken; synced times then count at 120 BPM.
double syncTempo (double tempo) noexcept
{
    return std::isfinite (tempo) && tempo > 0.0 ? tempo : 120.0;
}

int lastDivision() noexcept
{
    return noteDivisionCount - 1;
}

// Pin Sequencer parameters, and the pulse shapes that repeat within a step.
namespace pin
{
using namespace positions::pin_sequencer::parameter;
constexpr int ratchet2 = 2;
constexpr int ratchet4 = 3;
} // namespace pin
} // namespace

int syncParameterIndex (Kind kind) noexcept
{
    using namespace kinds;
    namespace at = positions;
    // Each case is where the kind's entry puts its Free/Sync switch; a test holds them to the entries.
    switch (kind)
    {
        case lfo:
            return at::lfo::parameter::sync;
        case advancedLfo:
            return at::advanced_lfo::parameter::sync;
        case tapeEcho:
            return at::tape_echo::parameter::sync;
        case digitalDelay:
            return at::digital_delay::parameter::sync;
        case pattern:
            return at::pattern::parameter::sync;
        case euclideanSequencer:
            return at::euclidean::parameter::sync;
        case phaser:
            return at::phaser::parameter::sync;
        case decimator:
            return at::decimator::parameter::sync;
        case ringModulator:
            return at::ring_modulator::parameter::sync;
        case clockUtilities:
            return at::clock_utilities::parameter::sync;
        case bbdEcho:
            return at::bbd_echo::parameter::sync;
        case pitchRelay:
            return at::pitch_relay::parameter::sync;
        case random:
            return at::random::parameter::sync;
        case flanger:
            return at::flanger::parameter::sync;
        case arpeggiator:
            return at::arpeggiator::parameter::sync;
        case geigerCounter:
            return at::geiger_counter::parameter::sync;
        case slopePair:
            return at::slope_pair::parameter::sync;
        case stepSequencer:
            return at::step_sequencer::parameter::sync;
        case randomNotes:
            return at::random_notes::parameter::sync;
        case tapEcho:
            return at::tap_echo::parameter::sync;
        default:
            return -1;
    }
}

double noteDivisionSeconds (float division, double tempo) noexcept
{
    // The finite test comes first because clamp lets a NaN through, and a NaN must not reach the
    // cast to an index. Division 11 (1/8, half a beat) at 120 BPM gives 0.5 * 60 / 120 = 0.25 s.
    const auto index = std::isfinite (division) ? std::clamp ((double)division, 0.0, (double)lastDivision()) : 0.0;
    return noteDivisionBeats()[(size_t)std::round (index)] * 60.0 / syncTempo (tempo);
}

// Ties differ from noteDivisionSeconds: 10.5 gives index 10 here, but 11 there.
int noteDivisionIndex (float division) noexcept
{
    if (!std::isfinite (division))
        return 0;
    // Held before rounding so a huge value cannot overflow the conversion; the hold does not change
    // which index wins.
    const double held = std::clamp ((double)division, -1.0, (double)lastDivision() + 1.0);
    const double floor = std::floor (held);
    const double fraction = held - floor;
    double rounded = floor;
    // On a tie the floor wins if it is even, so 10.5 gives 10 and 11.5 gives 12. Testing for "not
    // 0" also covers a floor of -1, where fmod returns -1.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod (floor, 2.0) != 0.0))
        rounded = floor + 1.0;
    return std::clamp ((int)rounded, 0, lastDivision());
}

double noteDivisionBeatCount (int index) noexcept
{
    return noteDivisionBeats()[(size_t)std::clamp (index, 0, lastDivision())];
}

void refreshSyncState (NodeSyncState& state, const float* parameters, int syncIndex, double tempo) noexcept
{
    state.lastTempo = tempo;
    // Clearing the cached control makes the processor derive its value again, since that value may
    // rest on the old rate.
    state.cachedControl = std::numeric_limits<float>::quiet_NaN();
    // Kinds without a switch keep their beats and rate as they were; only the tempo and the cached
    // control have changed.
    if (syncIndex < 0)
        return;
    state.syncedBeats = noteDivisionBeatCount (noteDivisionIndex (parameters[syncIndex + 1]));
    // Synced, the rate is steps per second: 120 BPM with half a beat gives 120 / 30 = 4 Hz. Free,
    // it is the rate parameter itself.
    state.syncedRate = parameters[syncIndex] > 0.5f ? tempo / (state.syncedBeats * 60.0)
                                                    : (double)parameters[positions::synced::freeRate];
}

void computeClockPeriod (LaneClockState& state, const float* parameters, double tempo) noexcept
{
    tempo = syncTempo (tempo);

    const float widthValue = parameters[pin::width];
    const double width = std::clamp (std::isfinite (widthValue) ? (double)widthValue : 0.1, 0.1, 0.9);
    // Written as a negated equality so that the initial NaN width counts as changed and the first
    // call computes the decay.
    if (!(width == state.width))
    {
        state.width = width;
        // 1 ms at the narrowest setting, 40 ms at the widest.
        state.pulseDecayMs = std::pow (40.0, (width - 0.1) / 0.8);
    }

    // Each lane's settings sit in runs of four consecutive parameters, so the first lane's
    // position plus the index finds them.
    for (int index = 0; index < LaneClockState::lanes; ++index)
    {
        auto& lane = state.lane[(size_t)index];
        double periodMs;
        if (parameters[pin::syncA + index] > 0.5f)
            periodMs = noteDivisionBeatCount (noteDivisionIndex (parameters[pin::divisionA + index])) * 60000.0 / tempo;
        else
        {
            const float time = parameters[pin::timeA + index];
            periodMs = std::clamp (std::isfinite (time) ? (double)time : 10.0, 10.0, 10000.0);
        }
        // Steps per sample: a 250 ms step at 44100 Hz lasts 11025 samples, so the phase moves by 1
        // / 11025 each sample. Both branches above give a positive period for the division.
        lane.phaseIncrement = 1000.0 / (periodMs * state.sampleRate);

        const float type = parameters[pin::pulseA + index];
        lane.pulseType = std::isfinite (type) ? std::clamp ((int)std::lround (type), 0, 6) : 0;
        // Only the two ratchets repeat within a step; the other shapes fire once.
        lane.pulsesPerStep = lane.pulseType == pin::ratchet2 ? 2 : lane.pulseType == pin::ratchet4 ? 4 : 1;

        // A pulse never fills its whole step, so the lane always falls between steps.
        const double fraction =
            lane.pulseType == 0 ? width : std::min ((double)lane.pulsesPerStep * state.pulseDecayMs / periodMs, 0.9);
        // Only the gate uses the width directly. Other shapes cover their decay time, once per
        // pulse: at width 0.5 the decay is about 6.3 ms, so four pulses in a 250 ms step cover
        // about 0.1 of it. With a 10 ms step the same sum exceeds 1 and is cut to 0.9.
        lane.pulseWidth = fraction - 1e-10;
    }
}
} // namespace tessivane
