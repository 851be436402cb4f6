/*
 * Answers the pointer over the wavetable face by testing the same strip and display areas that
 * pressWavetableFace tests, so hover and press agree on where they are.
 */
#include "ui/faces/oscillators/WavetablePointerRules.h"

#include "model/Module.h"
#include "ui/faces/FaceElementAreas.h"

namespace tessivane
{
std::optional<juce::Rectangle<float>> wavetableElementAt (const FaceElementAsk& ask)
{
    if (ask.pass != FacePass::face)
        return std::nullopt;
    for (const auto area : {faceAreas::wavetableStrip(), faceAreas::wavetableDisplay()})
        if (area.contains (ask.local))
            return area;
    return std::nullopt;
}

FaceHover wavetableHover (const FaceHoverAsk& ask)
{
    // Mirrors the press rule that a bypassed module cannot be scrubbed; wavetableElementAt still
    // reports its areas.
    return !ask.module.bypassed && !ask.cableDragActive && faceAreas::wavetableDisplay().contains (ask.local)
               ? FaceHover::horizontal
               : FaceHover::none;
}
} // namespace tessivane
