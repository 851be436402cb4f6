/*
 * Paints a toolbar button in two steps: a rounded background that appears only on hover, press or
 * toggle, then a vector icon chosen by id. Icon shapes are laid out around the origin in a 28-unit
 * space, and paintButton() sets the one transform that scales and centres them. Icons collect
 * their outlines in a shared path that is stroked once at the end, while filled details are drawn
 * at once in the colour already set. The signal-flow icon draws itself and returns before that
 * stroke.
 */
#include "ui/velmor/WorkspaceIconButton.h"

namespace tessivane::ui
{
namespace
{
const juce::Colour accent{0xff9ed39a};
const juce::Colour idleIcon{0xffa2aab3};
const juce::Colour hoverIcon{0xffece8df};
const juce::Colour hoverBackground{0xff1e1f23};
const juce::Colour pressedBackground{0xff26272b};

// Moves the middle of the shape's bounds to (0, 0), the point that paintButton() maps to the
// button's centre. The magnifier spans 1.7 to 16.7 on both axes, so it moves by -9.2.
void centreOnOrigin (juce::Path& path)
{
    const auto centre = path.getBounds().getCentre();
    path.applyTransform (juce::AffineTransform::translation (-centre.x, -centre.y));
}

void addCorners (juce::Path& p)
{
    // Each pair of signs gives one L-shaped corner with arms 4 units long: (1, 1) runs (3, 7), (7,
    // 7), (7, 3).
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f})
        {
            p.startNewSubPath (sx * 3.0f, sy * 7.0f);
            p.lineTo (sx * 7.0f, sy * 7.0f);
            p.lineTo (sx * 7.0f, sy * 3.0f);
        }
}

const juce::Path& signalFlowWave()
{
    // Built on first use and then shared by both cables, so the vertical shift goes into the
    // stroke transform and the path stays unchanged.
    static const juce::Path wave = []
    {
        juce::Path p;
        p.startNewSubPath (-9.0f, 2.4f);
        p.lineTo (-5.5f, 2.4f);
        p.cubicTo (-2.5f, 2.4f, -1.7f, 1.4f, 0.0f, 0.0f);
        p.cubicTo (1.7f, -1.4f, 2.5f, -2.4f, 5.5f, -2.4f);
        p.lineTo (9.0f, -2.4f);
        return p;
    }();
    return wave;
}

juce::Path openHand()
{
    juce::Path p;
    p.startNewSubPath (4.0f, 9.0f);
    p.cubicTo (3.3f, 8.2f, 2.4f, 8.0f, 1.8f, 8.6f);
    p.cubicTo (1.2f, 9.2f, 1.3f, 10.0f, 1.9f, 10.7f);
    p.lineTo (5.3f, 14.8f);
    p.cubicTo (6.0f, 15.7f, 7.2f, 16.2f, 8.4f, 16.2f);
    p.lineTo (11.1f, 16.2f);
    p.cubicTo (13.2f, 16.2f, 14.8f, 14.7f, 15.1f, 12.7f);
    p.lineTo (15.8f, 7.6f);
    p.cubicTo (16.0f, 6.7f, 15.4f, 5.9f, 14.6f, 5.8f);
    p.cubicTo (13.8f, 5.7f, 13.2f, 6.2f, 13.0f, 7.0f);
    p.lineTo (12.8f, 8.3f);
    p.lineTo (13.1f, 4.9f);
    p.cubicTo (13.2f, 4.0f, 12.6f, 3.3f, 11.8f, 3.2f);
    p.cubicTo (10.9f, 3.1f, 10.3f, 3.7f, 10.2f, 4.6f);
    p.lineTo (10.0f, 7.9f);
    p.lineTo (10.2f, 2.8f);
    p.cubicTo (10.2f, 1.8f, 9.6f, 1.2f, 8.7f, 1.2f);
    p.cubicTo (7.8f, 1.2f, 7.2f, 1.9f, 7.2f, 2.8f);
    p.lineTo (7.2f, 7.9f);
    p.lineTo (7.2f, 4.1f);
    p.cubicTo (7.2f, 3.2f, 6.6f, 2.6f, 5.7f, 2.6f);
    p.cubicTo (4.8f, 2.6f, 4.2f, 3.3f, 4.2f, 4.2f);
    p.closeSubPath();
    centreOnOrigin (p);
    return p;
}

