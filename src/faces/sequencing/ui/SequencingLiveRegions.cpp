#include "faces/sequencing/ui/SequencingLiveRegions.h"

#include "canvas/geometry/ControlLayout.h"
#include "faces/ui/CanvasDrawnFaces.h"
#include "faces/sequencing/SequencingControls.h"
#include "model/Module.h"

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
} // namespace

void addSequencingLiveRegions (FaceLiveRegionsTable& table) noexcept
{
    table[kinds::stepSequencer] = {&stepSequencerLiveRegions, false};
    table[kinds::euclideanSequencer] = {&euclideanLiveRegions, false};
    table[kinds::vuraradiz] = {&pinSequencerLiveRegions, true};
    table[kinds::randomNotes].animated = &neverAnimated;
    // The Pattern's playing step is marked over its cached face.
    table[kinds::pattern].marksOverImage = true;
}
} // namespace tessivane
