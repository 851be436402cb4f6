#pragma once

// A module kind or a saved group dragged in from the module browser, while it is over the canvas:
// where the pointer is, the picture of the module under it, the wiring plan a drop would carry out
// (unless Escape put the plan aside until the drag comes in again), and the saved group read for its
// preview. The canvas's drag-and-drop handlers move it; the painters, the insertion badge and the
// hints read it. It knows no component; everything here runs on the message thread.

#include "canvasgeometry/CablePath.h"
#include "catalogue/Kinds.h"
#include "model/CableInsertion.h"
#include "model/Patch.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tessivane
{
// The plan of a module being dragged in from the browser: how it would be patched, and the module.
struct DropPreview
{
    CableInsertionPlan insertions;
    Module module;
    // The instance of every module the plan wires to when it was made: a socket ring is drawn only on
    // the same instance.
    std::vector<std::pair<std::int32_t, std::uint64_t>> wiredModules;
};

// The saved group read for the drag's preview: its patch, and its cables laid out.
struct SavedGroupPreview
{
    Patch patch;
    std::vector<CableGeometry> cables; // one per cable of the patch; empty where an end is missing
    juce::Rectangle<float> bounds;
};

class BrowserDrop
{
public:
    // Something is dragged in: a module kind or a saved group.
    bool active() const noexcept { return kind.has_value() || groupPath.isNotEmpty(); }
    // Where the pointer is, component pixels.
    juce::Point<float> point() const noexcept { return pointer; }

    //==============================================================================
    // A module kind

    const std::optional<Kind>& draggedKind() const noexcept { return kind; }
    // The module's picture under the pointer (its scale follows the zoom).
    const juce::ScaledImage& moduleImage() const noexcept { return image; }
    // The kind is over the canvas at `position`; true when it is another kind than before, whose
    // picture `showModuleImage` then gives.
    bool moveKind (Kind dragged, juce::Point<float> position) noexcept;
    void showModuleImage (juce::ScaledImage picture) { image = std::move (picture); }

    // What a drop would do: the module where it would land, and the cables it would be wired into.
    const std::optional<DropPreview>& preview() const noexcept { return plan; }
    // The preview holds cables to wire into.
    bool hasPlan() const noexcept { return plan.has_value() && !plan->insertions.empty(); }
    void showPreview (DropPreview next) { plan = std::move (next); }
    // Forgets the wiring (the module stays previewed); true when there was some.
    bool clearPlan() noexcept;
    // Escape during the drag: no wiring is planned until the drag comes in again.
    void suppressPlan() noexcept { suppressed = true; }
    void allowPlan() noexcept { suppressed = false; }
    bool planSuppressed() const noexcept { return suppressed; }
    // The insertion badge shows: a plan holds cables and Escape did not put it aside.
    bool badgeShown() const noexcept { return hasPlan() && !suppressed; }
    // The kind left the canvas or was dropped: its picture and its preview go.
    void endKind() noexcept;

    //==============================================================================
    // A saved group

    // The full path of the dragged group's file; empty when no group is dragged.
    const juce::String& savedGroupPath() const noexcept { return groupPath; }
    // The group at `path` is over the canvas at `position`; true when it is another group than
    // before, whose preview is then dropped until it has been read.
    bool moveSavedGroup (const juce::String& path, juce::Point<float> position);
    // The group left the canvas or was dropped: its path and its preview go.
    void endSavedGroup() noexcept;

    const std::optional<SavedGroupPreview>& savedGroup() const noexcept { return group; }
    // The read preview, to lay its cables out again; null when none was read.
    SavedGroupPreview* savedGroupToLayOut() noexcept { return group.has_value() ? &*group : nullptr; }
    void showSavedGroup (SavedGroupPreview read) { group = std::move (read); }
    // A group file is being read for the preview (one read at a time).
    [[nodiscard]] bool reading() const noexcept { return readRunning; }
    void setReading (bool running) noexcept { readRunning = running; }

private:
    juce::Point<float> pointer;

    std::optional<Kind> kind;
    juce::ScaledImage image;
    std::optional<DropPreview> plan;
    bool suppressed = false;

    juce::String groupPath;
    std::optional<SavedGroupPreview> group;
    bool readRunning = false;
};
} // namespace tessivane
