/*
 * Works out which parts of a module's image change with live data, and draws the moving marks that
 * go over it. addLiveRegions reads the modulation mask and arc flag already stored in the image
 * entry, then adds rectangles for the display, the kind's own moving parts and the modulated
 * controls. paintModulationArcs and paintLiveMarks draw on the canvas, using the same face scale
 * and module position to get there from face coordinates. Both cope with a missing live source by
 * using a default record.
 */
#include "canvas/render/ModuleImageCache.h"
#include "displays/CanvasDrawnFaces.h"
#include "displays/InstrumentFaces.h"
#include "catalogue/KindPositions.h"
#include "catalogue/Kinds.h"

#include "canvas/geometry/ControlFaceGeometry.h"
#include "canvas/geometry/ControlLayout.h"
#include "canvas/geometry/LiveDisplayGeometry.h"
#include "canvas/geometry/PanelGeometry.h"
#include "catalogue/SyncParameters.h"
#include "facekit/MacroDrawing.h"
#include "faces/sequencing/SequencingControls.h"
#include "model/SocketLookup.h"
#include "wavetables/FactoryWavetables.h"
#include "wavetables/Wavetable.h"

#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;
using ModuleImage = ModuleImageCache::ModuleImage;

namespace
{
// The wavetable oscillator's display follows its table only when the table is long enough to scan.
constexpr std::size_t scannedTableSamples = 4096;

juce::Point<float> topLeft (Rect r)
{
    return r.getPosition();
}

juce::Point<float> sizeOf (Rect r)
{
    return {r.getWidth(), r.getHeight()};
}

// An imported table takes precedence, and the built-in one is consulted only when none was
// imported. An imported table of 2048 samples therefore gives false, however long the built-in one
// is. Exactly 4096 samples is enough.
bool hasTableToScan (const Module& module)
{
    const auto& table =
        module.importedWavetable != nullptr ? module.importedWavetable : factoryWavetable (module.builtInWavetable);
    return table != nullptr && table->samples.size() >= scannedTableSamples;
}

// The kinds whose display rectangle is not live as a whole: only the parts their rows name move.
bool displayMovesInParts (Kind kind)
{
    // Kinds whose displays move only in the parts their live regions name, not as a whole.
    switch (kind)
    {
        // A kind listed here gets no region for its display as a whole, so it needs a case in
        // addKindRegions. Without one, nothing in its display would be marked as live.
        case kinds::tapeEcho:
        case kinds::trioGenerator203:
        case kinds::filter3550:
        case kinds::vuraradiz:
        case kinds::wavetableOscillator:
        case kinds::wavetableFilter:
        case kinds::cassette:
            return true;
        default:
            return false;
    }
}

void addKindRegions (ModuleImage& entry, const Module& module)
{
    const auto add = [&entry] (Rect area) { ModuleImageCache::addLiveRegion (entry, area); };
    const auto display = displayBounds (module);
    // Each case adds one kind's own live regions (steps, lamps, readouts) outside its display.
    switch (module.kind)
    {
        case kinds::tapeEcho:
            // The two dial centres lie at equal distances from x = 156. Each dial is added
            // separately, which keeps the space between them out of the live regions.
            for (const auto centre : {juce::Point<float> (78.0f, 76.0f), juce::Point<float> (234.0f, 76.0f)})
                add (layoutDialFace312x186 (topLeft (display), sizeOf (display), centre));
            break;
        case kinds::stepSequencer:
            // All 32 cells are added whatever the current length, since paintStepGrid also draws
            // the cells past the end and can highlight any of them.
            for (int step = 0; step < 32; ++step)
                add (stepSequencerCell (step));
            break;
        case kinds::euclideanSequencer:
            add (euclideanRingArea());
            break;
        case kinds::samplePlayer:
            add (samplePlayButtonBounds());
            break;
        case kinds::trioGenerator203:
            add (controlArea (module, 0));
            break;
        case kinds::analyzer2107:
            add (controlArea (module, 0));
            add (analyzerOverloadArea);
            break;
        case kinds::filter3550:
            add (controlArea (module, 0));
            add (controlArea (module, 1));
            break;
        case kinds::sineRandom1024:
        case kinds::lockIn124a:
            add (controlArea (module, 0));
            break;
        case kinds::waveAnalyzer3581a:
            add (waveAnalyzerSweepArea);
            break;
        case kinds::vuraradiz:
            // Each of the four lanes adds two regions: a box 116 wide, repeated every 122 units,
            // and one rectangle around its 16 pins. Pins start at control 6 with 16 to a lane, so
            // pin 3 of lane 2 is control 6 + 32 + 3 = 41. The margin of 2 units at the sides and 5
            // above and below takes in what is drawn just outside the pin cells.
            for (int lane = 0; lane < 4; ++lane)
            {
                add ({288.0f + 122.0f * (float)lane, 110.0f, 116.0f, 52.0f});
                Rect pins;
                for (int pin = 0; pin < 16; ++pin)
                {
                    const auto cell = controlBounds (module, 6 + 16 * lane + pin);
                    pins = pins.isEmpty() ? cell : pins.getUnion (cell);
                }
                add ({pins.getX() - 2.0f, pins.getY() - 5.0f, pins.getWidth() + 4.0f, pins.getHeight() + 10.0f});
            }
            break;
        case kinds::wavetableOscillator:
            // Reached only when addLiveRegions has found the position input modulated and a table
            // long enough to scan.
            add ({24.0f, 91.0f, 400.0f, 189.0f});
            break;
        case kinds::pitchShifter:
            add (controlLabelBounds (kinds::pitchShifter, 4));
            break;
        case kinds::wavetableFilter:
            add ({24.0f, 91.0f, 400.0f, 171.0f});
            break;
        case kinds::cassette:
        {
            const auto face =
                display.withTrimmedLeft (12.0f).withTrimmedRight (12.0f).withTrimmedTop (7.0f).withTrimmedBottom (7.0f);
            const auto tape = module.parameters[positions::cassette::parameter::tape];
            // NaN and infinity pick variant 0, and other values are rounded and held within 0 to
            // 2, so 1.6 gives 2 and 7 also gives 2. The finite test has to come first because
            // rounding NaN to an int has no defined result.
            const auto variant = std::isfinite (tape) ? juce::jlimit (0, 2, juce::roundToInt (tape)) : 0;
            add (fitFace240x151 (variant, topLeft (face), sizeOf (face)));
            Rect spools[2];
            // Fills in both spool rectangles. It gets the same variant and face area as the call
            // above, so the spools line up with the fitted face.
            layoutFace240x151 (spools, variant, topLeft (face), sizeOf (face));
            add (spools[0]);
            add (spools[1]);
            break;
        }
        default:
            break;
    }
}

// The control an input modulates, moved to the sync division while the kind runs synced.
int modulatedControl (const Module& module, const SocketDefinition& input)
{
    // Only control 0 can be redirected. If the sync switch is parameter 5 and on, the result is 6,
    // as the division is taken to follow its switch directly. A kind without a sync switch keeps
    // control 0, and a negative index is passed back for the caller to reject.
    const auto control = input.parameterIndex;
    if (control != 0)
        return control;
    const auto sync = syncParameterIndex (module.kind);
    return sync >= 0 && module.parameters[(size_t)sync] > 0.5f ? sync + 1 : 0;
}
} // namespace

