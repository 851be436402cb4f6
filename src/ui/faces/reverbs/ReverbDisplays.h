#pragma once

#include "ui/displays/DisplayPainters.h"

#include <juce_graphics/juce_graphics.h>

#include <array>
#include <memory>

// The reverbs' displays: the room, the hall's tail and the springs.
namespace tessivane
{
// ---- Reverbs (ReverbDisplays.cpp) -------------------------------------------------------------------------

// The room display's drawing height and scale (pixels per metre) for an area.
struct RoomProjection
{
    float drawingHeight = 0.0f;
    float scale = 0.0f;
};
RoomProjection roomProjection (const Module& room, juce::Rectangle<float> area) noexcept;

// The spring display's spring count (1..6) for its "springs" value.
int springCount (float springs) noexcept;

// The vertical stretch of an excited spring's coil (1.35 at full excitation).
float springWobble (float excitation) noexcept;

// What the spring display keeps: the coil and each row's stroked outline.
struct SpringReverbDisplayState final : DisplayState
{
    juce::Path coil;
    std::array<juce::Path, 6> outline;
    std::array<std::array<float, 3>, 6> outlineTransform{}; // x, y, vertical scale
    std::array<bool, 6> outlineValid{};
    float pixelScale = -1.0f, coilLength = -1.0f, coilAmplitude = -1.0f;
    int coilTurns = 0;
    int coilBuilds = 0, outlineBuilds = 0;
};
std::unique_ptr<DisplayState> makeSpringReverbDisplayState();

// Fills a quadrilateral with a vertical gradient from its top-most to its bottom-most corner.
void fillShadedQuad (juce::Graphics& g, juce::Colour top, juce::Colour bottom, juce::Point<float> a,
                     juce::Point<float> b, juce::Point<float> c, juce::Point<float> d);

// The hall display's tail, drawn from plain values: reverse swell or forward decay, the wet mix.
void paintHallReverbDisplay (juce::Graphics& g, juce::Colour colour, const Module& hall, bool reverse,
                             juce::Point<float> position, juce::Point<float> size, float mix);

void paintRoomReverbKindDisplay (const DisplayPaint& paint);

// What the Hall Reverb's display draws: the mix in effect while MIX has a cable, and whether the tail
// plays reversed (the switch, or REV high).
struct HallReverbShownValues
{
    float mix = 0.0f;
    bool reversed = false;
};
HallReverbShownValues hallReverbShownValues (const DisplayPaint& paint) noexcept;
void paintHallReverbKindDisplay (const DisplayPaint& paint);
void paintSpringReverbKindDisplay (const DisplayPaint& paint);

// The parts of these faces that a change of the live record repaints (the rows' live areas).
void springReverbLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void hallReverbLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
void roomReverbLiveAreas (const FaceLiveChange& change, FaceLiveAreas& areas);
} // namespace tessivane
