#include "ui/canvasrender/ModuleImageCache.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/PanelGeometry.h"
#include "canvasgeometry/RenderGeometry.h"
#include "catalogue/KindTraits.h"
#include "catalogue/ModuleSize.h"
#include "model/AudioEquivalence.h"
#include "model/DefaultPatches.h"
#include "model/KindRoles.h"
#include "model/ModuleLookup.h"
#include "model/SequenceEdits.h"
#include "model/SocketLookup.h"
#include "ui/canvasrender/PanelBody.h"
#include "ui/displays/DisplayLayers.h"
#include "ui/displays/PanelPixels.h"
#include "ui/faces/FaceLiveRegions.h"
#include "ui/faces/FaceRows.h"

#include <cmath>
#include <cstring>

namespace tessivane
{
using Rect = juce::Rectangle<float>;
using ModuleImage = ModuleImageCache::ModuleImage;

namespace
{
// Panels this much below the budget per image fill their whole image at once at low densities.
constexpr std::int64_t smallInstrumentImageBytes = 131072;
// Separate areas a panel refreshed inside its image keeps pending at the most.
constexpr int mostRefreshParts = 8;

std::int64_t imageBytes (const juce::Image& image) noexcept
{
    return image.isValid() ? 4 * (std::int64_t)image.getWidth() * image.getHeight() : 0;
}

// The modules a gesture or a flash changes from frame to frame: painted directly. A hovered panel is
// cached too, with its hover, once the pointer rests.
bool isInteractionModule (const CanvasPaintState& state, std::int32_t id) noexcept
{
    return id == state.pressedModule || id == state.resetFlashModule || id == state.markedControlModule ||
           (state.hasTarget && id == state.targetModule) || id == state.armedGestureModule;
}

ModuleImageCache::PanelHover hoverOf (const Module& module, const CanvasPaintState& state)
{
    ModuleImageCache::PanelHover hover;
    if (module.id == 0 || state.hoveredModule != module.id)
        return hover;
    hover.hovered = true;
    hover.pointer = localPointer (module, state);
    if (state.hoveredSocket.active && state.hoveredSocket.module == module.id)
        hover.socket = state.hoveredSocket;
    return hover;
}

bool anyLockedParameter (const Module& module)
{
    const auto count = std::min ((int)definitionOf (module).parameters.size(), maxParametersPerModule);
    for (int index = 0; index < count; ++index)
        if (module.locks[(size_t)index])
            return true;
    return false;
}

// The delay and all-pass kinds draw the modulation of their controls as live arcs over an image of
// the unmodulated face, unless badges or padlocks are showing on it.
bool drawsLiveArcs (const Module& module, int mask, const CanvasPaintState& state)
{
    const auto kind = module.kind;
    if (!drawsLiveTimeArcs (kind))
        return false;
    if (state.badgeViewMode != 0)
        return false;
    if ((faceLiveRegionsOf (kind).inputsEndingArcs & (std::uint32_t)mask) != 0)
        return false;
    if (state.reveals != nullptr && state.reveals->hasAnyReveal (module.id))
        return false;
    return !anyLockedParameter (module);
}

// Whether the panel has anything that moves: its live regions are repainted every frame.
bool isAnimated (const Module& module, int mask, bool liveFace, bool liveArcs, const LiveModuleFacts& live,
                 const CanvasPaintState& state)
{
    const auto kind = module.kind;
    const auto face = faceLiveRegionsOf (kind);
    if (face.marks != nullptr)
        return false;
    if (module.minimized || module.bypassed || module.eqSliders || !liveFace)
        return false;
    if (face.stillWithoutInputs && mask == 0)
        return false;
    if (liveArcs && !face.movesUnderArcs)
        return false;

    if (kindTraits (kind).noteSteps)
    {
        if (activeStep (module, live.running, live.step, state.transportRunning, live.flags) >= 0)
            return true;
        return live.filled && (face.animatingInputs & (std::uint32_t)mask) != 0;
    }
    if (!state.liveTick)
        return false;
    return face.animated == nullptr || face.animated (module, (std::uint32_t)mask, live);
}

int litNoteIndex (const Module& module, const LiveModuleFacts& live)
{
    const auto rule = faceLiveRegionsOf (module.kind).litNote;
    if (rule == nullptr || module.minimized || module.bypassed)
        return -1;
    return rule (module, live);
}

bool isFrozen (const Module& module, int mask, const LiveModuleFacts& live)
{
    const auto rule = faceLiveRegionsOf (module.kind).frozen;
    return rule != nullptr && !module.minimized && !module.bypassed && rule (module, (std::uint32_t)mask, live);
}

// Everything that decides how a panel is rendered into its image; a stored entry stays valid while
// all of it matches.
struct RenderKey
{
    int mask = 0;
    bool liveFace = true;
    bool liveArcs = false;
    bool animated = false;
    bool lowScaleFace = false;
    bool mpeOff = false;
    bool frozen = false;
    int noteIndex = -1;
    float scale = 1.0f;
    ModuleImageGeometry geometry;
    ModuleImageCache::PanelHover hover;
};

bool sameShape (const Module& a, const Module& b, const HostPluginFacts* plugins)
{
    return a.instanceToken == b.instanceToken && a.customLabel == b.customLabel &&
           a.padNotesLocked == b.padNotesLocked && a.notesFontSize == b.notesFontSize && a.eqSliders == b.eqSliders &&
           a.minimized == b.minimized && moduleDisplaySize (a, plugins) == moduleDisplaySize (b, plugins) &&
           a.locks == b.locks && a.cc == b.cc && isAudioEquivalent (a, b);
}

// A body copy holds the header band: its title and buttons must read alike for the copy to serve.
bool sameHeader (const Module& a, const Module& b, const CanvasPaintState& state)
{
    return a.padNotesLocked == b.padNotesLocked && a.notesFontSize == b.notesFontSize && a.minimized == b.minimized &&
           a.visualizerGraphOnly == b.visualizerGraphOnly &&
           moduleTitle (a, state.labelStyle, state.plugins) == moduleTitle (b, state.labelStyle, state.plugins);
}

bool isEntryValid (const ModuleImage& entry, const Module& module, const RenderKey& key, const CanvasPaintState& state)
{
    return entry.image.isValid() && entry.animated == key.animated && entry.liveArcs == key.liveArcs &&
           entry.lowScaleFace == key.lowScaleFace && entry.scale == key.scale &&
           std::abs (entry.origin.x - key.geometry.origin.x) * key.scale < 0.001f &&
           std::abs (entry.origin.y - key.geometry.origin.y) * key.scale < 0.001f &&
           entry.sampleRate == state.sampleRate && entry.modulationMask == key.mask &&
           entry.noteIndex == key.noteIndex && entry.mpeOff == key.mpeOff && entry.frozen == key.frozen &&
           entry.hover == key.hover && sameShape (entry.module, module, state.plugins);
}

// What a change of values alone repaints of a panel (module coordinates): each control whose value
// or place changed, in its old and new place, and the display, which may draw the values. Empty where
// the whole panel must be painted again: a choice or whole-number parameter changed (it may change
// what the face shows elsewhere), or one that has no control on the panel.
juce::RectangleList<float> valueChangeAreas (const Module& rendered, const Module& module)
{
    juce::RectangleList<float> areas;
    const auto count = std::min ((int)faceDefinitionForKind (module.kind).parameters.size(), maxParametersPerModule);
    for (int index = 0; index < maxParametersPerModule; ++index)
    {
        const auto changed = !(rendered.parameters[(size_t)index] == module.parameters[(size_t)index]);
        if (changed && index >= count)
            return {};
        if (index >= count)
            continue;
        const auto before = controlArea (rendered, index), after = controlArea (module, index);
        if (changed)
        {
            const auto& parameter = parameterDefinitionForKind (module.kind, index);
            if (parameter.integer || !parameter.choices.isEmpty() || before.isEmpty() || after.isEmpty())
                return {};
        }
        if (changed || before != after)
        {
            areas.add (before);
            areas.add (after);
        }
    }
    if (!areas.isEmpty() && !module.minimized)
        areas.add (displayBounds (module));
    return areas;
}

// Adds an area (module coordinates) to the entry's pending partial refresh.
void addRefreshArea (ModuleImage& entry, Rect area)
{
    const auto grown = area.translated (-1.0f, -1.0f).expanded (1.0f);
    auto& pending = entry.refreshArea;
    pending.add (grown);
    // Areas that overlap in many ways are refreshed over their bounds.
    if (pending.getNumRectangles() > mostRefreshParts)
        pending = juce::RectangleList<float> (pending.getBounds());
}

// An image whose panel differs from the module in values alone keeps serving: the areas that show
// them are painted again into it on this draw (a host's automation of one knob repaints that knob).
bool takeValueChanges (ModuleImage& entry, const Module& module, const RenderKey& key, const CanvasPaintState& state)
{
    const auto areas = valueChangeAreas (entry.module, module);
    if (areas.isEmpty())
        return false;
    auto rendered = std::move (entry.module);
    entry.module = rendered;
    entry.module.parameters = module.parameters;
    if (!isEntryValid (entry, module, key, state))
    {
        entry.module = std::move (rendered);
        return false;
    }
    entry.module = module;
    for (const auto& area : areas)
        addRefreshArea (entry, area);
    return true;
}

// Canvas point c to image pixel (c - o) * s, with o the image's corner on the canvas.
juce::AffineTransform canvasToImage (juce::Point<float> corner, float scale)
{
    return juce::AffineTransform::translation (-corner.x, -corner.y).scaled (scale);
}

// An image-pixel rectangle in module coordinates.
Rect imageToModule (juce::Rectangle<int> pixels, juce::Point<float> corner, float scale, const Module& module)
{
    const auto face = faceScale (module.kind);
    const auto canvas = pixels.toFloat() / scale + corner;
    return Rect (canvas.getX() - module.x, canvas.getY() - module.y, canvas.getWidth(), canvas.getHeight()) / face;
}

juce::Rectangle<int> moduleToImage (Rect area, juce::Point<float> corner, float scale, const Module& module)
{
    const auto face = faceScale (module.kind);
    const auto canvas = (area * face).translated (module.x, module.y);
    return canvas.translated (-corner.x, -corner.y)
        .transformedBy (juce::AffineTransform::scale (scale))
        .getSmallestIntegerContainer();
}

juce::AffineTransform moduleTransform (const Module& module)
{
    return juce::AffineTransform::scale (faceScale (module.kind)).translated (module.x, module.y);
}

// The panel's own coordinates to the pixels of its image.
juce::AffineTransform panelToImage (const Module& module, juce::Point<float> corner, float scale)
{
    return moduleTransform (module).followedBy (canvasToImage (corner, scale));
}

// Copies an area of one image into the same place of another of the same size and format: what
// drawing the source over cleared pixels gives, without blending every pixel.
void copyPixels (juce::Image source, juce::Image& target, juce::Rectangle<int> area)
{
    area = area.getIntersection (source.getBounds()).getIntersection (target.getBounds());
    if (area.isEmpty())
        return;
    const juce::Image::BitmapData from (source, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                        juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData to (target, area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                                juce::Image::BitmapData::writeOnly);
    jassert (from.pixelFormat == to.pixelFormat);
    for (int y = 0; y < area.getHeight(); ++y)
        std::memcpy (to.getLinePointer (y), from.getLinePointer (y),
                     (size_t)area.getWidth() * (size_t)from.pixelStride);
}

// Whether the module's display draws in layers (only a panel refreshed inside its image keeps a
// display's fixed layer in its body copy).
bool hasLayeredDisplay (const Module& module, const CanvasPaintState& state)
{
    return !module.minimized && state.displays != nullptr && (*state.displays)[module.kind].drawsInLayers;
}

// The layer the module's display draws in a paint of its panel over the body copy: only the moving
// parts when the copy holds the fixed ones.
DisplayLayer layerOverBody (const ModuleImage& entry, bool layeredDisplay) noexcept
{
    return layeredDisplay && entry.bodyImage.isValid() ? DisplayLayer::moving : DisplayLayer::whole;
}

void paintDirect (juce::Graphics& g, const Module& module, const CanvasPaintState& state, const PanelPainter& painter)
{
    painter.paintModule (g, module, state, nullptr, nullptr);
    paintLiveMarks (g, module, state);
}

// The body copy of a panel refreshed inside its image: the body, the header and, for a display drawn
// in layers, the display's fixed layer.
void paintBodyCopy (juce::Graphics& body, const Module& module, const CanvasPaintState& state,
                    juce::Point<float> corner, float scale, bool hovered, bool layeredDisplay)
{
    body.addTransform (panelToImage (module, corner, scale));
    paintModuleBody (body, module, panelBodyColour (module), false, hovered, nullptr, state.plugins, state.hooks);
    paintModuleHeader (body, module, state);
    if (layeredDisplay)
    {
        const ScopedDisplayLayer fixed (DisplayLayer::fixed);
        paintModuleDisplayArea (body, module, state, displayBounds (module), localPointer (module, state));
    }
}
} // namespace

std::int64_t ModuleImage::bytes() const noexcept
{
    return imageBytes (image) + imageBytes (bodyImage) + interior.bytes();
}

ModuleImage& ModuleImageCache::moduleImageFor (int moduleId)
{
    return cache[moduleId];
}

void ModuleImageCache::erase (int moduleId)
{
    const auto found = cache.find (moduleId);
    if (found == cache.end())
        return;
    totalBytes -= found->second.bytes();
    cache.erase (found);
}

void ModuleImageCache::eraseIf (const std::function<bool (int, const ModuleImage&)>& drop)
{
    for (auto entry = cache.begin(); entry != cache.end();)
    {
        if (!drop (entry->first, entry->second))
        {
            ++entry;
            continue;
        }
        totalBytes -= entry->second.bytes();
        entry = cache.erase (entry);
    }
}

void ModuleImageCache::clear()
{
    cache.clear();
    totalBytes = 0;
}

void ModuleImageCache::invalidateArea (int moduleId, Rect area)
{
    const auto found = cache.find (moduleId);
    if (found == cache.end() || !found->second.image.isValid() || !found->second.lowScaleFace)
        return;
    addRefreshArea (found->second, area);
}

void ModuleImageCache::refreshBodyDisplay (ModuleImage& entry, const Module& module, const CanvasPaintState& state,
                                           juce::Point<float> corner, float scale)
{
    const auto pixels = moduleToImage (displayBounds (module), corner, scale, module)
                            .expanded (3)
                            .getIntersection (entry.bodyImage.getBounds());
    entry.bodyImage.clear (pixels);
    {
        juce::Graphics body (entry.bodyImage);
        body.reduceClipRegion (pixels);
        paintBodyCopy (body, module, state, corner, scale, entry.hover.hovered, true);
    }
    if (!entry.interior.bodyPixels.isValid())
        return;
    // The RGB copy of the body's inside follows, or the panel's copies of its inside go.
    OpaqueInterior body{entry.interior.bodyPixels, {}, entry.interior.area};
    refreshOpaqueInterior (body, entry.bodyImage, pixels);
    if (!body.pixels.isValid())
        dropOpaqueInterior (module.id);
}

void ModuleImageCache::widenPendingRefreshes (const HostPluginFacts* plugins)
{
    for (auto& [id, entry] : cache)
        if (!entry.refreshArea.isEmpty())
        {
            const auto box = moduleDisplaySize (entry.module, plugins);
            entry.refreshArea = juce::RectangleList<float> (Rect{0.0f, 0.0f, box.width, box.height});
        }
}

void ModuleImageCache::addLiveRegion (ModuleImage& entry, Rect area)
{
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;
    entry.liveRegions.add (area.expanded (3.0f).getSmallestIntegerContainer());
}

juce::Image ModuleImageCache::makeModuleImagePixels (int width, int height, float scale)
{
    if (scale < 1.0f)
        return juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    return juce::Image (juce::Image::ARGB, width, height, true);
}

void ModuleImageCache::dropBytesFor (ModuleImage& entry) noexcept
{
    totalBytes -= entry.bytes();
}

void ModuleImageCache::keepOpaqueInterior (ModuleImage& entry)
{
    // The RGB images only use room the budget has to spare.
    const auto area = findOpaqueArea (entry.image);
    const auto rgbBytes = 3 * (std::int64_t)entry.image.getWidth() * entry.image.getHeight();
    if (area.isEmpty() || totalBytes + rgbBytes > budgetBytes)
        return;
    entry.interior.pixels = copyOpaqueArea (entry.image, area);
    if (!entry.interior.pixels.isValid())
        return;
    entry.interior.area = area;
    if (entry.lowScaleFace && entry.bodyImage.isValid() && totalBytes + 2 * rgbBytes <= budgetBytes)
        entry.interior.bodyPixels = copyOpaqueArea (entry.bodyImage, area);
    totalBytes += entry.interior.bytes();
}

void ModuleImageCache::dropOpaqueInterior (int moduleId)
{
    const auto found = cache.find (moduleId);
    if (found == cache.end())
        return;
    auto& entry = found->second;
    totalBytes -= entry.interior.bytes();
    settleAndClear (entry.interior, entry.image);
}

void ModuleImageCache::dropOpaqueInteriors (int keptModuleId)
{
    for (auto& [id, entry] : cache)
        if (id != keptModuleId)
            dropOpaqueInterior (id);
}

void ModuleImageCache::makeRoom (int keptModuleId, std::int64_t need, float scale, const CanvasPaintState& state)
{
    const auto fits = [this, need] { return totalBytes + need <= budgetBytes; };
    if (fits())
        return;

    // First the separate body images, then images of other densities or of modules off screen, then
    // anything but this module, highest id first.
    for (auto& [id, entry] : cache)
    {
        if (fits())
            return;
        if (id == keptModuleId || !entry.bodyImage.isValid())
            continue;
        totalBytes -= imageBytes (entry.bodyImage);
        entry.bodyImage = {};
    }

    const juce::Rectangle<float> component (0.0f, 0.0f, (float)state.width, (float)state.height);
    for (auto it = cache.begin(); it != cache.end() && !fits();)
    {
        const auto onScreen =
            state.patch != nullptr &&
            moduleScreenBounds (*state.patch, it->first, state.view, state.plugins).intersects (component);
        if (it->first == keptModuleId || (it->second.scale == scale && onScreen))
        {
            ++it;
            continue;
        }
        totalBytes -= it->second.bytes();
        it = cache.erase (it);
    }

    while (!fits())
    {
        auto victim = cache.end();
        for (auto it = cache.rbegin(); it != cache.rend(); ++it)
            if (it->first != keptModuleId)
            {
                victim = std::next (it).base();
                break;
            }
        if (victim == cache.end())
            return;
        totalBytes -= victim->second.bytes();
        cache.erase (victim);
    }
}

void ModuleImageCache::drawModule (juce::Graphics& g, const Module& module, const CanvasPaintState& state,
                                   const PanelPainter& painter)
{
    const auto zoom = state.view.zoom;
    const auto size = moduleDisplaySize (module, state.plugins);
    const auto face = faceScale (module.kind);
    const Rect reach{module.x - 3.0f / zoom, module.y - 3.0f / zoom, size.width * face + 4.0f + 6.0f / zoom,
                     size.height * face + 6.0f + 6.0f / zoom};
    if (!g.clipRegionIntersects (reach.getSmallestIntegerContainer()))
        return;

    const auto kind = module.kind;
    if (facePanelOf (kind).paintedDirectly || isInteractionModule (state, module.id) || state.isSelected (module.id) ||
        (state.hooks != nullptr && state.hooks->paintsDirectly (module)))
        return paintDirect (g, module, state, painter);

    const auto live = state.live != nullptr ? state.live->facts (module) : LiveModuleFacts{};
    RenderKey key;
    // The modulation of the first 32 inputs shapes the image.
    key.mask = state.patch != nullptr ? (int)(std::uint32_t)connectedInputMask (*state.patch, module.id) : 0;
    key.liveFace = !(kindTraits (kind).motionDisplay && !module.minimized) || module.bypassed;
    key.liveArcs = drawsLiveArcs (module, key.mask, state);
    key.animated = isAnimated (module, key.mask, key.liveFace, key.liveArcs, live, state);
    key.noteIndex = litNoteIndex (module, live);
    key.frozen = isFrozen (module, key.mask, live);
    key.mpeOff = state.hooks != nullptr && state.hooks->isMpeOffFor (module);
    const auto rawScale = g.getInternalContext().getPhysicalPixelScaleFactor();
    key.lowScaleFace =
        key.animated && !key.liveArcs && (rawScale < 1.0f || (rawScale <= 2.0f && isTestEquipmentKind (kind)));
    key.scale = std::min (rawScale, 4.0f);
    key.geometry = moduleImageGeometry ({module.x, module.y}, size, face, key.scale, state.view);
    const auto need = key.geometry.bytes();
    if (need > budgetBytes)
        return paintDirect (g, module, state, painter);
    const auto layeredDisplay = key.lowScaleFace && hasLayeredDisplay (module, state);

    key.hover = hoverOf (module, state);
    // A pointer moving over the panel changes it at every event: it is painted directly until the
    // pointer rests (two paints with the same hover), then cached with its hover.
    if (key.hover.hovered)
    {
        const auto found = cache.find (module.id);
        if (found == cache.end() || !isEntryValid (found->second, module, key, state))
        {
            const auto resting = hoverSeenModule == module.id && hoverSeen == key.hover;
            hoverSeenModule = module.id;
            hoverSeen = key.hover;
            if (!resting)
                return paintDirect (g, module, state, painter);
        }
    }

    auto& entry = moduleImageFor (module.id);
    auto valid = isEntryValid (entry, module, key, state);
    const auto corner = juce::Point<float> (module.x, module.y) + key.geometry.origin;
    const juce::Rectangle<int> whole (0, 0, key.geometry.width, key.geometry.height);
    if (!valid && entry.image.isValid())
    {
        valid = takeValueChanges (entry, module, key, state);
        // A display drawn in layers keeps its fixed layer, which the values may shape, in the body copy.
        if (valid && layeredDisplay && entry.bodyImage.isValid() && entry.bodyImage.getBounds() == whole)
            refreshBodyDisplay (entry, module, state, corner, key.scale);
    }
    // The image pixels the clip reaches (rounded outwards), and with a margin the area a partial render
    // must hold. The clip is taken over the panel alone: the bounds of a frame's region spread across
    // the window would make the whole panel the part to draw, cut row by row against every rectangle.
    const auto panelClip = reach.getSmallestIntegerContainer();
    const auto clipOverPanel = [&g, panelClip]
    {
        const juce::Graphics::ScopedSaveState overPanel (g);
        g.reduceClipRegion (panelClip);
        return g.getClipBounds();
    }();
    const auto reached = clipOverPanel.toFloat()
                             .translated (-corner.x, -corner.y)
                             .transformedBy (juce::AffineTransform::scale (key.scale))
                             .getSmallestIntegerContainer();
    const auto visible = reached.expanded (4).getIntersection (whole);

    if (valid && entry.renderedArea.contains (visible))
    {
        if (!entry.refreshArea.isEmpty())
        {
            // Each area apart is refreshed on its own: one over their union would repaint everything
            // between a display and a modulated control far below it.
            for (const auto& area : entry.refreshArea)
            {
                const auto pixels =
                    moduleToImage (area, corner, key.scale, module).expanded (3).getIntersection (whole);
                if (pixels.isEmpty())
                    continue;
                const auto dirty =
                    imageToModule (pixels, corner, key.scale, module).expanded (2.0f).getSmallestIntegerContainer();
                const auto refresh = [&] (juce::Image& target, juce::Rectangle<int> part)
                {
                    juce::Graphics image (target);
                    image.reduceClipRegion (part);
                    image.addTransform (canvasToImage (corner, key.scale));
                    const ScopedDisplayLayer moving (layerOverBody (entry, layeredDisplay));
                    const ScopedPanelPixels grid (panelToImage (module, corner, key.scale));
                    painter.paintModule (image, module, state, nullptr, &dirty,
                                         {.skipBody = entry.bodyImage.isValid(),
                                          .showModulation = !key.liveArcs,
                                          .drawOverlays = key.liveFace});
                };
                if (entry.interior.refreshesInside())
                {
                    // The inside is painted into the RGB image alone, from the body's inside; only what
                    // lies outside it is painted into the panel image.
                    const auto inside = pixels.getIntersection (entry.interior.area);
                    if (!inside.isEmpty())
                    {
                        restoreBodyInside (entry.interior, inside);
                        refresh (entry.interior.pixels, inside);
                        entry.interior.imageBehind = true;
                    }
                    juce::RectangleList<int> outside (pixels);
                    outside.subtract (inside);
                    for (const auto& part : outside)
                    {
                        copyPixels (entry.bodyImage, entry.image, part);
                        refresh (entry.image, part);
                    }
                }
                else
                {
                    if (entry.bodyImage.isValid())
                        copyPixels (entry.bodyImage, entry.image, pixels);
                    else
                        entry.image.clear (pixels);
                    refresh (entry.image, pixels);
                    totalBytes -= entry.interior.bytes();
                    refreshOpaqueInterior (entry.interior, entry.image, pixels);
                    totalBytes += entry.interior.bytes();
                }
            }
            entry.refreshArea.clear();
        }
    }
    else
    {
        dropBytesFor (entry);
        // The copies of opaque insides only live in room to spare: near the budget they go before any
        // image or body is weighed.
        if (totalBytes + 2 * need > budgetBytes)
            dropOpaqueInteriors (module.id);
        makeRoom (module.id, need, key.scale, state);

        const auto instrumentBody = isTestEquipmentKind (kind) && !module.minimized;
        // A panel refreshed inside its image every frame starts each refresh from a copy of its body:
        // painting the body's rounded, shaded shapes again cost more than the rest of the refresh.
        const auto keepsBody = instrumentBody || key.lowScaleFace;
        const auto bodyReusable = keepsBody && entry.bodyImage.isValid() && entry.module.kind == kind &&
                                  entry.module.bypassed == module.bypassed && entry.scale == key.scale &&
                                  moduleDisplaySize (entry.module, state.plugins) == size &&
                                  std::abs (entry.origin.x - key.geometry.origin.x) * key.scale < 0.001f &&
                                  std::abs (entry.origin.y - key.geometry.origin.y) * key.scale < 0.001f &&
                                  entry.bodyImage.getBounds() == whole && entry.hover == key.hover &&
                                  sameHeader (entry.module, module, state) &&
                                  // A display's fixed layer in the body follows the module's settings.
                                  (!layeredDisplay || (sameShape (entry.module, module, state.plugins) &&
                                                       entry.sampleRate == state.sampleRate));
        if (!bodyReusable)
        {
            entry.bodyImage = {};
            if (keepsBody && totalBytes + 2 * need <= budgetBytes)
            {
                entry.bodyImage = makeModuleImagePixels (whole.getWidth(), whole.getHeight(), key.scale);
                juce::Graphics body (entry.bodyImage);
                paintBodyCopy (body, module, state, corner, key.scale, key.hover.hovered, layeredDisplay);
            }
        }

        entry.interior = {};
        entry.image = entry.bodyImage.isValid()
                          ? entry.bodyImage.createCopy()
                          : makeModuleImagePixels (whole.getWidth(), whole.getHeight(), key.scale);
        entry.module = module;
        entry.scale = key.scale;
        entry.origin = key.geometry.origin;
        entry.sampleRate = state.sampleRate;
        entry.modulationMask = key.mask;
        entry.noteIndex = key.noteIndex;
        entry.frozen = key.frozen;
        entry.mpeOff = key.mpeOff;
        entry.animated = key.animated;
        entry.liveArcs = key.liveArcs;
        entry.lowScaleFace = key.lowScaleFace;
        entry.hover = key.hover;
        entry.refreshArea = {};
        totalBytes += entry.bytes();

        const auto wholeFace =
            valid || key.lowScaleFace ||
            (key.scale < 1.0f && instrumentBody && imageBytes (entry.image) <= smallInstrumentImageBytes);
        entry.renderedArea = wholeFace ? whole : visible;

        entry.liveRegions.clear();
        if (!key.lowScaleFace && key.animated)
            addLiveRegions (entry, module, state);

        juce::Graphics image (entry.image);
        const auto partial = entry.renderedArea != whole;
        if (partial)
            image.reduceClipRegion (entry.renderedArea.expanded (4));
        image.addTransform (canvasToImage (corner, key.scale));
        const auto dirty = imageToModule (entry.renderedArea, corner, key.scale, module).getSmallestIntegerContainer();
        const ScopedDisplayLayer moving (layerOverBody (entry, layeredDisplay));
        const ScopedPanelPixels grid (panelToImage (module, corner, key.scale));
        painter.paintModule (
            image, module, state, nullptr, partial ? &dirty : nullptr,
            {.skipBody = entry.bodyImage.isValid(), .showModulation = !key.liveArcs, .drawOverlays = key.liveFace});
        keepOpaqueInterior (entry);
    }

    if (!g.isClipEmpty())
    {
        const juce::Graphics::ScopedSaveState saved (g);
        g.reduceClipRegion (panelClip);
        // The image sits on device pixels already: a plain blit unless it is scaled up above density 4.
        // The framework builds an edge table over the whole image it draws and then cuts the clip out of
        // it, line by line: only the part of the image the clip reaches is drawn (so little is left to
        // cut), its pixels landing where the whole image puts them, and its opaque inside is copied
        // rather than blended.
        if (rawScale <= 4.0f)
        {
            g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
            drawImageWithOpaqueInterior (g, entry.image, entry.interior, reached, corner, key.scale);
        }
        else
            g.drawImageTransformed (entry.image, juce::AffineTransform (1.0f / key.scale, 0.0f, corner.x, 0.0f,
                                                                        1.0f / key.scale, corner.y));
    }
    if (entry.animated && !entry.lowScaleFace)
        painter.paintModule (g, module, state, &entry.liveRegions, nullptr, {.showModulation = !entry.liveArcs});
    if (!key.liveFace && state.hooks != nullptr)
    {
        const auto display = displayBounds (module);
        const juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (moduleTransform (module));
        if (g.clipRegionIntersects (display.getSmallestIntegerContainer()))
            state.hooks->paintMotionFace (g, module, state, display, true);
    }
    if (entry.liveArcs && entry.modulationMask != 0 && !module.minimized && !module.bypassed)
        paintModulationArcs (g, module, entry.modulationMask, state);
    paintLiveMarks (g, module, state);
}

juce::ScaledImage ModuleImageCache::renderModuleImage (Kind kind, const CanvasPaintState& state,
                                                       const PanelPainter& painter)
{
    const auto module = makeCatalogueModule (-1, kind, 0.0f, 0.0f);
    const auto [width, height] = moduleSize (kind);
    const auto face = faceScale (kind);
    juce::Image image (juce::Image::ARGB, juce::roundToInt (((float)width * face + 4.0f) * 2.0f),
                       juce::roundToInt (((float)height * face + 6.0f) * 2.0f), true);
    {
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (2.0f));
        auto preview = state;
        preview.selection = nullptr;
        preview.hoveredModule = 0;
        painter.paintModule (g, module, preview, nullptr, nullptr);
    }
    image.multiplyAllAlphas (0.65f);
    return juce::ScaledImage (image, 2.0 / state.view.zoom);
}

std::uint64_t connectedInputMask (const Patch& patch, std::int32_t moduleId) noexcept
{
    std::uint64_t mask = 0;
    for (const auto& cable : patch.cables)
        if (cable.to.module == moduleId && cable.to.port >= 0 && cable.to.port < 64)
            mask |= std::uint64_t{1} << cable.to.port;
    return mask;
}
} // namespace tessivane
