#pragma once

#include "model/Module.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Transient marks the paint pass draws over the rack: chevrons and pulsing frames that point at
// controls, and the value bubble of a control touched with a finger.
namespace tessivane
{
// An open arrow head with its tip at `tip`, its arms 8 back along `direction` (length 1) and 6 to
// either side: a dark halo, then the colour lightened towards white.
void drawChevron (juce::Graphics& g, juce::Colour colour, juce::Point<float> tip, juce::Point<float> direction,
                  float alpha);

// How far a control highlight has faded, `elapsedMs` after it started: the chevrons' offset and
// inset, and the alphas of the chevrons and of the fill.
struct HighlightPulse
{
    float strength = 0.0f; // chevrons beside a frame; 0 once the pulse has settled
    float offset = 0.0f;
    float inset = 0.0f;
    float chevronAlpha = 0.0f;
    float fillAlpha = 0.0f;
};
HighlightPulse highlightPulseAt (double elapsedMs);

// One highlighted control: a frame round `area` (component coordinates) or, when the control is off
// screen and `area` empty, a chevron at `anchor` pointing along `direction`.
void paintControlHighlight (juce::Graphics& g, const HighlightPulse& pulse, juce::Rectangle<float> area,
                            juce::Colour colour, juce::Point<float> anchor, juce::Point<float> direction);

// The value bubble above a touched control: its box (component coordinates) and font height, for a
// text of `textWidth` pixels at 1:1, centred on `centreX` above `top`, kept inside the component and
// below the top band. `scale` is the display's approximate scale factor.
struct ValueReadoutLayout
{
    juce::Rectangle<float> box;
    float fontHeight = 0.0f;
};
float valueReadoutFontHeight (float scale) noexcept;
ValueReadoutLayout layoutValueReadout (float textWidthAtFontHeight, float centreX, float top, float scale,
                                       int componentWidth, int topInset);

// The bubble drawn at its layout: a dark rounded box with a faint light outline, the text on one line
// in `font` (of the layout's height).
void paintValueReadout (juce::Graphics& g, const juce::String& text, const ValueReadoutLayout& layout, float scale,
                        const juce::Font& font);

// Controls a finger can hold without a value bubble: the rows of steps, pattern cells and hits, and
// the tap echo's taps. Switches are left out by their own test.
bool touchReadoutExcluded (Kind kind, int control) noexcept;

// The ring round a socket that an auto-patch drop would connect, centred on the socket (component
// coordinates): a dark halo, then the amber line.
void drawAutoPatchRing (juce::Graphics& g, juce::Point<float> socketCentre, float zoom);
} // namespace tessivane