// Adds the regions in three steps: the whole display unless it moves in parts, then the kind's own
// parts, then the modulated controls. The entry's modulation mask must be set beforehand, because
// it decides both the early return for the wavetable oscillator and the last step.
void addLiveRegions (ModuleImage& entry, const Module& module, const CanvasPaintState& state)
{
    juce::ignoreUnused (state);
    const auto kind = module.kind;
    // The wavetable oscillator's face stands still unless its position input scans a long table.
    if (kind == kinds::wavetableOscillator && ((entry.modulationMask & 0b10) == 0 || !hasTableToScan (module)))
        return;
    if (!displayMovesInParts (kind))
        ModuleImageCache::addLiveRegion (entry, displayBounds (module));
    addKindRegions (entry, module);

    // The mask is made unsigned so that shifting right brings in zeros, even when bit 31 is set.
    // The loop can then stop once no bits are left: mask 0b1010 handles inputs 1 and 3 and ends at
    // k = 4.
    const auto mask = (unsigned)entry.modulationMask;
    // The Hall Reverb adds no live regions for its modulated controls.
    if (mask == 0 || entry.liveArcs || kind == kinds::hallReverb)
        return;
    const auto& inputs = definitionOf (module).inputs;
    const auto sync = syncParameterIndex (kind);
    for (int k = 0; k < 32 && k < (int)inputs.size() && (mask >> k) != 0; ++k)
    {
        const auto control = inputs[(size_t)k].parameterIndex;
        if (((mask >> k) & 1u) == 0 || control < 0)
            continue;
        ModuleImageCache::addLiveRegion (entry, controlArea (module, control));
        // A synced kind gets both areas, control 0 and the division after the sync switch.
        // paintModulationArcs draws its arc on the division in that case.
        if (control == 0 && sync >= 0 && module.parameters[(size_t)sync] > 0.5f)
            ModuleImageCache::addLiveRegion (entry, controlArea (module, sync + 1));
    }
}

