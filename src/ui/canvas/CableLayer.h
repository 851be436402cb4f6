#pragma once

// The cable layer's state between paints: the cable layout and the pictures kept from it (the painted
// cables, the signal flow's runs for the view and its dense-dot layer, each patched socket's lit jack,
// the area of the dragged cable), when the layout last looked at the canvas copy, the pointer as the
// cables see it, the signal flow's clock (on or off, its start and the dots' phase), the halo of
// flashed cables and of a lock toggle, the picker entry of each cable for one paint and the order the
// cables are drawn in, and the counts of cable bodies drawn and flow layers started from the cable
// image. The canvas's cable painters read and advance it; it knows no component.

#include "canvasgeometry/CableLayout.h"
#include "model/Cable.h"
#include "ui/canvas/CableLayerState.h"
#include "ui/canvasrender/OccupiedTiles.h"

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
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

    // The cable paths, the socket links and the patched sockets of the last layout.
    CableLayoutCache& layout() noexcept { return laidOut; }
    const CableLayoutCache& layout() const noexcept { return laidOut; }
    // A layout pass made new paths: the cable image and the flow's runs no longer fit them.
    void dropPictures() noexcept;

    //==============================================================================
    // The cable image: the cables painted once and drawn again until something they show changes

    // The painted cables; an invalid image when none is kept.
    juce::Image& image() noexcept { return cableImage; }
    const juce::Image& image() const noexcept { return cableImage; }
    // What the image was painted for, and the tiles where it holds cables (scanned whenever it is
    // drawn into).
    CableLayerKey& imageKey() noexcept { return cableImageKey; }
    const CableLayerKey& imageKey() const noexcept { return cableImageKey; }
    OccupiedTiles& imageTiles() noexcept { return cableImageTiles; }
    const OccupiedTiles& imageTiles() const noexcept { return cableImageTiles; }
    // The next paint draws the cables afresh.
    void forgetImage() noexcept { cableImage = {}; }

    //==============================================================================
    // The pointer as the cables see it

    // Where the pointer is (component pixels), whether its press came from a finger, and the socket
    // under it or the one a dragged cable would drop on.
    const CablePointer& pointer() const noexcept { return pointerNow; }
    void pointAt (juce::Point<float> position) noexcept { pointerNow.position = position; }
    void pressedByFinger (bool touch) noexcept { pointerNow.touch = touch; }
    void hoverSocket (const std::optional<Endpoint>& socket) noexcept { pointerNow.hoveredSocket = socket; }

    // The component area the dragged cable covered at its last repaint (empty when none).
    juce::Rectangle<int>& draggedCableArea() noexcept { return draggedArea; }
    juce::Rectangle<int> draggedCableArea() const noexcept { return draggedArea; }

    //==============================================================================
    // Socket lights

    // The lit jack of each patched socket of the layout, made to fit the layout's sockets again
    // (every jack drawn anew) after a layout pass or when their number changed.
    std::vector<SocketJackCache>& jacksForLayout();
    std::vector<SocketJackCache>& jacks() noexcept { return jackCaches; }
    const std::vector<SocketJackCache>& jacks() const noexcept { return jackCaches; }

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
    // The view the flow's runs were laid out for, with the dense dots' layer; none until the flow
    // is laid out for a view, and none after a layout pass.
    [[nodiscard]] std::optional<FlowViewKey>& flowView() noexcept { return flowViewNow; }
    const std::optional<FlowViewKey>& flowView() const noexcept { return flowViewNow; }
    // The component pixels the timer repaints for the dots.
    std::vector<juce::Rectangle<int>>& flowRepaints() noexcept { return flowRepaintList; }
    const std::vector<juce::Rectangle<int>>& flowRepaints() const noexcept { return flowRepaintList; }
    // The dot images, by colour and size.
    FlowDotCache& flowDotImages() noexcept { return flowDots; }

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
    CableLayoutCache laidOut;

    juce::Image cableImage;
    CableLayerKey cableImageKey;
    OccupiedTiles cableImageTiles;

    CablePointer pointerNow;
    juce::Rectangle<int> draggedArea;

    std::vector<SocketJackCache> jackCaches;
    std::uint64_t jackGeneration = 0; // the layout generation jackCaches belong to

    std::optional<FlowViewKey> flowViewNow;
    std::vector<juce::Rectangle<int>> flowRepaintList;
    FlowDotCache flowDots;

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
