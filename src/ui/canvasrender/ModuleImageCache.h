#pragma once

#include "ui/canvasrender/CanvasPaintState.h"
#include "ui/canvasrender/ModulePanelPainter.h"
#include "ui/canvasrender/OpaqueInterior.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>
#include <map>

namespace tessivane
{
// Module panels painted once into images at the device-pixel density of the view, and blitted on
// later repaints with only their live regions (displays, step lights, modulated controls) painted on
// top. A change of continuous values alone (a knob, host automation) is painted into the image where
// it shows: the controls and the display. Panels that change under the pointer or cannot be cached are
// painted directly. The images together hold at most 32 MiB; a panel over that alone is always painted
// directly.
class ModuleImageCache
{
public:
    static constexpr std::int64_t budgetBytes = 33554432;

    // What the pointer resting on a panel changes in its picture: its local position (the hovered
    // control and buttons follow from it) and the hovered socket on the panel.
    struct PanelHover
    {
        bool hovered = false;
        juce::Point<float> pointer;
        HoveredSocket socket;

        bool operator== (const PanelHover& other) const noexcept
        {
            return hovered == other.hovered && pointer == other.pointer && socket.active == other.socket.active &&
                   socket.module == other.socket.module && socket.index == other.socket.index &&
                   socket.output == other.socket.output;
        }
    };

    // One cached panel.
    struct ModuleImage
    {
        juce::Image image;                    // ARGB; null when nothing is cached
        juce::Image bodyImage;                // the body alone (with a layered display's fixed layer), kept for reuse
        OpaqueInterior interior;              // the image's opaque inside, copied instead of blended
        Module module;                        // the module as it was rendered
        juce::RectangleList<int> liveRegions; // module coordinates, repainted on every frame
        juce::Rectangle<int> renderedArea;    // image pixels that hold valid pixels
        // Module coordinates waiting for a partial refresh, in areas apart.
        juce::RectangleList<float> refreshArea;
        bool lowScaleFace = false;
        bool animated = false;
        bool liveArcs = false;
        bool mpeOff = false;
        bool frozen = false;
        int modulationMask = 0;
        int noteIndex = -1;
        float scale = 0.0f;
        double sampleRate = 0.0;
        juce::Point<float> origin; // the image's top-left relative to the module position, canvas units
        PanelHover hover;          // the hover the image shows

        std::int64_t bytes() const noexcept;
    };

    // Draws one module in canvas space (the caller has added the view transform).
    void drawModule (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                     const PanelPainter& painter);

    // The translucent image of a fresh module of the kind at twice its size, shown while it is dragged
    // in; its scale makes it appear at the module's on-screen size at `zoom`.
    static juce::ScaledImage renderModuleImage (Kind kind, const CanvasPaintState& state, const PanelPainter& painter);

    std::int64_t cachedBytes() const noexcept { return totalBytes; }
    const std::map<int, ModuleImage>& entries() const noexcept { return cache; }

    // The entry of a module id, made empty when there is none.
    ModuleImage& moduleImageFor (int moduleId);
    // Forgets a module's entry (a module that left the patch).
    void erase (int moduleId);
    // Forgets every entry the predicate picks (module id, entry).
    void eraseIf (const std::function<bool (int, const ModuleImage&)>& drop);
    // Forgets everything.
    void clear();
    // Forgets the RGB copy of a module's opaque inside, giving its image the inside back first.
    void dropOpaqueInterior (int moduleId);
    // An area of a module (module coordinates) that changed while its image holds the whole face
    // (rendered at a low density): it is repainted into the image on the next draw.
    void invalidateArea (int moduleId, juce::Rectangle<float> area);
    // Widens every pending partial refresh to the whole panel.
    void widenPendingRefreshes (const HostPluginFacts* plugins);

    // Adds a live region grown by 3 and widened to whole units; empty rectangles are ignored.
    static void addLiveRegion (ModuleImage& entry, juce::Rectangle<float> area);
    // A cleared ARGB image; in software memory below density 1.
    static juce::Image makeModuleImagePixels (int width, int height, float scale);

private:
    void dropBytesFor (ModuleImage& entry) noexcept;
    // Paints the display's area of the body copy again (a change of values took by the image).
    void refreshBodyDisplay (ModuleImage& entry, const Module& module, const CanvasPaintState& state,
                             juce::Point<float> corner, float scale);
    void keepOpaqueInterior (ModuleImage& entry);
    void dropOpaqueInteriors (int keptModuleId);
    void makeRoom (int keptModuleId, std::int64_t need, float scale, const CanvasPaintState& state);

    std::map<int, ModuleImage> cache;
    std::int64_t totalBytes = 0;
    // The hovered panel of the last direct paint and its hover: a pointer still there has come to rest.
    std::int32_t hoverSeenModule = 0;
    PanelHover hoverSeen;
};

// The inputs (first 64) of a module that a cable of the patch ends at, one bit per input.
std::uint64_t connectedInputMask (const Patch& patch, std::int32_t moduleId) noexcept;

// Fills `entry.liveRegions` for a module: the display and the moving parts of its kind, and the
// controls its patched inputs modulate (unless those show as arcs).
void addLiveRegions (ModuleImageCache::ModuleImage& entry, const Module& module, const CanvasPaintState& state);

// The modulation arcs of the kinds that show modulation as arcs on top of their cached image.
void paintModulationArcs (juce::Graphics& g, const Module& module, int modulationMask, const CanvasPaintState& state);

// The cv shaper's live position marker and the pattern builder's playing column.
void paintLiveMarks (juce::Graphics& g, const Module& module, const CanvasPaintState& state);
} // namespace tessivane
