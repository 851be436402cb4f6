/*
 * Works out and draws short-lived marks over the rack: highlight frames with chevrons, a value
 * bubble and a socket ring. Timing and placement are plain calculations whose results go to the
 * drawing functions, so highlightPulseAt comes before paintControlHighlight and layoutValueReadout
 * before paintValueReadout. The bubble functions all divide by the scale, limited to at least
 * 0.05, so layout and painting must be given the same one.
 */
#include "ui/canvasrender/ControlHighlights.h"

#include "model/KindRoles.h"
#include "ui/displays/ControlLook.h"
#include "ui/facekit/MacroDrawing.h"
#include "ui/faces/FaceRows.h"

#include <algorithm>
#include <cmath>

namespace tessivane
{
void drawChevron (juce::Graphics& g, juce::Colour colour, juce::Point<float> tip, juce::Point<float> direction,
                  float alpha)
{
    const juce::Point<float> across (-direction.y, direction.x);
    const auto back = tip - direction * 8.0f;
    juce::Path path;
    path.startNewSubPath (back + across * 6.0f);
    path.lineTo (tip);
    path.lineTo (back - across * 6.0f);
    g.setColour (juce::Colours::black.withAlpha (0.85f * alpha));
    g.strokePath (path, juce::PathStrokeType (5.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (colour.interpolatedWith (juce::Colours::white, 0.55f).withAlpha (alpha));
    g.strokePath (path, juce::PathStrokeType (2.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

HighlightPulse highlightPulseAt (double elapsedMs)
{
    // At 0 ms f is 1, so offset is 23, inset 14 and strength 1. At 325 ms f is 0.5 and offset 8,
    // while strength holds at 1 until f falls below 0.25, at 487.5 ms. From 650 ms on, strength is
    // 0 and the fill alpha rests at 0.08. A negative time counts as the start.
    const auto a = (float)(elapsedMs / 650.0);
    const float f = a < 0.0f ? 1.0f : 1.0f - std::min (a, 1.0f);
    HighlightPulse pulse;
    pulse.strength = std::min (4.0f * f, 1.0f);
    pulse.offset = 20.0f * f * f + 3.0f;
    pulse.inset = 14.0f * f * f;
    pulse.chevronAlpha = 0.35f * pulse.strength + 0.65f;
    pulse.fillAlpha = 0.12f * pulse.strength + 0.08f;
    return pulse;
}

void paintControlHighlight (juce::Graphics& g, const HighlightPulse& pulse, juce::Rectangle<float> area,
                            juce::Colour colour, juce::Point<float> anchor, juce::Point<float> direction)
{
    if (area.isEmpty())
    {
        // The inset shrinks to 0, so the chevron slides forward until its tip rests on the anchor.
        drawChevron (g, colour, anchor - direction * pulse.inset, direction, pulse.chevronAlpha);
        return;
    }
    g.setColour (colour.withAlpha (pulse.fillAlpha));
    g.fillRoundedRectangle (area, 6.0f);
    g.setColour (colour.withAlpha ((juce::uint8)0xd9));
    fillSoftRoundedRectangle (g,
                              juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                              area.getPosition(), {area.getWidth(), area.getHeight()}, 6.0f, 5.0f, 4.0f);
    if (pulse.strength > 0.0f)
    {
        // Centres the chevrons on the part of the frame inside the clip, or on the whole frame
        // when none of it is.
        const auto visible = area.getIntersection (g.getClipBounds().toFloat());
        const auto y = (visible.isEmpty() ? area : visible).getCentreY();
        drawChevron (g, colour, {area.getX() - pulse.offset, y}, {1.0f, 0.0f}, pulse.strength);
        drawChevron (g, colour, {area.getRight() + pulse.offset, y}, {-1.0f, 0.0f}, pulse.strength);
    }
}

float valueReadoutFontHeight (float scale) noexcept
{
    return juce::jlimit (0.1f, 10000.0f, 12.0f / std::max (scale, 0.05f) * 1.4f);
}

ValueReadoutLayout layoutValueReadout (float textWidthAtFontHeight, float centreX, float top, float scale,
                                       int componentWidth, int topInset)
{
    const auto k = std::max (scale, 0.05f);
    ValueReadoutLayout layout;
    layout.fontHeight = valueReadoutFontHeight (scale);
    // At scale 1 a text 40 wide gives a box of 52 by 28 whose foot sits 8 above top. The width
    // never exceeds the component, so the right-hand limit for x below cannot be negative.
    const auto width = std::min (textWidthAtFontHeight + 2.0f * 6.0f / k, (float)componentWidth);
    const auto height = 28.0f / k;
    auto x = centreX - width / 2.0f;
    x = x < 0.0f ? 0.0f : std::min (x, (float)componentWidth - width);
    layout.box = {x, std::max (top - 36.0f / k, (float)topInset), width, height};
    return layout;
}

void paintValueReadout (juce::Graphics& g, const juce::String& text, const ValueReadoutLayout& layout, float scale,
                        const juce::Font& font)
{
    const auto k = std::max (scale, 0.05f);
    const auto& box = layout.box;
    const auto corner = 6.0f / k;
    const juce::Colour outline (0xffa2aab3);
    g.setColour (juce::Colour (0xff1d232b).interpolatedWith (outline, 0.14f));
    g.fillRoundedRectangle (box, corner);
    const auto line = 1.0f / k;
    g.setColour (outline.withAlpha ((juce::uint8)0x66));
    // Moving the outline in by half its width keeps the stroke inside the filled box.
    g.drawRoundedRectangle (box.getX() + line / 2.0f, box.getY() + line / 2.0f, std::max (box.getWidth() - line, 0.0f),
                            std::max (box.getHeight() - line, 0.0f), corner - line / 2.0f, line);
    g.setColour (juce::Colour (0xffece8df));
    g.setFont (font);
    const auto textHeight = std::max (layout.fontHeight, box.getHeight());
    const auto textArea = box.withSizeKeepingCentre (std::max (box.getWidth() - 12.0f / k, 0.0f), textHeight);
    g.drawFittedText (text, textArea.toNearestInt(), juce::Justification::centred, 1, 0.75f);
}

bool touchReadoutExcluded (Kind kind, int control) noexcept
{
    return !controlLookOf (faceRows()[kind], control).touchReadout;
}

void drawAutoPatchRing (juce::Graphics& g, juce::Point<float> socketCentre, float zoom)
{
    // Below zoom 0.6 the radius stays at 9: at zoom 0.5, 7.5 becomes 9. The line widths do not
    // follow the zoom.
    const auto radius = std::max (15.0f * zoom, 9.0f);
    const auto ring = juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (socketCentre);
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8)0xbf));
    g.drawEllipse (ring, 4.0f);
    g.setColour (juce::Colour (0xfff2ce7c));
    g.drawEllipse (ring, 2.0f);
}

} // namespace tessivane
