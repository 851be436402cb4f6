#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace tessivane
{
// Note frequencies from an external tuning master, per MIDI channel, with their distance from equal
// temperament. A frequency of 0 marks a note the master leaves out: it never starts.
struct ExternalTuning
{
    bool active = false;
    std::array<std::array<double, 128>, 16> frequencies{};
    std::array<std::array<float, 128>, 16> offsets{}; // semitones from equal temperament

    static double equalTempered (int note) noexcept { return 440.0 * std::exp2 ((note - 69) / 12.0); }

    double frequency (int channel, int note) const noexcept
    {
        return frequencies[(size_t)(channel < 1    ? 1
                                    : channel > 16 ? 16
                                                   : channel) -
                           1][(size_t)(note < 0     ? 0
                                       : note > 127 ? 127
                                                    : note)];
    }
};

// Takes the master's tuning once per block. `master` answers hasMaster(), shouldFilterNote (note,
// channel) and noteFrequency (note, channel) with channels 0 to 15, or -1 for all channels, which is
// how MPE asks (one query copied to every channel). Without a master, or when the graph does not use
// external tuning, the tuning is inactive. Returns whether the tuning was or is active, that is
// whether the notes need publishing.
template <typename Master>
bool refreshExternalTuning (ExternalTuning& tuning, const Master& master, bool graphUsesTuning, bool mpe) noexcept
{
    const bool wasActive = tuning.active;
    if (!graphUsesTuning || !master.hasMaster())
    {
        tuning.active = false;
        return wasActive;
    }

    const auto query = [&master] (int note, int channel)
    {
        const double f = master.shouldFilterNote (note, channel) ? 0.0 : master.noteFrequency (note, channel);
        return std::isfinite (f) && f >= 1e-6 && f <= 1e9 ? f : 0.0;
    };
    const auto store = [&tuning] (int table, int note, double f)
    {
        auto& slot = tuning.frequencies[(size_t)table][(size_t)note];
        if (slot == f)
            return;
        slot = f;
        tuning.offsets[(size_t)table][(size_t)note] =
            f > 0.0 ? (float)(12.0 * std::log2 (f / ExternalTuning::equalTempered (note))) : 0.0f;
    };

    for (int note = 0; note < 128; ++note)
    {
        if (mpe)
        {
            const double f = query (note, -1);
            for (int table = 0; table < 16; ++table)
                store (table, note, f);
        }
        else
            for (int table = 0; table < 16; ++table)
                store (table, note, query (note, table));
    }
    tuning.active = true;
    return true;
}
} // namespace tessivane
