/*
 * Turns a press inside a filter's response display into a drag that edits two values at once. The
 * press function checks the bounds and creates the gesture, whose constructor takes the starting
 * values from the module and opens the undo step before any drag writes. Each drag adds the
 * pointer's movement to normalised values kept in the gesture and writes the plain values to the
 * document. Whether the horizontal value goes to the cutoff or to a formant is settled at the
 * press and holds for the whole gesture.
 */
#include "ui/faces/filters/FilterResponseGesture.h"

#include "canvasgeometry/ControlLayout.h"
#include "catalogue/KindPositions.h"
#include "model/PatchDocument.h"
#include "model/SocketLookup.h"
#include "ui/displays/DisplayPainters.h"
#include "ui/faces/filters/FilterDisplays.h"

namespace tessivane
{
namespace
{
namespace response = positions::filter_response;
constexpr float fineFactor = 0.1f;
} // namespace

FacePressResult pressFilterResponse (const FacePress& press)
{
    if (!displayBoundsForKind (press.module.kind, 2, 4).contains (press.local))
        return FacePressResult::notTaken();
    return FacePressResult::start (std::make_unique<FilterResponseGesture> (press));
}

FilterResponseGesture::FilterResponseGesture (const FacePress& press)
    : FaceGesture (press.host, press.module)
    , kind (press.module.kind)
    , lastPosition (press.pointer.position)
{
    const auto& module = press.module;
    const auto& parameters = definitionOf (module).parameters;
    cutoffValue = parameters[response::cutoff].toNormalisedValue (module.parameters[response::cutoff]);
    resonanceValue = parameters[response::resonance].toNormalisedValue (module.parameters[response::resonance]);
    // The formant banks show a handle on each of their three peaks.
    if (module.kind == kinds::multimodeFilter)
        if (const auto model = multimodeFilterModel (module); model.modeCode == 8 || model.modeCode == 9)
        {
            const auto handles = filterHandlePositions (model, filterGraphBounds (module.kind), host.sampleRate());
            // A press away from the handles leaves the formant at -1, and the drag then moves the
            // cutoff.
            if (const auto handle = filterHandleAt (handles, press.local); handle >= 0)
            {
                const auto row = model.modeCode == 9 ? 1 : 0;
                formant = handle;
                secondFormantRow = row == 1;
                // The formant goes through the cutoff's parameter range, and drag converts it back
                // through the same range.
                cutoffValue =
                    parameters[response::cutoff].toNormalisedValue (module.formants[(size_t)row][(size_t)handle]);
            }
        }
    host.openUndoStep();
    host.setCursor (juce::MouseCursor::CrosshairCursor);
    host.showStatus (formant >= 0
                         ? "Formant: left/right moves this peak, up/down adjusts resonance. Shift for fine adjustment."
                         : "Filter: left/right adjusts cutoff, up/down adjusts resonance. Shift for fine adjustment.");
}

void FilterResponseGesture::drag (const FacePointer& pointer)
{
    // The module is looked up afresh on each move, as it may have been removed or become another
    // kind since the press.
    if (const auto* module = host.moduleNow (moduleId); module != nullptr && module->kind == kind)
    {
        const auto graph = displayBoundsForKind (module->kind, 2, 4);
        const auto zoom = host.zoom();
        const auto fine = pointer.shift ? fineFactor : 1.0f;
        // Movement as a fraction of the display: at zoom 2 and a width of 200, 40 pixels give 0.1.
        // The vertical sign flips so that up raises the resonance.
        const juce::Point<float> d{(pointer.position.x - lastPosition.x) / zoom / graph.getWidth(),
                                   -(pointer.position.y - lastPosition.y) / zoom / graph.getHeight()};
        // Measuring from the previous move lets Shift change the speed midway without a jump.
        lastPosition = pointer.position;
        cutoffValue = juce::jlimit (0.0f, 1.0f, cutoffValue + d.x * fine);
        resonanceValue = juce::jlimit (0.0f, 1.0f, resonanceValue + d.y * fine);
        const auto& parameters = definitionOf (*module).parameters;
        const auto plainCutoff = parameters[response::cutoff].toPlainValue (cutoffValue);
        auto& document = host.document();
        if (formant >= 0)
            document.setFilterFormant (module->id, secondFormantRow ? 1 : 0, formant, plainCutoff);
        else
            document.setParameter (module->id, response::cutoff, plainCutoff);
        document.setParameter (module->id, response::resonance,
                               parameters[response::resonance].toPlainValue (resonanceValue));
    }
    host.refresh();
}

void FilterResponseGesture::describe (DisplayCanvasFacts& facts) const
{
    // Makes the displays show the set values during the drag instead of the modulated ones.
    facts.graphDragged = true;
}
} // namespace tessivane
