/*
 * Paints the faces of the test-equipment modules and works out which parts of them need
 * repainting. A row's paint call enters through `paintTestEquipmentRow`, which fetches kept state
 * for the Geiger counter alone, and goes on to `paintTestEquipmentDisplay`, which computes the
 * live gate once and picks the face by kind. The small drawing helpers in `instrument` share one
 * angle convention and one way of placing text. Separately, the `...LiveAreas` functions compare
 * the previous and current live data and add areas to a list; they share `instrumentAreas` and
 * differ in what the screen follows and in one extra area.
 */
#include "canvasgeometry/ControlText.h"
#include "ui/displays/FaceLiveChanges.h"
#include "ui/faces/instruments/InstrumentFaces.h"

#include "model/Module.h"
#include "ui/displays/FaceText.h"

#include <cmath>

// The entry of the test-equipment faces: the live gate, the face by kind and the two title-only faces.
namespace tessivane
{
namespace instrument
{
// Live data counts only while it is fresh and the module is not bypassed, so a bypassed module is
// painted as not live even when new data keeps arriving.
bool liveGateOpen (const Module& module, bool liveFresh) noexcept
{
    return liveFresh && !module.bypassed;
}

// Zero points to twelve o'clock and angles grow clockwise, because y runs downwards on screen.
// From pivot (50, 50), an angle of pi/2 and a distance of 10 give (60, 50).
juce::Point<float> alongAngle (juce::Point<float> pivot, float angle, float distance) noexcept
{
    return {pivot.x + distance * std::sin (angle), pivot.y - distance * std::cos (angle)};
}

void label (juce::Graphics& g, const juce::String& text, juce::Colour colour, float fontHeight,
            juce::Rectangle<float> box, bool bold, juce::Justification justification)
{
    display::drawFaceText (g, text, colour, justification, bold, fontHeight, box);
}

void stroke (juce::Graphics& g, juce::Point<float> from, juce::Point<float> to, float thickness)
{
    juce::Path line;
    line.startNewSubPath (from);
    line.lineTo (to);
    g.strokePath (line, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
}

void fillCircle (juce::Graphics& g, juce::Point<float> centre, float diameter)
{
    // The rectangle is built at the origin with the given size and then moved, so the third
    // argument is a diameter and not a radius.
    g.fillEllipse (juce::Rectangle<float> (diameter, diameter).withCentre (centre));
}
} // namespace instrument

namespace
{
using Rect = juce::Rectangle<float>;

// The signal generator and the variable filter show their model number and function only.
void paintTitleBand (juce::Graphics& g, Kind kind, Rect r)
{
    const bool generator = kind == kinds::trioGenerator203;
    instrument::label (g, generator ? "203" : "3550", instrument::faceText, 25.2f,
                       {r.getX(), r.getY(), r.getWidth(), 20.0f}, true);
    // The function name starts 22 below the top and takes what height is left. A face 15 high
    // would leave -7, so the height is held at 0.
    instrument::label (g, generator ? "SIGNAL GENERATOR" : "VARIABLE FILTER", instrument::faceText, 12.6f,
                       {r.getX(), r.getY() + 22.0f, r.getWidth(), std::max (r.getHeight() - 22.0f, 0.0f)});
}
} // namespace

std::unique_ptr<DisplayState> makeGeigerDisplayState()
{
    return std::make_unique<GeigerDisplayState>();
}

void paintTestEquipmentDisplay (juce::Graphics& g, const Module& module, const LiveModuleData& record, bool liveFresh,
                                GeigerDisplayState* geiger, Rect bounds)
{
    // Written as a negated "greater than" so that a NaN size returns here too; `<= 0` would be
    // false for NaN and let it through.
    if (!(bounds.getWidth() > 0.0f) || !(bounds.getHeight() > 0.0f))
        return;
    const bool live = instrument::liveGateOpen (module, liveFresh);
    if (module.kind == kinds::geigerCounter)
    {
        if (geiger != nullptr)
            return paintGeigerFace (g, record, live, *geiger, bounds);
        // Without kept state the face still gets a valid object, but it lives for this one paint,
        // so nothing written to it reaches the next.
        GeigerDisplayState temporary;
        return paintGeigerFace (g, record, live, temporary, bounds);
    }
    // Each case paints one instrument's own face.
    switch (module.kind)
    {
        case kinds::trioGenerator203:
        case kinds::filter3550:
            return paintTitleBand (g, module.kind, bounds);
        case kinds::analyzer2107:
            return paintAnalyzer2107Face (g, record, live, bounds);
        case kinds::noiseGenerator1405:
            return paintNoiseGenerator1405Face (g, record, live, bounds);
        case kinds::sineRandom1024:
            return paintSineRandom1024Face (g, record, live, bounds);
        case kinds::waveAnalyzer3581a:
            return paintWaveAnalyzerFace (g, module, record, live, bounds);
        case kinds::lockIn124a:
            return paintLockInFace (g, record, live, bounds);
        // The scope is handed the module and the record but not the gate result, unlike the other
        // faces that take live data.
        case kinds::scope2:
            return paintScopeFace (g, module, record, bounds);
        default:
            return;
    }
}

void paintTestEquipmentRow (const DisplayPaint& paint)
{
    // The state is asked for as `GeigerDisplayState` just when the kind matches; other kinds pass
    // null, which the painter accepts.
    auto* geiger = paint.module.kind == kinds::geigerCounter ? paint.stateAs<GeigerDisplayState>() : nullptr;
    paintTestEquipmentDisplay (paint.g, paint.module, paint.record, paint.fresh, geiger, paint.area);
}
namespace
{
// The indicators (the first controls that show a measured value) follow their values; `display` says
// whether the screen follows the live values too.
enum class Screen
{
    fixed,      // the screen shows settings only
    liveValues, // the screen follows the first eight live values
    sweep       // the screen follows the waveform sweep
};

// Adds the changed indicators and, if needed, the whole display area. The return value says
// whether the module was replaced, so callers can add their own extra areas in that case as well.
bool instrumentAreas (const FaceLiveChange& change, FaceLiveAreas& areas, Screen screen)
{
    using namespace live_areas;
    const auto& m = change.module;
    const bool C = replaced (change);
    const int indicators = measuredControlCount (m.kind);
    // `n` is both the control number and the index into `measured`, so the measured controls must
    // come first in a kind's control list, in the same order as that table.
    for (int n = 0; n < indicators; ++n)
        if (C || (change.live && liveValueDiffers (change, live_values::instrument::measured[n])) ||
            change.sampleRateChanged)
            areas.add (controlOf (m, n));
    const auto& cur = change.current;
    const auto& prev = change.previous;
    bool display = false;
    // A change of readiness repaints the screen in either direction. Samples are compared only
    // when both sides are ready, so differences in a waveform that is not ready cause no repaint.
    if (screen == Screen::sweep)
        display = cur.waveformReady != prev.waveformReady ||
                  (cur.waveformReady != 0 && prev.waveformReady != 0 && anyDiffers (cur.waveform, prev.waveform));
    else if (screen == Screen::liveValues)
        display = C || (change.live && anyDiffers (cur.liveValues, prev.liveValues, 0, 8));
    if (display)
        areas.add (change.area);
    return C;
}
} // namespace

void instrumentLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    instrumentAreas (change, areas, Screen::liveValues);
}

void settingsInstrumentLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    instrumentAreas (change, areas, Screen::fixed);
}

void scopeLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    instrumentAreas (change, areas, Screen::sweep);
}

void analyzerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The overload lamp repaints as the held peak crosses 1.
    if (instrumentAreas (change, areas, Screen::liveValues) ||
        (change.current.heldPeaks[0] > 1.0f) != (change.previous.heldPeaks[0] > 1.0f))
        areas.add (analyzerOverloadArea);
}

// As with the analyser, the shared call stands first so that its areas are added whatever the
// sweep test gives. The progress is compared only while the change is live.
void waveAnalyzerLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas)
{
    // The sweep readout follows the sweep's progress.
    if (instrumentAreas (change, areas, Screen::liveValues) ||
        (change.live && live_areas::liveValueDiffers (change, live_values::wave_analyzer_3581a::sweepProgress)))
        areas.add (waveAnalyzerSweepArea);
}
} // namespace tessivane
