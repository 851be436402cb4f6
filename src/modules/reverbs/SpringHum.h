#pragma once

#include "engine/interface/LinearRamp.h"

#include <array>
#include <cstdint>

// The hum and hiss under a spring tank: a mains hum played from a table built from two measured
// spectra, plus noise shaped by nine bands, high-passed at 20 Hz. Its level can follow the tank's output.
namespace tessivane
{
class SpringHum
{
public:
    static constexpr int tableSize = 2048;
    static constexpr int bands = 9;

    // All tables and filters for a rate (48000 when not finite, held to 8000..192000).
    void prepare (double sampleRate, float noise, bool followEnvelope);

    // What to add to both outputs for one sample: the hiss at `noise` squared (ramped), shaped by the
    // envelope of the wet pair when `followEnvelope`, times `mix`.
    float process (float noise, bool followEnvelope, float wetLeft, float wetRight, float mix) noexcept;

    // One sample of the hum table at `phase` (0 .. 2048), Catmull-Rom interpolated.
    double humAt (double phase) const noexcept;

    double rate() const noexcept { return sampleRate; }
    double bandCentre (int band) const noexcept { return centres[(size_t)band]; }
    double bandGain (int band) const noexcept { return gains[(size_t)band]; }

private:
    struct Section
    {
        double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0, s1 = 0.0, s2 = 0.0;
        double process (double x) noexcept;
    };

    double nextUniform() noexcept;
    void clearSections() noexcept;

    using HumTable = std::array<double, tableSize + 3>; // one guard value before, two after

    // The hum cycle depends on no rate or setting: it is computed once for the process.
    static const HumTable& sharedHumTable();

    const HumTable* table = &sharedHumTable();
    double phase = 0.0, phaseStep = 0.0;
    std::array<Section, bands> bandPass{};
    Section highPass{};
    std::array<double, bands> gains{}, centres{};
    std::uint64_t random = 0x6D2B79F5A9C31E47ull;
    double noiseScale = 1.0;
    double sampleRate = 48000.0;
    float envelope = 0.0f, attackPole = 0.0f, releasePole = 0.0f;
    float switchValue = 0.0f, switchCoefficient = 0.0f;
    float gate = 0.0f;
    bool active = false;
    LinearRamp level;
    std::int32_t levelLength = 0;
};
} // namespace tessivane
