/*
 * Works out which parts of a cached panel must be repainted live, and draws the modulation arcs
 * and live marks that go over its image. addLiveRegions runs while the image is rendered and reads
 * the entry's modulation mask and arc flag, so both must be set before it. The two paint functions
 * run on each draw, after the image, and place themselves by the module's position and face scale.
 */
#include "catalogue/KindPositions.h"
#include "ui/canvasrender/ModuleImageCache.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/LiveDisplayGeometry.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/SyncParameters.h"
#include "model/SocketLookup.h"
#include "ui/facekit/MacroDrawing.h"
#include "ui/faces/FaceLiveRegions.h"

#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;
using ModuleImage = ModuleImageCache::ModuleImage;

namespace
{
// The face's live regions, into the module's image entry.
class EntryRegions final : public FaceRegions
{
public:
    explicit EntryRegions (ModuleImage& imageEntry)
        : entry (imageEntry)
    {
    }
    // Regions from a face take the same path as the others: empty ones are dropped, the rest grown
    // by 3 and rounded outwards.
    void add (Rect area) override { ModuleImageCache::addLiveRegion (entry, area); }

private:
    ModuleImage& entry;
};

// The control an input modulates, moved to the sync division while the kind runs synced.
int modulatedControl (const Module& module, const SocketDefinition& input)
{
    const auto control = input.parameterIndex;
    // A negative index, an input without a control, is also returned here, for the caller to
    // reject.
    if (control != 0)
        return control;
    const auto sync = syncParameterIndex (module.kind);
    return sync >= 0 && module.parameters[(size_t)sync] > 0.5f ? sync + 1 : 0;
}
} // namespace

void addLiveRegions (ModuleImage& entry, const Module& module, const CanvasPaintState& state)
{
    juce::ignoreUnused (state);
    const auto kind = module.kind;
    const auto faceRegions = faceLiveRegionsOf (kind);
    if (faceRegions.still != nullptr && faceRegions.still (module, (std::uint32_t)entry.modulationMask))
        return;
    // A face that shows its display in parts names those areas itself through add, so the whole
    // display is not marked.
    if (!faceRegions.displayInParts)
        ModuleImageCache::addLiveRegion (entry, displayBounds (module));
    if (faceRegions.add != nullptr)
    {
        EntryRegions regions (entry);
        faceRegions.add (module, regions);
    }

    // Unsigned, so that shifting a mask with bit 31 set brings in zeros and the loop's early stop
    // works.
    const auto mask = (unsigned)entry.modulationMask;
    if (mask == 0 || entry.liveArcs || !faceRegions.modulatedControls)
        return;
    const auto& inputs = definitionOf (module).inputs;
    const auto sync = syncParameterIndex (kind);
    // Ends once no higher bit is left: mask 5 handles inputs 0 and 2 and stops at k = 3. The limit
    // of 32 keeps the shift within the mask's width.
    for (int k = 0; k < 32 && k < (int)inputs.size() && (mask >> k) != 0; ++k)
    {
        const auto control = inputs[(size_t)k].parameterIndex;
        if (((mask >> k) & 1u) == 0 || control < 0)
            continue;
        ModuleImageCache::addLiveRegion (entry, controlArea (module, control));
        // While synced, the division's area is added besides that of control 0, not in place of
        // it.
        if (control == 0 && sync >= 0 && module.parameters[(size_t)sync] > 0.5f)
            ModuleImageCache::addLiveRegion (entry, controlArea (module, sync + 1));
    }
}

void paintModulationArcs (juce::Graphics& g, const Module& module, int modulationMask, const CanvasPaintState& state)
{
    const juce::Graphics::ScopedSaveState saved (g);
    // From here on drawing is in the panel's own units, which the dial bounds and the clip test
    // below rely on.
    g.addTransform (juce::AffineTransform::scale (faceScale (module.kind)).translated (module.x, module.y));

    const auto& definition = definitionOf (module);
    const auto& inputs = definition.inputs;
    const auto live = state.live != nullptr ? state.live->facts (module) : LiveModuleFacts{};
    const auto mask = (unsigned)modulationMask;
    for (int k = 0; k <= 31 && k < (int)inputs.size() && (mask >> k) != 0; ++k)
    {
        if (((mask >> k) & 1u) == 0 || inputs[(size_t)k].parameterIndex < 0)
            continue;
        const auto control = modulatedControl (module, inputs[(size_t)k]);
        if (control < 0 || control >= (int)definition.parameters.size())
            continue;
        const auto dial = knobFaceBounds (controlBoundsForKind (module.kind, control, 32, 4, 0));
        if (!g.clipRegionIntersects (dial.getSmallestIntegerContainer()))
            continue;

        const auto& parameter = definition.parameters[(size_t)control];
        const auto set = parameter.valueToProportion (module.parameters[(size_t)control]);
        // Live values are indexed by input, not by control, so two inputs on one control each draw
        // their own arc. Without current live data both ends equal the set value and the arc spans
        // no range.
        const auto modulated =
            state.liveDataCurrent && live.filled ? parameter.valueToProportion (live.modulatedInputs[(size_t)k]) : set;
        drawMacroRangeArc (g, dial.getCentre(), set, modulated);
    }
}

void paintLiveMarks (juce::Graphics& g, const Module& module, const CanvasPaintState& state)
{
    const auto kind = module.kind;
    const auto marks = faceLiveRegionsOf (kind).marks;
    if (marks == nullptr || module.minimized)
        return;
    const auto live = state.live != nullptr ? state.live->facts (module) : LiveModuleFacts{};
    const auto face = faceScale (kind);
    // The cast keeps the first 32 inputs of the 64-bit mask.
    const auto connected = state.patch != nullptr ? (std::uint32_t)connectedInputMask (*state.patch, module.id) : 0u;
    // The panel's transform is handed over with g rather than added to it, so g still draws in
    // canvas units when the marks start.
    marks ({g, module, live, juce::AffineTransform::scale (face).translated (module.x, module.y), face, connected,
            state.liveDataCurrent, state.transportRunning});
}
} // namespace tessivane
