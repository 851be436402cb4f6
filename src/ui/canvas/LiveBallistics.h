#pragma once

#include "ui/canvas/LiveDataIntake.h"
#include "ui/displays/FaceLiveRules.h"

// How the canvas moves its live displays between two copies of the engine's data: peaks held and
// falling with a 180 ms time constant, levels smoothed (18 ms rising, 100 ms falling), the ADSR's stage
// marker gliding over retriggers, and the light steps of the sockets.
namespace tessivane
{
// A socket light's step 0..32 for a level: `levelKind` 2 shows it linearly, any other on a decibel
// scale from -84 dB (step 0) to 0 dB (step 32).
int socketLightStep (float level, int levelKind) noexcept;

// What one record's merge needs besides the records.
struct LiveMerge
{
    const LiveTick& tick;
    bool liveDataCurrent = false;
    float outputGate = 1.0f; // the processor's output gate (Audio Output only)
};

// Merges a freshly copied record with the module's record of the previous pass: the peaks, the
// levels and the bus channels, read where the kind's face row says.
void mergeLiveRecord (LiveModuleData& record, const LiveModuleData& previous, FaceLiveRules::Meters meters,
                      const LiveMerge& merge) noexcept;

// The ADSR's stage marker: where it shows (0..1, -1 for none) and the glide under way.
struct EnvelopeMarker
{
    static constexpr double glideMs = 100.0;

    int phase = 0; // 0 still, 1 gliding, 2 gliding to the sustain point before a second glide, 3 second glide
    float target = -1.0f;
    float shown = -1.0f;
    float from = 0.0f;
    float to = 0.0f;
    float afterSustain = 0.0f;
    double started = 0.0;
};

// One pass of the marker: the record's stage and progress (when the copy is fresh), the module's
// release time in seconds and the pass time.
void advanceEnvelopeMarker (EnvelopeMarker& marker, const LiveModuleData& record, bool freshCopy, float releaseSeconds,
                            double now) noexcept;
} // namespace tessivane