void drawSignalFlow (juce::Graphics& g, juce::Colour colour)
{
    const juce::PathStrokeType stroke (2.25f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    // Each entry holds a cable's vertical shift and the top-left corners of its three dots, which
    // must be kept in step. The first dot at (-7.5, -2.6) is 3 units wide, so its centre is (-6,
    // -1.1): the wave's starting height 2.4 moved by -3.5.
    const std::pair<float, std::array<juce::Point<float>, 3>> cables[] = {
        {-3.5f, {{{-7.5f, -2.6f}, {-1.5f, -5.0f}, {4.5f, -7.4f}}}},
        {3.5f, {{{-7.5f, 4.4f}, {-1.5f, 2.0f}, {4.5f, -0.4f}}}},
    };
    for (const auto& [shift, dots] : cables)
    {
        // Multiplies the alpha that is already there, so on a disabled button the cable ends at
        // 0.35 * 0.55, about 0.19.
        g.setColour (colour.withMultipliedAlpha (0.55f));
        g.strokePath (signalFlowWave(), stroke, juce::AffineTransform::translation (0.0f, shift));
        g.setColour (colour);
        for (const auto dot : dots)
            g.fillEllipse (dot.x, dot.y, 3.0f, 3.0f);
    }
}
} // namespace

WorkspaceIconButton::WorkspaceIconButton (const juce::String& text, int iconId, bool isCompact)
    : juce::Button (text)
    , icon (iconId)
    , compact (isCompact)
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
    // The first call stops the button from taking keyboard focus, the second stops a click on it
    // from moving the focus.
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

juce::Colour WorkspaceIconButton::iconColourFor (bool toggled, bool highlighted)
{
    return toggled ? accent : highlighted ? hoverIcon : idleIcon;
}

void WorkspaceIconButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const float sw = (float)juce::jmax (0, getWidth() - 1), sh = (float)juce::jmax (0, getHeight() - 1);
    const bool toggled = icon >= radar && icon <= zoomTool && getToggleState();
    // Covers ids 3 to 8, so the radar and the cable lock share the 1.6 stroke of the bar icons.
    const bool panel = icon >= moduleBrowser && icon <= cableLock;
    const bool enabled = isEnabled();

    if (down || highlighted || toggled)
    {
        // A toggled button keeps its accent tint even while pressed; the pressed shade in turn
        // wins over hover.
        g.setColour (toggled ? accent.withAlpha ((juce::uint8)0x24) : down ? pressedBackground : hoverBackground);
        const float i = compact ? 2.0f : 0.0f;
        g.fillRoundedRectangle (i + 0.5f, i + 0.5f, juce::jmax (0.0f, sw - 2 * i), juce::jmax (0.0f, sh - 2 * i), 4.0f);
    }

    auto colour = iconColourFor (toggled, highlighted);
    const float disabledFade = enabled ? 1.0f : 0.35f;
    colour = colour.withMultipliedAlpha (disabledFade);

    // Undoes the transform on every way out, including the early return of the signal-flow icon.
    const juce::Graphics::ScopedSaveState state (g);
    const float scale = (float)getHeight() / 28.0f;
    // Scaling comes first, so the offset stays in pixels. It is half the component's size: at 28
    // px, 27 * 0.5 + 0.5 = 14.
    g.addTransform (juce::AffineTransform::scale (scale).translated (sw * 0.5f + 0.5f, sh * 0.5f + 0.5f));
    g.setColour (colour);

    juce::Path p;
    switch (icon)
    {
        case zoomOut:
        case zoomIn:
            p.startNewSubPath (-4.0f, 0.0f);
            p.lineTo (4.0f, 0.0f);
            if (icon == zoomIn)
            {
                p.startNewSubPath (0.0f, -4.0f);
                p.lineTo (0.0f, 4.0f);
            }
            break;
        case fitPatch:
            addCorners (p);
            p.addRoundedRectangle (-3.0f, -3.0f, 6.0f, 6.0f, 1.0f);
            break;
        case moduleBrowser:
        case keyboard:
        case macroPanel:
        {
            p.addRoundedRectangle (-8.0f, -7.0f, 16.0f, 14.0f, 3.0f);
            const bool shown = getToggleState();
            // The thin bar is centred in the slot of the wide one. Hidden, w is 1.4 and a is 0.9,
            // so the module browser's bar runs from -4.9 to -3.5; shown, it runs from -5.8 to
            // -2.6. Both centre on -4.2.
            const float w = shown ? 3.2f : 1.4f, a = (3.2f - w) / 2.0f;
            juce::Rectangle<float> bar;
            if (icon == moduleBrowser)
                bar = {a - 5.8f, -4.8f, w, 9.6f};
            else if (icon == macroPanel)
                bar = {5.8f - w - a, -4.8f, w, 9.6f};
            else
                bar = {-5.8f, a + 1.6f, 11.6f, w};
            // A hidden panel's bar is dimmed to 0.6 until hovered. A disabled button uses 0.35 in
            // either state.
            const float barFade = shown ? 1.0f : !enabled ? 0.35f : highlighted ? 1.0f : 0.6f;
            g.setColour (iconColourFor (false, highlighted).withMultipliedAlpha (shown ? disabledFade : barFade));
            g.fillRoundedRectangle (bar, juce::jmin (w / 2.0f, 1.4f));
            g.setColour (colour);
            break;
        }
        case radar:
            p.addRoundedRectangle (-8.5f, -6.5f, 17.0f, 13.0f, 2.75f);
            p.addEllipse (-5.5f, -5.5f, 11.0f, 11.0f);
            p.addEllipse (-2.5f, -2.5f, 5.0f, 5.0f);
            break;
        case signalFlow:
            drawSignalFlow (g, colour);
            return;
        case cableLock:
        {
            p.startNewSubPath (-7.0f, 2.0f);
            p.lineTo (-7.0f, 4.0f);
            p.cubicTo (-7.0f, 10.5f, 4.0f, 10.5f, 4.0f, 4.0f);
            g.fillRoundedRectangle (-9.5f, -3.5f, 5.0f, 6.0f, 1.3f);
            p.startNewSubPath (-7.0f, -3.5f);
            p.lineTo (-7.0f, -7.0f);
            g.fillEllipse (-8.25f, -10.25f, 2.5f, 2.5f);
            p.addRoundedRectangle (-0.5f, -2.0f, 10.0f, 7.0f, 1.6f);
            p.startNewSubPath (2.0f, -2.0f);
            p.lineTo (2.0f, -5.5f);
            p.cubicTo (2.0f, -9.8f, 7.5f, -9.8f, 7.5f, -5.5f);
            // The right leg reaches the lock body's top edge at y = -2 only when toggled;
            // otherwise it stops at -5.5 and the shackle looks open.
            if (getToggleState())
                p.lineTo (7.5f, -2.0f);
            g.fillEllipse (3.5f, 0.4f, 2.0f, 2.0f);
            break;
        }
        case normalTool:
            p = openHand();
            break;
        case selectionTool:
            addCorners (p);
            break;
        case zoomTool:
        {
            juce::Path magnifier;
            magnifier.addEllipse (1.7f, 1.7f, 11.6f, 11.6f);
            magnifier.startNewSubPath (11.8f, 11.8f);
            magnifier.lineTo (16.7f, 16.7f);
            centreOnOrigin (magnifier);
            p = magnifier;
            // Given in centred coordinates: its middle, -1.7, is the lens centre 7.5 after the
            // shift by -9.2.
            g.fillEllipse (-3.0f, -3.0f, 2.6f, 2.6f);
            break;
        }
        // An id without a case, such as 9, leaves the path empty, so only the background shows.
        default:
            break;
    }

    const float thickness = icon == normalTool ? 1.55f : icon == zoomTool ? 1.9f : panel ? 1.6f : 1.3f;
    g.strokePath (p, juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}
} // namespace tessivane::ui
