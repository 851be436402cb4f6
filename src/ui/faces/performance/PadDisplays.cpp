// The pads' and gate buttons' playing surfaces. They are drawn without the display frame: large pads or
// square buttons that light while held, when the engine reports a trigger pulse, and (gate buttons)
// while their output is high.

#include "catalogue/NoteNames.h"
#include "ui/displays/DisplayFrame.h"
#include "ui/faces/performance/PerformanceDisplays.h"
#include "ui/faces/routing/RoutingDisplays.h"

#include "catalogue/DefinitionLookup.h"
#include "catalogue/ModuleSize.h"
#include "model/Module.h"

#include <cmath>

namespace tessivane
{
using namespace display;

namespace
{
// A pitch is the step from one pad or button to the next, a size its side, so pads lie 8 units
// apart and buttons 12. The outline sizes and label boxes in the painters below are plain numbers
// worked out from these sizes, and must change with them.
constexpr float padPitch = 118.0f;
constexpr float padSize = 110.0f;
constexpr float surfaceTop = 56.0f;
constexpr float buttonPitch = 100.0f;
constexpr float buttonSize = 88.0f;
constexpr float pulseThreshold = 0.3f;
// Painting and hit testing both cap the count here, so a press cannot land on a button that is not
// drawn.
constexpr int maxButtons = 8;

// The pads and buttons live: the record is the module's and the engine publishes.
bool isActive (const DisplayPaint& paint) noexcept
{
    return showsLiveValues (paint);
}

// The live test comes first, so the activity of a record that is not this module's is not read.
// The index is not checked against the activity array; callers keep it below their pad or button
// count.
bool pulsed (const DisplayPaint& paint, int index) noexcept
{
    return isActive (paint) && paint.record.activity[(size_t)index] > pulseThreshold;
}

void drawFitted (juce::Graphics& g, const juce::String& text, juce::Colour colour, int style, float height,
                 juce::Rectangle<float> box)
{
    g.setColour (colour);
    g.setFont (juce::Font (height, style));
    g.drawFittedText (text, box.getSmallestIntegerContainer(), juce::Justification::centred, 1, 0.75f);
}

// Rounds to the nearest step: 0.6 gives 153 and 0.12 gives 31. Anything from 1 up becomes 255,
// which keeps the cast from wrapping.
juce::uint8 opacityByte (float opacity) noexcept
{
    return opacity >= 1.0f ? (juce::uint8)255 : (juce::uint8)std::lround (opacity * 255.0f);
}

// Bypass outranks lit, and lit outranks hover, in the choice of opacity. The hue moves 0.043 per
// pad from 0.04, so pad 15 reaches 0.685 and sixteen pads keep distinct hues without wrapping
// round the colour circle.
void paintPad (juce::Graphics& g, const Module& module, int count, int index, bool lit, bool hovered)
{
    const auto bounds = padBounds (module.kind, count, index);
    const auto bypassed = module.bypassed;
    const auto base = juce::Colour::fromHSV (0.043f * (float)index + 0.04f, 0.45f, 0.88f, 1.0f);
    const auto opacity = bypassed ? 0.12f : lit ? 1.0f : hovered ? 0.8f : 0.6f;
    g.setColour (base.withAlpha (opacityByte (opacity)));
    g.fillRoundedRectangle (bounds, 7.0f);

    const auto outline = lit ? juce::Colours::white : base.brighter (0.3f);
    g.setColour (withAlphaByte (outline, bypassed ? 0x26 : 0xd9));
    // 108 is the pad size less the 1 unit inset on both sides.
    g.drawRoundedRectangle (bounds.getX() + 1.0f, bounds.getY() + 1.0f, 108.0f, 108.0f, 6.0f, lit ? 2.5f : 1.2f);

    drawFitted (g, juce::String (index + 1), withAlphaByte (juce::Colours::white, bypassed ? 0x1a : 0x4c),
                juce::Font::plain, 44.8f, bounds.withHeight (80.0f));

    // Centred across the pad: 22 + 66 + 22 makes its 110 units.
    const juce::Rectangle<float> badge (bounds.getX() + 22.0f, bounds.getY() + 77.0f, 66.0f, 25.0f);
    if (!module.padNotesLocked)
    {
        g.setColour (withAlphaByte (juce::Colours::black, 0x4c));
        g.fillRoundedRectangle (badge, 4.0f);
    }
    // The module's first parameters are the pads' notes, one per pad in pad order.
    const auto note = (int)std::lround (module.parameters[(size_t)index]);
    drawFitted (g, midiNoteName (note), bypassed ? colours::dim : colours::light, juce::Font::plain, 21.0f, badge);
}

// A bypassed button skips the whole state test and keeps the resting level, so neither a held bit
// nor a high output can light it.
void paintGateButton (juce::Graphics& g, const DisplayPaint& paint, int count, int index, juce::Colour accent)
{
    const auto& module = paint.module;
    const auto bounds = gateButtonBounds (count, index);
    const bool hovered = !module.bypassed && gateButtonAt (count, paint.pointer) == index;
    bool lit = false;
    float level = 0.09f;
    if (!module.bypassed)
    {
        const bool held = ((paint.canvas.heldPads >> index) & 1u) != 0;
        // A button in mode 1 follows its output, never a trigger pulse.
        const bool pulse = std::lround (module.parameters[(size_t)index]) != 1 && pulsed (paint, index);
        // A press lights the button even when no live record is there; the pulse and the output
        // need one. The output counts as high above 0.5.
        lit = held || pulse || (isActive (paint) && live::outputValue (paint.record, index) > 0.5f);
        level = lit ? 0.56f : hovered ? 0.2f : 0.09f;
    }

    g.setColour (colours::unlit.interpolatedWith (accent, level));
    g.fillRoundedRectangle (bounds, 7.0f);
    const int outlineAlpha = module.bypassed ? 0x2b : lit ? 0xf2 : hovered ? 0x99 : 0x52;
    g.setColour (withAlphaByte (accent, outlineAlpha));
    // The inset is half the 1.5 line width, so the stroke ends exactly on the button's edge: 0.75
    // + 86.5 + 0.75 = 88.
    g.drawRoundedRectangle (bounds.getX() + 0.75f, bounds.getY() + 0.75f, 86.5f, 86.5f, 6.25f, 1.5f);

    const auto label = lit ? colours::darkText : module.bypassed ? colours::dim : colours::light;
    drawFitted (g, juce::String (index + 1), label, juce::Font::bold, 33.6f, bounds);
}

// The margin of 3 units lets a repaint that touches just outside the area still draw the surface.
bool surfaceVisible (juce::Graphics& g, juce::Rectangle<float> area)
{
    return g.clipRegionIntersects (area.expanded (3.0f).getSmallestIntegerContainer());
}
} // namespace

// Centres the grid across the module's width and fills it row by row. Sixteen pads span 3 * 118 +
// 110 = 464 units; pad 5 falls in column 1, row 1, so it starts 118 units right of the grid's left
// edge and at y 56 + 118 = 174.
juce::Rectangle<float> padBounds (Kind kind, int count, int index) noexcept
{
    const int columns = count <= 4 ? 2 : 4;
    const auto gridWidth = (float)(columns - 1) * padPitch + padSize;
    const auto left = ((float)moduleSize (kind).first - gridWidth) / 2.0f;
    return {left + (float)(index % columns) * padPitch, surfaceTop + (float)(index / columns) * padPitch, padSize,
            padSize};
}

// A single button would make a row of 100, so the row is held to 144 and the button is centred in
// it: (144 - 100 + 32) / 2 + 6 puts it at x 44. Two buttons fill their row of 200 and start at 22
// and 122. The 6 centres a button of 88 in its pitch of 100.
juce::Rectangle<float> gateButtonBounds (int count, int index) noexcept
{
    const auto buttons = (float)count;
    const auto rowWidth = buttonPitch * buttons < 145.0f ? 144.0f : buttonPitch * buttons;
    return {(rowWidth - buttonPitch * buttons + 32.0f) / 2.0f + buttonPitch * (float)index + 6.0f, surfaceTop,
            buttonSize, buttonSize};
}

namespace
{
// Painting and hit testing share the same bounds functions, so the area that reacts is the one
// drawn. A count of zero or less skips the loop and gives -1.
template <typename Bounds>
int firstContaining (int count, juce::Point<float> point, const Bounds& bounds) noexcept
{
    for (int i = 0; i < count; ++i)
    {
        const auto r = bounds (i);
        if (point.x >= r.getX() && point.x < r.getRight() && point.y >= r.getY() && point.y < r.getBottom())
            return i;
    }
    return -1;
}
} // namespace

int padAt (Kind kind, int count, juce::Point<float> point) noexcept
{
    return firstContaining (count, point, [kind, count] (int i) { return padBounds (kind, count, i); });
}

int gateButtonAt (int count, juce::Point<float> point) noexcept
{
    // gateButtonTargetAt hands over the module's count as it is, so the cap has to be applied
    // here.
    count = std::min (count, maxButtons);
    return firstContaining (count, point, [count] (int i) { return gateButtonBounds (count, i); });
}

template <int count>
void paintPadsDisplay (const DisplayPaint& paint)
{
    auto& g = paint.g;
    if (paint.area.isEmpty() || !surfaceVisible (g, paint.area))
        return;
    const auto& module = paint.module;
    // One bit per pad: the held pads first, then the pulsed ones added. Bypass clears the mask
    // after both, so it overrides either source.
    std::uint32_t lit = paint.canvas.heldPads;
    for (int i = 0; i < count; ++i)
        if (pulsed (paint, i))
            lit |= 1u << i;
    if (module.bypassed)
        lit = 0;
    const int hovered = padAt (module.kind, count, paint.pointer);
    for (int i = 0; i < count; ++i)
        paintPad (g, module, count, i, ((lit >> i) & 1u) != 0, hovered == i);
}

template <int count>
int padTargetAt (const DisplayHit& hit)
{
    return padAt (hit.module.kind, count, hit.point);
}

// The bodies of these templates are in this file while the face rows take their addresses
// elsewhere, so a new pad count needs its pair of instantiations here or it will not link.
template void paintPadsDisplay<4> (const DisplayPaint&);
template void paintPadsDisplay<8> (const DisplayPaint&);
template void paintPadsDisplay<16> (const DisplayPaint&);
template int padTargetAt<4> (const DisplayHit&);
template int padTargetAt<8> (const DisplayHit&);
template int padTargetAt<16> (const DisplayHit&);

void paintGateButtonsDisplay (const DisplayPaint& paint)
{
    const int count = std::min (paint.module.buttons, maxButtons);
    // Without buttons the module shows the general meter.
    if (count <= 0)
        return paintSegmentMeterDisplay (paint);
    if (paint.area.isEmpty() || !surfaceVisible (paint.g, paint.area))
        return;
    const auto accent = juce::Colour (findModuleDefinition (kinds::gateButtons, 0, false).colour);
    for (int i = 0; i < count; ++i)
        paintGateButton (paint.g, paint, count, i, accent);
}

int gateButtonTargetAt (const DisplayHit& hit)
{
    return gateButtonAt (hit.module.buttons, hit.point);
}
} // namespace tessivane
