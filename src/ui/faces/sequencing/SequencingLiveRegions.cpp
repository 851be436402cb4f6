#include "ui/faces/sequencing/SequencingLiveRegions.h"

#include "canvasgeometry/ControlLayout.h"
#include "canvasgeometry/ControlStates.h"
#include "canvasgeometry/LiveModuleFacts.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/KindPositions.h"
#include "faces/sequencing/SequencingControls.h"
#include "model/Module.h"
#include "model/SocketLookup.h"
#include "ui/faces/CanvasDrawnFaces.h"

#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
void stepSequencerLiveRegions (const Module&, FaceRegions& regions)
{
    for (int step = 0; step < 32; ++step)
        regions.add (stepSequencerCell (step));
}

void euclideanLiveRegions (const Module&, FaceRegions& regions)
{
    regions.add (euclideanRingArea());
}

void pinSequencerLiveRegions (const Module& module, FaceRegions& regions)
{
    // Each lane's cycle counter, and its row of pins, which light as the lane plays.
    for (int lane = 0; lane < 4; ++lane)
    {
        regions.add (pinSequencerCounterWindow (lane).expanded (1.0f, 0.0f));
        Rect pins;
        for (int pin = 0; pin < 16; ++pin)
        {
            const auto cell = controlBounds (module, 6 + 16 * lane + pin);
            pins = pins.isEmpty() ? cell : pins.getUnion (cell);
        }
        regions.add ({pins.getX() - 2.0f, pins.getY() - 5.0f, pins.getWidth() + 4.0f, pins.getHeight() + 10.0f});
    }
}

// Random Notes changes only by the note it lights, which its cached image shows.
bool neverAnimated (const Module&, std::uint32_t, const LiveModuleFacts&)
{
    return false;
}

// Random Notes lights the key of the note it plays.
int randomNotesLitNote (const Module&, const LiveModuleFacts& live)
{
    if (!live.filled || !(live.gate > 0.5f) || !std::isfinite (live.note))
        return -1;
    const auto note = juce::roundToInt (juce::jlimit (-1.0e6f, 1.0e6f, live.note)) % 12;
    return note < 0 ? note + 12 : note;
}

// The Pattern's playing step, framed in its column.
void paintPatternMarks (const FaceLiveMarks& marks)
{
    const auto& live = marks.live;
    const auto step = activeStep (marks.module, live.running, live.step, marks.transportRunning, live.flags);
    if (step < 0 || step > 15)
        return;
    const auto column = patternStepColumn (step).transformedBy (marks.toCanvas);
    auto& g = marks.g;
    if (!g.clipRegionIntersects (column.getSmallestIntegerContainer()))
        return;
    const auto colour = juce::Colour (definitionOf (marks.module).colour);
    const auto face = marks.faceScale;
    g.setColour (colour.withAlpha ((juce::uint8)0x24));
    g.fillRoundedRectangle (column, 3.0f * face);
    g.setColour (colour.withAlpha ((juce::uint8)0xd1));
    g.drawRoundedRectangle (column.reduced (face / 2.0f), 3.0f * face, face);
}
} // namespace

void addSequencingLiveRegions (FaceLiveRegionsTable& table) noexcept
{
    table[kinds::stepSequencer] = {&stepSequencerLiveRegions, false};
    table[kinds::euclideanSequencer] = {&euclideanLiveRegions, false};
    // Cables into the Euclidean's hits and offset move its ring.
    namespace euclidean = positions::euclidean::input;
    table[kinds::euclideanSequencer].animatingInputs = (1u << euclidean::hits) | (1u << euclidean::offset);
    table[kinds::vuraradiz] = {&pinSequencerLiveRegions, true};
    table[kinds::randomNotes].animated = &neverAnimated;
    table[kinds::randomNotes].litNote = &randomNotesLitNote;
    // The Pattern's playing step is marked over its cached face.
    table[kinds::pattern].marks = &paintPatternMarks;
}
} // namespace tessivane
