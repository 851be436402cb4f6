#include "ui/faces/effects/EffectLiveRegions.h"

#include "canvasgeometry/ControlFaceGeometry.h"
#include "canvasgeometry/LiveDisplayGeometry.h"
#include "canvasgeometry/LiveModuleFacts.h"
#include "canvasgeometry/PanelGeometry.h"
#include "catalogue/KindPositions.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using Rect = juce::Rectangle<float>;

namespace
{
juce::Point<float> sizeOf (Rect r)
{
    return {r.getWidth(), r.getHeight()};
}

void tapeEchoLiveRegions (const Module& module, FaceRegions& regions)
{
    // The two dial faces in the display move; the rest of it stands still.
    const auto display = displayBounds (module);
    for (const auto centre : {juce::Point<float> (78.0f, 76.0f), juce::Point<float> (234.0f, 76.0f)})
        regions.add (layoutDialFace312x186 (display.getPosition(), sizeOf (display), centre));
}

void pitchShifterLiveRegions (const Module& module, FaceRegions& regions)
{
    // The processing mode's label follows the mode the engine runs.
    regions.add (controlLabelBounds (module.kind, positions::pitch_shifter::parameter::mode));
}

void cassetteLiveRegions (const Module& module, FaceRegions& regions)
{
    // The tape window and its two spools.
    const auto face = displayBounds (module)
                          .withTrimmedLeft (12.0f)
                          .withTrimmedRight (12.0f)
                          .withTrimmedTop (7.0f)
                          .withTrimmedBottom (7.0f);
    const auto tape = module.parameters[positions::cassette::parameter::tape];
    const auto variant = std::isfinite (tape) ? juce::jlimit (0, 2, juce::roundToInt (tape)) : 0;
    regions.add (fitFace240x151 (variant, face.getPosition(), sizeOf (face)));
    Rect spools[2];
    layoutFace240x151 (spools, variant, face.getPosition(), sizeOf (face));
    regions.add (spools[0]);
    regions.add (spools[1]);
}

// The tape machines' reels turn while the engine publishes for them.
bool tapeMachineAnimated (const Module&, std::uint32_t, const LiveModuleFacts& live)
{
    return live.filled;
}
} // namespace

void addEffectLiveRegions (FaceLiveRegionsTable& table) noexcept
{
    table[kinds::tapeEcho] = {&tapeEchoLiveRegions, true};
    table[kinds::pitchShifter] = {&pitchShifterLiveRegions, false};
    table[kinds::cassette] = {&cassetteLiveRegions, true};
    table[kinds::tapeEcho].animated = &tapeMachineAnimated;
    table[kinds::cassette].animated = &tapeMachineAnimated;
    table[kinds::digitalDelay].movesUnderArcs = true;
}
} // namespace tessivane
