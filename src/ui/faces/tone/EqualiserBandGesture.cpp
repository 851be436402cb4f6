/*
 * Turns a press on one of the equaliser's band handles into a drag that sets that band's frequency
 * and gain. The press is hit-tested first, and only a hit creates the gesture, which opens an undo
 * step before any value changes. Each drag then moves a remembered handle point by the pointer's
 * travel and converts it to parameter values.
 */
#include "ui/faces/tone/EqualiserBandGesture.h"

#include "canvasgeometry/PanelGeometry.h"
#include "faces/tone/ToneFaceAreas.h"
#include "model/PatchDocument.h"
#include "model/SocketLookup.h"
#include "ui/displays/DisplayPainters.h"
#include "ui/faces/tone/ToneDisplays.h"

namespace tessivane
{
namespace
{
constexpr float fineFactor = 0.1f;
constexpr int bandCount = 4;
const auto graph = parametricEqPlot();
} // namespace

FacePressResult pressEqualiserBand (const FacePress& press)
{
    if (!press.plain)
        return FacePressResult::notTaken();
    const auto band = parametricEqBandAt (press.module, press.local);
    if (band < 0)
        return FacePressResult::notTaken();
    return FacePressResult::start (std::make_unique<EqualiserBandGesture> (press, band));
}

// The handle starts from the band's current values, not from the pointer, so pressing off its
// centre causes no jump.
EqualiserBandGesture::EqualiserBandGesture (const FacePress& press, int pressedBand)
    : FaceGesture (press.host, press.module)
    , band (pressedBand)
    , handle (parametricEqHandlePosition (press.module, pressedBand) + juce::Point<float> (8.0f, 8.0f))
    , lastPosition (press.local)
{
    host.openUndoStep();
    host.setCursor (juce::MouseCursor::CrosshairCursor);
    host.showStatus ("Drag left or right for Frequency and up or down for Gain. Hold Shift for fine adjustment.");
}

void EqualiserBandGesture::drag (const FacePointer& pointer)
{
    // Looked up afresh on each move, as the module may have gone, been bypassed or been minimised
    // since the press.
    const auto* module = host.moduleNow (moduleId);
    if (module == nullptr || module->bypassed || module->minimized || band < 0 || band >= bandCount)
        return;
    const auto local = host.facePoint (*module, pointer.position);
    const auto fine = pointer.shift ? fineFactor : 1.0f;
    // Only the travel since the last move is scaled, so pressing Shift midway does not make the
    // handle leap.
    const auto previous = std::exchange (lastPosition, local);
    const auto x = juce::jlimit (graph.getX(), graph.getRight(), handle.x + (local.x - previous.x) * fine);
    const auto y = juce::jlimit (graph.getY(), graph.getBottom(), handle.y + (local.y - previous.y) * fine);
    const auto& parameters = definitionOf (*module).parameters;
    // Bands lie three parameters apart: band 2 uses 6 and 7.
    const auto frequency = 3 * band, gain = frequency + 1;
    auto& document = host.document();
    // An axis that has not moved is not written, so a level drag leaves the gain alone.
    if (x != handle.x)
        document.setParameter (module->id, frequency,
                               parameters[(size_t)frequency].toPlainValue ((x - graph.getX()) / graph.getWidth()),
                               module->instanceToken);
    if (y != handle.y)
        document.setParameter (module->id, gain,
                               parameters[(size_t)gain].toPlainValue ((graph.getBottom() - y) / graph.getHeight()),
                               module->instanceToken);
    handle = {x, y};
    host.refresh();
}

void EqualiserBandGesture::describe (DisplayCanvasFacts& facts) const
{
    facts.draggedHandle = band;
}
} // namespace tessivane
