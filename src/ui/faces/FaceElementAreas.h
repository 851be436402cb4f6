#pragma once

#include "catalogue/Kinds.h"
#include "faces/FaceGrid.h"
#include "model/Module.h"
#include "ui/displays/FacePointerRules.h"
#include "ui/faces/midi/MidiDisplays.h"

#include <juce_graphics/juce_graphics.h>

// Face elements that the pointer target search and the press both test (and the live areas the canvas
// keeps out of a cached panel), in module face coordinates.
namespace tessivane::faceAreas
{
inline juce::Rectangle<float> headerButton (float x) noexcept
{
    return {x, 7.0f, 24.0f, 23.0f};
}
// The MPE Controls' "Enable MPE" button, where its display draws it.
inline juce::Rectangle<float> enableMpeButton() noexcept
{
    return enableMpeButtonBounds();
}
// The 10-Band EQ's two view buttons: knobs, then sliders.
inline juce::Rectangle<float> equaliserViewButton (bool sliders) noexcept
{
    return {sliders ? 118.0f : 54.0f, 58.0f, 64.0f, 21.0f};
}
// The Advanced LFO's shared and per-voice buttons.
inline juce::Rectangle<float> lfoVoiceButtons() noexcept
{
    return {436.0f, 314.0f, 112.0f, 24.0f};
}
inline juce::Rectangle<float> wavetableStrip() noexcept
{
    return {20.0f, 54.0f, 408.0f, 29.0f};
}
inline juce::Rectangle<float> wavetableDisplay() noexcept
{
    return {24.0f, 91.0f, 400.0f, 189.0f};
}
// The response graph in the upper part of the wavetable display, where the wavetable filter's curve moves.
inline juce::Rectangle<float> wavetableGraph() noexcept
{
    return wavetableDisplay().withHeight (171.0f);
}
// Where a press reaches the XY Mixer's pad, a little beyond the pad drawn.
inline juce::Rectangle<float> xyPadReach() noexcept
{
    return {120.0f, 68.0f, 272.0f, 200.0f};
}
// The kind's whole display area as one element of its face, answering in `pass` alone.
[[nodiscard]] inline std::optional<juce::Rectangle<float>> displayAreaElement (const FaceElementAsk& ask,
                                                                               FacePass pass) noexcept
{
    if (ask.pass == pass)
        if (const auto area = displayBoundsForKind (ask.module.kind, 2, 4); area.contains (ask.local))
            return area;
    return std::nullopt;
}
} // namespace tessivane::faceAreas