void paintModulationArcs (juce::Graphics& g, const Module& module, int modulationMask, const CanvasPaintState& state)
{
    // Restores the caller's transform on return. In between, face coordinates are scaled and then
    // moved to the module: at scale 0.5 and position (100, 40), the face point (20, 10) lands on
    // (110, 45). Swapping the two would scale the position as well.
    const juce::Graphics::ScopedSaveState saved (g);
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
        // Live values are indexed by input, while the parameter and its set value are indexed by
        // control. Without current live data both ends of the arc are the set value, so no
        // modulation is shown.
        const auto modulated =
            state.liveDataCurrent && live.filled ? parameter.valueToProportion (live.modulatedInputs[(size_t)k]) : set;
        drawMacroRangeArc (g, dial.getCentre(), set, modulated);
    }
}

void paintLiveMarks (juce::Graphics& g, const Module& module, const CanvasPaintState& state)
{
    const auto kind = module.kind;
    // The CV Shaper's live dot and the Pattern's playing step are marked over the cached face.
    if (kind != kinds::cvShaper && kind != kinds::pattern)
        return;
    if (module.minimized)
        return;
    const auto live = state.live != nullptr ? state.live->facts (module) : LiveModuleFacts{};
    const auto colour = juce::Colour (definitionOf (module).colour);
    const auto face = faceScale (kind);
    // Unlike paintModulationArcs, this function leaves the graphics context alone and transforms
    // each rectangle instead. Clip tests and drawing below are therefore in canvas coordinates,
    // and line widths and corner radii must be scaled by hand.
    const auto toCanvas = juce::AffineTransform::scale (face).translated (module.x, module.y);

    if (kind == kinds::cvShaper)
    {
        // The dot needs a connection on the first input (bit 0), current live data, a filled
        // record and a module that isn't bypassed. If one of these is missing, no dot is drawn.
        const auto patched = state.patch != nullptr && (connectedInputMask (*state.patch, module.id) & 1) != 0;
        if (module.bypassed || !state.liveDataCurrent || !patched || !live.filled)
            return;
        const auto corner =
            cvShaperMarkerBounds (module.parameters[positions::cv_shaper::parameter::range],
                                  {module.shaperWidth, module.shaperHeight}, live.shaperInput.y, live.shaperInput.x);
        // The helper supplies only the corner, and the 16 unit size is added here before scaling.
        // The white core is 0.375 of the marker, so 6 of its 16 units, inside a fainter halo in
        // the module colour.
        const auto marker = Rect (corner.x, corner.y, 16.0f, 16.0f).transformedBy (toCanvas);
        if (!g.clipRegionIntersects (marker.getSmallestIntegerContainer()))
            return;
        g.setColour (colour.withAlpha ((juce::uint8)0x4c));
        g.fillEllipse (marker);
        g.setColour (juce::Colours::white);
        g.fillEllipse (marker.withSizeKeepingCentre (marker.getWidth() * 0.375f, marker.getHeight() * 0.375f));
        return;
    }

    const auto step = activeStep (module, live.running, live.step, state.transportRunning, live.flags);
    // Only steps 0 to 15 have a column to mark. A negative step means nothing is running.
    if (step < 0 || step > 15)
        return;
    const auto column = patternStepColumn (step).transformedBy (toCanvas);
    if (!g.clipRegionIntersects (column.getSmallestIntegerContainer()))
        return;
    g.setColour (colour.withAlpha ((juce::uint8)0x24));
    g.fillRoundedRectangle (column, 3.0f * face);
    g.setColour (colour.withAlpha ((juce::uint8)0xd1));
    // The outline is as thick as the face scale, and pulling the column in by half of that keeps
    // the whole stroke inside the filled area.
    g.drawRoundedRectangle (column.reduced (face / 2.0f), 3.0f * face, face);
}
} // namespace tessivane
