#pragma once

#include "dsp/Lcg48.h"
#include "dsp/SineTable.h"

#include <cstdint>

namespace tessivane
{
// Two doubles worked on together (one SSE2 register on x86-64): lane 0 the left head's, lane 1 the right's.
using DoublePair = double __attribute__ ((vector_size (16)));

// The wandering of a tape transport: a wow near 0.63 Hz whose speed drifts towards a new random target
// every 0.35 .. 0.9 s, and a flutter near 6.13 Hz that the drift moves less. The two heads hear them
// mixed differently; an excursion is a fraction of the echo's flutter depth (within about -1.15 .. 1.15).
//
// The exact course (`nextExact`) steps the drift and both phases every sample and reads both sines from
// the shared table. `render` works it out only at nodes `nodeSpacing` samples apart (the drift and the
// phases stepped in closed form over the spacing, the sines read at the node) and follows the parabola
// through three nodes in between, so a sample costs two additions. A segment in which the drift turns
// to a new target follows the exact course. The parabolas stay within 1e-6 of the exact excursions at
// 44.1 kHz and above: what they smooth over is mostly the corners of the table's straight pieces, whose
// own distance from a true sine is about as large (1.2e-6).
class TapeWander
{
public:
    static constexpr int nodeSpacing = 16;

    TapeWander (double sampleRate, std::uint64_t seed) noexcept;

    // The excursions of the next `count` samples.
    void render (DoublePair* excursions, int count) noexcept;

    // The excursions of the next sample on the exact course. A wander is rendered one way or the other
    // from its start, never both.
    DoublePair nextExact() noexcept;

private:
    void step() noexcept;
    void stepOverSpacing() noexcept;
    DoublePair excursion() const noexcept;
    void beginSegment() noexcept;

    const SineTable& sine;
    double sampleRate;
    double driftCoefficient, spacingDecay, spacingDriftSum;
    // The wow's phase in lane 0, the flutter's in lane 1, in steps of the sine table (0 .. 2048); how far
    // each moves in a sample, and how much of the drift reaches its speed.
    DoublePair increments, driftShares{0.24, 0.035};
    Lcg48 random;
    double drift = 0.0, target = 0.0;
    DoublePair phases{};
    std::int32_t hold = 0;
    // The parabola of the segment being rendered (value, first and second differences), the samples it
    // has left, and the node it ends on; a segment in which the drift takes a new target (its course
    // turns a corner there) is rendered on the exact course instead, into `exactSegment`.
    DoublePair value{}, slope{}, curvature{}, segmentEnd{};
    DoublePair exactSegment[2 * nodeSpacing]{};
    int segmentLeft = 0;
    bool segmentExact = false;
    bool started = false;
};
} // namespace tessivane
