#pragma once

// The cable layer's own state between paints, apart from the pictures it keeps: when the layout last
// looked at the canvas copy, the signal flow's clock (on or off, its start and the dots' phase), the
// halo of flashed cables and of a lock toggle, the picker entry of each cable for one paint and the
// order the cables are drawn in, and the counts of cable bodies drawn and flow layers started from
// the cable image. The canvas's cable painters read and advance it; it knows no component.

#include "model/Cable.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tessivane
{
class CableLayer
{
public:
    // One dot spacing of the signal flow, in milliseconds.
    static constexpr double flowPeriodMs = 1400.0 / 3.0;

    //==============================================================================
    // Layout

    // Whether a layout pass should look at the copy: `force`, another generation of the copy, or
    // another number of modules or cables than the last look. Remembers this look.
    bool layoutDue (std::uint64_t generation, std::size_t modules, std::size_t cables, bool force) noexcept;

    //==============================================================================
    // Signal flow

    bool flowShown() const noexcept { return flowOn; }
    // Switches the flow on or off, its dots starting over at `time` (milliseconds).
    void showFlow (bool on, double time) noexcept;
    // The dots' place between two spacings, 0..1.
    float flowPhase() const noexcept { return phase; }
    double flowStart() const noexcept { return flowStartMs; }
    // Moves the dots to where the clock has them at `time`.
    void advanceFlow (double time) noexcept;

    //==============================================================================
    // The halo

    // The cables glow until `until` (milliseconds): those a suggested connection added, and all of
    // them after the lock was toggled. 0 for none.
    void flashCables (double until) noexcept { cableFlashUntil = until; }
    void flashLock (double until) noexcept { lockFlashUntil = until; }
    double cableFlashEnd() const noexcept { return cableFlashUntil; }
    double lockFlashEnd() const noexcept { return lockFlashUntil; }
    // When the halo ends: the later of the two; 0 for none.
    double flashDeadline() const noexcept { return std::max (cableFlashUntil, lockFlashUntil); }
    // How strong the halo is at `time`, fading over `length` ms to its end: 1 fresh, 0 over.
    float flashStrength (double time, double length) const noexcept;
    // Ends both halos once `time` reached the deadline; true when one ended.
    bool endFlashAt (double time) noexcept;

    //==============================================================================
    // Picker slots and the drawing order of one paint

    // Finds, for each cable, the first picker entry that shows it (entries carry their `cable`; the
    // last entry stands for a new cable); -1 where none does.
    template <typename Entries>
    void assignPickerSlots (const std::vector<Cable>& cables, const Entries& entries)
    {
        slots.assign (cables.size(), -1);
        for (std::size_t entry = 0; entry + 1 < entries.size(); ++entry)
            for (std::size_t index = 0; index < cables.size(); ++index)
                if (slots[index] < 0 && cables[index] == entries[entry].cable)
                {
                    slots[index] = (int)entry;
                    break;
                }
    }
    std::span<const int> pickerSlots() const noexcept { return slots; }
    // The cable the picker entry shows; -1 for none.
    int pickerCableIndex (int entry) const noexcept;
    // The cables in drawing order: every cable, or with `pickerOnly` those the picker shows in its
    // order, then `top` last (with `pickerOnly` only when the picker shows it).
    const std::vector<int>& drawingOrder (int cableCount, int top, bool pickerOnly, int pickerEntries);

    //==============================================================================
    // Counts

    void countCableDrawn() noexcept { ++bodiesDrawn; }
    void countFlowLayerOverCables() noexcept { ++layersOverCables; }
    // Cable bodies drawn since construction, and flow layers that started as a copy of the cable image.
    std::uint64_t cablesDrawn() const noexcept { return bodiesDrawn; }
    std::uint64_t flowLayersOverCables() const noexcept { return layersOverCables; }

private:
    std::uint64_t laidOutGeneration = 0;
    std::size_t laidOutModules = 0, laidOutCables = 0;

    bool flowOn = false;
    double flowStartMs = 0.0;
    float phase = 0.0f;

    double cableFlashUntil = 0.0;
    double lockFlashUntil = 0.0;

    std::vector<int> slots; // per cable: its picker entry, -1 for none
    std::vector<int> order; // kept so that a paint allocates nothing

    std::uint64_t bodiesDrawn = 0;
    std::uint64_t layersOverCables = 0;
};
} // namespace tessivane
